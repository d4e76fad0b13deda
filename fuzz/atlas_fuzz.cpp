// fuzz-sources: client/platform/display/TextureAtlas.cpp client/platform/display/Texture.cpp client/platform/display/Bitmap.cpp client/platform/display/BitmapDecode.cpp
// fuzz-flags: -I/usr/include/SDL2 -I/usr/include/stb -D_REENTRANT -lpugixml -lSDL2 -lSDL2_image
//
// Arbitrary bytes as an atlas description: reading never crashes or throws, every entry kept
// has a name and a region that starts inside the picture, and building the atlas over a small
// picture keeps only the entries that fit in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "display/TextureAtlas.h"

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view xml(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto d = zem::TextureAtlas::parse(xml, &error);
    if (!d) {
        check(!error.empty());
        return 0;
    }
    for (const auto& s : d->subTextures) {
        check(!s.name.empty());
        check(s.region.x >= 0 && s.region.y >= 0 && s.region.width >= 0 && s.region.height >= 0);
        if (s.frame) check(s.frame->width > 0 && s.frame->height > 0);
    }
    static const zem::Texture::Ptr picture = zem::Texture::solid(64, 32, 0xff00ffffu);
    zem::TextureAtlas atlas(picture, *d);
    for (const auto& name : atlas.names()) {
        auto t = atlas.texture(name);
        check(t != nullptr);
        const auto& r = t->region();
        check(r.x >= 0 && r.y >= 0 && r.x + r.width <= 64 && r.y + r.height <= 32);
    }
    return 0;
}
