/*
 * Makes the bundled font files known to fontconfig, so text can use them beside the system fonts.
 * ensureRegistered() asks defaultDirectory() for a folder, hands it to registerDirectory() and
 * keeps the result for the rest of the process.
 */
#include "display/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace zem {

namespace fs = std::filesystem;

bool Fonts::registerDirectory(const std::string& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return false;
    FcInit();
    bool added = false;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        auto ext = entry.path().extension().string();
        if (ext != ".ttf" && ext != ".otf") continue;
        // The |= does not short-circuit, so later files are still added after one has succeeded.
        // The null config means fontconfig's current one.
        added |= FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(entry.path().c_str())) == FcTrue;
    }
    return added;
}

std::string Fonts::defaultDirectory() {
    if (const char* env = std::getenv("ZEM_FONTS_DIR"); env && *env) return env;
    std::error_code ec;
    // Next to the executable in the build tree (build/client/src/zempoker -> build/assets/fonts).
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Tries the executable's folder, then each parent, stopping before the root:
        // /a/build/src/x looks in /a/build/src, /a/build, then /a.
        for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path()) {
            if (fs::is_directory(p / "assets" / "fonts", ec)) return (p / "assets" / "fonts").string();
        }
    }
#ifdef ZEM_FONTS_DIR_DEFAULT
    return ZEM_FONTS_DIR_DEFAULT;
#else
    return "assets/fonts";
#endif
}

bool Fonts::ensureRegistered() {
    // A static initialiser runs once even with several threads calling, and a failure is
    // remembered too: there is no second attempt.
    static const bool done = [] {
        std::string dir = defaultDirectory();
        bool ok = registerDirectory(dir);
        if (!ok) std::cerr << "fonts: no application fonts in " << dir << ", using system fonts\n";
        return ok;
    }();
    return done;
}

}  // namespace zem
