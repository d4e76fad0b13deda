// fuzz-sources: client/platform/assets/*.cpp client/platform/audio/*.cpp client/platform/billing/*.cpp client/platform/crash/*.cpp client/platform/device/*.cpp client/platform/display/*[!b].cpp client/platform/events/*.cpp client/platform/http/*[!b].cpp client/platform/net/*[!b].cpp client/platform/page/[!W]*.cpp client/platform/social/*.cpp client/platform/storage/*[!b].cpp client/platform/time/*.cpp client/platform/ui/*.cpp client/src/Screens.cpp client/src/Base64.cpp client/src/Core.cpp client/src/Settings.cpp client/src/android/*.cpp client/src/android_ios/*.cpp client/src/harness/*.cpp client/src/q/*.cpp client/src/q/file/*.cpp client/src/q/tween/*.cpp client/src/q/utils/*.cpp client/src/sfs/*.cpp common/fairdeal/FairDeck.cpp common/fairdeal/HandCheck.cpp common/fairdeal/HandProof.cpp common/fairdeal/HashOpenSsl.cpp client/src/social/*.cpp client/src/history/*.cpp common/handhistory/*.cpp
// fuzz-flags: -D_REENTRANT -DZEM_CRASH_APP_KEY="00000000000000000000000000000000" -DZEM_CRASH_SECRET_KEY="00000000000000000000000000000000" -I/usr/include/SDL2 -I/usr/include/stb -I/usr/include/pango-1.0 -I/usr/include/glib-2.0 -I/usr/lib/x86_64-linux-gnu/glib-2.0/include -I/usr/include/harfbuzz -I/usr/include/cairo -I/usr/include/freetype2 -I/usr/include/libpng16 -I/usr/include/pixman-1 -I/usr/include/fribidi -I/usr/include/libsecret-1 -I/usr/include/gio-unix-2.0 -lSDL2 -lSDL2_image -lSDL2_mixer -lcairo -lcrypto -lssl -lcurl -lfontconfig -lfreetype -lgio-2.0 -lglib-2.0 -lgobject-2.0 -lharfbuzz -lpango-1.0 -lpangocairo-1.0 -lpugixml -lsecret-1
//
// Arbitrary bytes as the language file (lang.xml), loaded through the asset group the way the
// client loads it and read for every key it holds and for keys it lacks: no crash or throw, a
// text never keeps a "[BR]" and never grows beyond its value, and the error texts come back.
//
// Input: byte 0 picks the language (En, Fr, Es, or the file's first language); the rest is the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <pugixml.hpp>

#include "Settings.h"
#include "assets/AssetManager.h"
#include "q/Q.h"

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}

const std::filesystem::path& folder() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("lang-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    {
        std::ofstream out(folder() / "lang.xml", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));
    }
    zem::AssetManager::Options options;
    options.baseDir = folder().string();
    options.log = [](const std::string&) {};
    zem::AssetManager group(options);
    group.enqueue("lang.xml?1");
    group.loadAllNow();
    check(group.loadedCount() + group.failedCount() == 1);
    Q::XML_Lang = group.getXml("lang");
    if (!Q::XML_Lang) return 0;
    const char* languages[] = {"En", "Fr", "Es"};
    const pugi::xml_node root = Q::XML_Lang->document_element();
    Q::LANG = data[0] % 4 < 3 ? languages[data[0] % 4] : root.first_child().name();
    auto read = [](const std::string& key, size_t valueSize) {
        auto text = Q::getText(key);
        check(text.has_value());
        check(text->find("[BR]") == std::string::npos);
        check(text->size() <= valueSize);
    };
    const pugi::xml_node language = root.child(Q::LANG.c_str());
    auto valueSize = [&](const char* key) {
        return std::string(language.child(key).attribute("value").as_string()).size();
    };
    for (auto entry : language.children()) read(entry.name(), valueSize(entry.name()));
    read("ERROR_ER03", valueSize("ERROR_ER03"));
    read("NO_SUCH_KEY_AT_ALL", 0);
    (void)Settings::getError("ER03");
    Q::XML_Lang.reset();
    return 0;
}
