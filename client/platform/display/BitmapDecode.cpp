/*
 * Decodes a picture file or memory block through SDL_image into a Bitmap. Both entry points hand
 * their surface to fromSurface, which converts, copies and frees it; failure gives an empty
 * Bitmap.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "display/Bitmap.h"

// Reading pictures on the desktop: SDL2_image (PNG, JPEG and what else it was built with).
namespace zem {

namespace {
Bitmap fromSurface(SDL_Surface* loaded, std::string* error) {
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return {};
    }
    // RGBA32 means the bytes R, G, B, A in memory on either endianness, as Bitmap stores them.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        if (error) *error = SDL_GetError();
        return {};
    }
    Bitmap b(s->w, s->h);
    SDL_LockSurface(s);
    // Copied row by row because a surface's pitch may exceed width times 4.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(b.data() + size_t(y) * s->w * 4, static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                    size_t(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return b;
}
}  // namespace

Bitmap Bitmap::load(const std::string& path, std::string* error) { return fromSurface(IMG_Load(path.c_str()), error); }

Bitmap Bitmap::decode(const void* bytes, size_t size, std::string* error) {
    // The 1 makes IMG_Load_RW close rw, even on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    return fromSurface(rw ? IMG_Load_RW(rw, 1) : nullptr, error);
}

}  // namespace zem
