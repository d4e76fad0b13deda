// fuzz-sources: client/platform/assets/*.cpp client/platform/audio/*.cpp client/platform/billing/*.cpp client/platform/crash/*.cpp client/platform/device/*.cpp client/platform/display/*[!b].cpp client/platform/events/*.cpp client/platform/http/*[!b].cpp client/platform/net/*[!b].cpp client/platform/page/[!W]*.cpp client/platform/social/*.cpp client/platform/storage/*[!b].cpp client/platform/time/*.cpp client/platform/ui/*.cpp client/src/Screens.cpp client/src/Base64.cpp client/src/Core.cpp client/src/Settings.cpp client/src/android/*.cpp client/src/android_ios/*.cpp client/src/harness/*.cpp client/src/q/*.cpp client/src/q/file/*.cpp client/src/q/tween/*.cpp client/src/q/utils/*.cpp client/src/sfs/*.cpp common/fairdeal/FairDeck.cpp common/fairdeal/HandCheck.cpp common/fairdeal/HandProof.cpp common/fairdeal/HashOpenSsl.cpp client/src/social/*.cpp client/src/history/*.cpp common/handhistory/*.cpp
// fuzz-flags: -D_REENTRANT -DZEM_CRASH_APP_KEY="00000000000000000000000000000000" -DZEM_CRASH_SECRET_KEY="00000000000000000000000000000000" -I/usr/include/SDL2 -I/usr/include/stb -I/usr/include/pango-1.0 -I/usr/include/glib-2.0 -I/usr/lib/x86_64-linux-gnu/glib-2.0/include -I/usr/include/harfbuzz -I/usr/include/cairo -I/usr/include/freetype2 -I/usr/include/libpng16 -I/usr/include/pixman-1 -I/usr/include/fribidi -I/usr/include/libsecret-1 -I/usr/include/gio-unix-2.0 -lSDL2 -lSDL2_image -lSDL2_mixer -lcairo -lcrypto -lssl -lcurl -lfontconfig -lfreetype -lgio-2.0 -lglib-2.0 -lgobject-2.0 -lharfbuzz -lpango-1.0 -lpangocairo-1.0 -lpugixml -lsecret-1
//
// Arbitrary bytes as the configuration document the client fetches at start: read the way the
// client reads it, every value lands without a crash or a throw, the game server's port is a
// port number, and the manifest address built from the document stays one path.
//
// Input: byte 0 picks the build target (android, ios, web); the rest is the document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <pugixml.hpp>

#include "Core.h"
#include "Settings.h"
#include "ServiceConfig.h"
#include "q/Q.h"
#include "sfs/CDef.h"

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const char* targets[] = {"android", "ios", "web"};
    Core::TARGET = targets[data[0] % 3];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // As the client takes the configuration server's reply.
    auto doc = std::make_shared<pugi::xml_document>();
    if (!doc->load_string(text.c_str()) || !doc->document_element()) return 0;
    Core::data = doc;
    Core::applyConfig(*doc);
    check(CDef::SFS_PORT >= 0 && CDef::SFS_PORT <= 65535);
    check(Q::CACHE.find('\0') == std::string::npos);
    const std::string manifest = Core::manifestPath();
    check(manifest.rfind(Core::assetsPath + "assets", 0) == 0);
    Core::data.reset();
    return 0;
}
