#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "display/Fonts.h"
#include "display/TextLayoutWeb.h"

// The browser's fonts: only the faces the client brings (no system fonts), opened with SDL2_ttf.
namespace zem {

namespace fs = std::filesystem;

bool Fonts::registerDirectory(const std::string& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return false;
    bool added = false;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        auto ext = entry.path().extension().string();
        if (ext != ".ttf" && ext != ".otf") continue;
        added |= WebFonts::addFile(entry.path().string());
    }
    return added;
}

std::string Fonts::defaultDirectory() {
    if (const char* env = std::getenv("ZEM_FONTS_DIR"); env && *env) return env;
    // The page's files hold the art set with its fonts at /app (see web/CMakeLists.txt).
    return "/app/assets/fonts";
}

bool Fonts::ensureRegistered() {
    static const bool done = [] {
        std::string dir = defaultDirectory();
        bool ok = registerDirectory(dir);
        if (!ok) std::cerr << "fonts: no application fonts in " << dir << ", text stays empty\n";
        return ok;
    }();
    return done;
}

}  // namespace zem
