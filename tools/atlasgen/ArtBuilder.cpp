/*
 * Turns the SVG sources into the files of the art set in one run: scan, check names, render
 * everything into rasters_, then write from those rasters. Rendering, atlases and pictures each
 * spread their work over threads through parallelFor, and a stage ends before the next one starts.
 * Writers of files in the tool's own folders report each path to wrote(), and pruneStale() deletes
 * whatever else it finds there, so it has to run after them.
 */
#include "ArtBuilder.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "AtlasPacker.h"
#include "ContactSheet.h"
#include "ImageFile.h"

namespace fs = std::filesystem;

namespace atlasgen {

namespace {
// Runs task(0..count-1) on `jobs` threads; rethrows the first failure.
void parallelFor(size_t count, int jobs, const std::function<void(size_t)>& task) {
    // The threads share one counter, so a thread that finishes early takes the next index and slow
    // tasks do not hold up the rest.
    std::atomic<size_t> next{0};
    std::mutex failMutex;
    std::string failure;
    auto worker = [&] {
        for (;;) {
            const size_t i = next++;
            if (i >= count) return;
            try {
                task(i);
            } catch (const std::exception& e) {
                std::lock_guard lock(failMutex);
                if (failure.empty()) failure = e.what();
                // Moving the counter to the end stops further tasks from being handed out; those
                // already running still finish.
                next = count;
            }
        }
    };
    std::vector<std::thread> threads;
    // The calling thread works too: jobs = 4 starts three threads, and jobs = 1 or less runs
    // everything on the caller.
    for (int t = 1; t < jobs; ++t) threads.emplace_back(worker);
    worker();
    for (auto& t : threads) t.join();
    // All threads are joined by now, so the text can be read without the lock. Only the message
    // survives; the original exception type does not.
    if (!failure.empty()) throw std::runtime_error(failure);
}

std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary);
    f << text;
    if (!f) throw std::runtime_error("cannot write " + path.string());
}
}  // namespace

void ArtBuilder::run() {
    sources_ = ArtSource::scan(opt_.artRoot);
    if (sources_.empty()) throw std::runtime_error("no SVG sources below " + opt_.artRoot);
    // Comes before rendering, so a clash of names ends the run before any file is written.
    checkUniqueNames();
    renderAll();
    std::vector<std::string> atlasLines, indexLines;
    writeAtlases(atlasLines);
    writePictures(indexLines);
    writeIndex(indexLines);
    writeManifests();
    pruneStale();
    if (!opt_.contactSheet.empty()) {
        // The entries point into rasters_, which keeps its size after renderAll(), so the pointers
        // stay valid while the sheet is written.
        std::vector<ContactSheet::Entry> entries;
        for (size_t i = 0; i < sources_.size(); ++i)
            if (opt_.contactFilter.empty() || sources_[i].folder == opt_.contactFilter)
                entries.push_back({sources_[i].folder + "/" + sources_[i].name, &raster(i, 0)});
        ContactSheet::write(entries, opt_.contactSheet);
    }
}

void ArtBuilder::checkUniqueNames() const {
    std::map<std::string, std::string> seen;  // texture name -> folder, atlases only
    for (const auto& s : sources_) {
        if (s.role != ArtRole::Atlas) continue;
        // emplace leaves an existing entry alone, so on a clash it->second still names the folder
        // that had the texture first.
        auto [it, fresh] = seen.emplace(s.name, s.folder);
        if (!fresh) throw std::runtime_error("texture '" + s.name + "' is in both " + it->second + " and " + s.folder);
    }
}

void ArtBuilder::renderAll() {
    // Two slots per source, laid out as raster() expects: source 3 has slots 6 (full size) and 7
    // (half size). All slots exist before the threads start, so each task fills its own one
    // without a lock.
    rasters_.assign(sources_.size() * 2, Raster{});
    parallelFor(rasters_.size(), opt_.jobs, [&](size_t k) {
        const ArtSource& s = sources_[k / 2];
        const int r = static_cast<int>(k % 2);
        // The half-size slot of a shared source stays an empty Raster; writePictures() makes no
        // job for it.
        if (s.role == ArtRole::Shared && r == 1) return;  // design size only
        rasters_[k] = Raster::fromSvg(s.path, r == 0 ? 1.0 : 0.5);
    });
}

void ArtBuilder::writeAtlases(std::vector<std::string>& atlasLines) {
    struct Job {
        std::string atlas;
        int r;
    };
    std::vector<Job> jobs;
    for (const auto& atlas : ArtSource::atlasNames())
        for (int r = 0; r < 2; ++r) jobs.push_back({atlas, r});
    std::mutex linesMutex;
    // Each job is one atlas at one resolution. Jobs only read sources_ and rasters_; the lists
    // they add to have their own locks.
    parallelFor(jobs.size(), opt_.jobs, [&](size_t j) {
        const Job& job = jobs[j];
        // members and sizes grow together, so the index the packer returns for a size leads back
        // to its source.
        std::vector<size_t> members;
        std::vector<AtlasPacker::Size> sizes;
        for (size_t i = 0; i < sources_.size(); ++i)
            if (sources_[i].role == ArtRole::Atlas && sources_[i].folder == job.atlas) {
                members.push_back(i);
                sizes.push_back({raster(i, job.r).width(), raster(i, job.r).height()});
            }
        if (members.empty()) return;  // an atlas without sources is simply not written
        const auto pages = AtlasPacker(4096, 2).pack(sizes);
        const int res = kResolutions[job.r];
        for (size_t p = 0; p < pages.size(); ++p) {
            // The first page has the plain atlas name and later ones are numbered from 2: game,
            // game2, game3.
            const std::string base = job.atlas + (p == 0 ? "" : std::to_string(p + 1));
            Raster page(pages[p].width, pages[p].height);
            std::ostringstream xml;
            xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"" << base << ".png\">\n";
            for (const auto& item : pages[p].items) {
                const size_t i = members[static_cast<size_t>(item.index)];
                const Raster& pic = raster(i, job.r);
                pic.blitInto(page, item.x, item.y);
                // The width and height are those of the picture itself, without the padding the
                // packer added around it.
                xml << "  <SubTexture name=\"" << xmlEscape(sources_[i].name) << "\" x=\"" << item.x << "\" y=\""
                    << item.y << "\" width=\"" << pic.width() << "\" height=\"" << pic.height() << "\"/>\n";
            }
            xml << "</TextureAtlas>\n";
            const fs::path dir = fs::path(opt_.outRoot) / ("assets/textures" + std::to_string(res));
            ImageFile::writePng(page, (dir / (base + ".png")).string());
            writeText(dir / (base + ".xml"), xml.str());
            wrote((dir / (base + ".png")).string());
            wrote((dir / (base + ".xml")).string());
            // Taken after both wrote() calls, so the two locks are never held together.
            std::lock_guard lock(linesMutex);
            atlasLines.push_back(std::to_string(res) + " " + base + " " + std::to_string(pages[p].width) + "x" +
                                 std::to_string(pages[p].height) + " " + std::to_string(pages[p].items.size()));
        }
    });
    // Lines stand in the order the jobs finished, which can differ between runs.
    for (const auto& l : atlasLines) std::cout << "atlasgen: atlas " << l << "\n";
}

void ArtBuilder::writePictures(std::vector<std::string>& indexLines) {
    struct Job {
        size_t i;
        int r;
    };
    std::vector<Job> jobs;
    for (size_t i = 0; i < sources_.size(); ++i) {
        if (sources_[i].role == ArtRole::Atlas) continue;
        jobs.push_back({i, 0});
        // A shared source gets only the first job, as its output path is the same for both
        // resolutions and a second job would write the same file.
        if (sources_[i].role == ArtRole::Picture) jobs.push_back({i, 1});
    }
    parallelFor(jobs.size(), opt_.jobs, [&](size_t j) {
        const ArtSource& s = sources_[jobs[j].i];
        const std::string rel = s.outputPath(kResolutions[jobs[j].r]);
        ImageFile::write(raster(jobs[j].i, jobs[j].r), (fs::path(opt_.outRoot) / rel).string());
        wrote((fs::path(opt_.outRoot) / rel).string());
    });
    // Runs after the parallel part and in job order, so the index has the same order on every run.
    for (const auto& job : jobs) {
        const ArtSource& s = sources_[job.i];
        const std::string rel = s.outputPath(kResolutions[job.r]);
        // Matches only at the start of the path. Pictures below assets/ belong to the application
        // and stay out of the index.
        if (rel.rfind("items/", 0) != 0) continue;
        const Raster& pic = raster(job.i, job.r);
        // Cutting the six characters of "items/" turns "items/banners2048/a.png" into
        // "banners2048/a.png".
        indexLines.push_back(rel.substr(6) + "\t" + s.folder + "\t" + s.fileName + "\t" + std::to_string(pic.width()) +
                             "\t" + std::to_string(pic.height()));
    }
}

void ArtBuilder::writeIndex(const std::vector<std::string>& indexLines) {
    std::ostringstream out;
    out << "# Pictures of the picture server, relative to its /items/ root.\n"
        << "# path\tkind\tfile\twidth\theight\n";
    for (const auto& l : indexLines) out << l << "\n";
    writeText(fs::path(opt_.outRoot) / "items/index.tsv", out.str());
    // The index lies in a folder that pruneStale() clears, so it would be deleted again if it were
    // not recorded.
    wrote((fs::path(opt_.outRoot) / "items/index.tsv").string());
}

void ArtBuilder::wrote(const std::string& path) {
    std::lock_guard lock(writtenMutex_);
    // Normalized because pruneStale() looks paths up as text: "out/./items/a.png" and
    // "out/items/a.png" must be the same entry.
    written_.insert(fs::path(path).lexically_normal().string());
}

void ArtBuilder::pruneStale() const {
    // These folders cover the places where atlases, pictures and the index go. The manifests lie
    // directly in the output root, outside them, and so need no record.
    std::vector<fs::path> owned = {fs::path(opt_.outRoot) / "items"};
    for (int res : kResolutions) {
        owned.push_back(fs::path(opt_.outRoot) / ("assets/textures" + std::to_string(res)));
        owned.push_back(fs::path(opt_.outRoot) / ("assets/others" + std::to_string(res)));
    }
    for (const auto& dir : owned) {
        // Iterating over a missing folder would throw, and a folder is missing when no source
        // writes to it.
        if (!fs::is_directory(dir)) continue;
        // Collected first and removed afterwards, so the folder does not change under the
        // iterator. Emptied directories stay.
        std::vector<fs::path> stale;
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file() && !written_.count(e.path().lexically_normal().string())) stale.push_back(e.path());
        for (const auto& p : stale) {
            std::cout << "atlasgen: removing stale " << p.string() << "\n";
            fs::remove(p);
        }
    }
}

void ArtBuilder::writeManifests() const {
    if (opt_.manifestTemplate.empty()) return;
    std::ifstream in(opt_.manifestTemplate, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + opt_.manifestTemplate);
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string text = buf.str();
    for (int res : kResolutions) {
        std::string out = text;
        // Each search starts again from the beginning and ends when no marker is left; the number
        // put in contains no "@", so the loop finishes.
        for (size_t at; (at = out.find("@RES@")) != std::string::npos;) out.replace(at, 5, std::to_string(res));
        writeText(fs::path(opt_.outRoot) / ("assets" + std::to_string(res) + ".xml"), out);
    }
}

}  // namespace atlasgen
