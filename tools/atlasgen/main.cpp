// atlasgen: builds the 1024 and 2048 art sets from the SVG sources.
#include <chrono>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "ArtBuilder.h"

namespace {
void usage() {
    std::cout << "usage: atlasgen --art DIR --out DIR [--manifest TEMPLATE] [--contact-sheet OUT.png]\n"
                 "                [--contact-folder FOLDER] [--jobs N] [--stamp FILE]\n"
                 "  --art DIR              the SVG sources (assets/art)\n"
                 "  --out DIR              application root to write assets/, items/ and the manifests into\n"
                 "  --manifest TEMPLATE    manifest template with @RES@ for 1024/2048\n"
                 "  --contact-sheet OUT    a sheet of every texture with its name\n"
                 "  --contact-folder NAME  only the textures of one art folder on the sheet\n"
                 "  --jobs N               threads (default 2)\n"
                 "  --stamp FILE           touched when everything is written\n";
}
}  // namespace

// Exits with 0 on success or after help, 1 when the build throws, and 2 when the command line
// cannot be used.
int main(int argc, char** argv) {
    atlasgen::ArtBuilder::Options opt;
    std::string stamp;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the following argument by advancing the loop's own i, so the loop does not read it
        // again as an option. With "--out dist" at i = 1 it returns argv[2] and leaves i at 2. A
        // missing value ends the process here.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::cerr << "atlasgen: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        // Options match exactly and a repeated one overwrites the earlier value. For the job
        // count, atoi gives 0 on text that is no number, and the max turns that into 1.
        if (a == "--art") opt.artRoot = value();
        else if (a == "--out") opt.outRoot = value();
        else if (a == "--manifest") opt.manifestTemplate = value();
        else if (a == "--contact-sheet") opt.contactSheet = value();
        else if (a == "--contact-folder") opt.contactFilter = value();
        else if (a == "--jobs") opt.jobs = std::max(1, std::atoi(value()));
        else if (a == "--stamp") stamp = value();
        else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            std::cerr << "atlasgen: unknown option " << a << "\n";
            usage();
            return 2;
        }
    }
    // Checked after the loop so that the options may come in any order. Only these two are
    // required.
    if (opt.artRoot.empty() || opt.outRoot.empty()) {
        usage();
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        atlasgen::ArtBuilder(opt).run();
        // An exception from run() skips this block, so a failed build leaves the stamp as it was.
        // Opening for writing creates or truncates the file, and nothing is put into it.
        if (!stamp.empty()) {
            FILE* f = std::fopen(stamp.c_str(), "w");
            if (f) std::fclose(f);
        }
    } catch (const std::exception& e) {
        std::cerr << "atlasgen: " << e.what() << "\n";
        return 1;
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "atlasgen: art set written to " << opt.outRoot << " in " << secs << " s\n";
    return 0;
}
