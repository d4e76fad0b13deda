/*
 * Decodes pictures into a Bitmap with stb_image, which is compiled into this translation unit.
 * load reads the whole file and passes its bytes to decode, so both report unreadable data the
 * same way.
 */
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "display/Bitmap.h"

// Reading pictures in the browser: stb_image (PNG, JPEG, GIF, BMP), in place of SDL2_image.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace zem {

Bitmap Bitmap::decode(const void* bytes, size_t size, std::string* error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 forces RGBA output; channels receives the file's own count, which nothing here
    // needs.
    stbi_uc* pixels =
        stbi_load_from_memory(static_cast<const stbi_uc*>(bytes), static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable picture";
        return {};
    }
    Bitmap b(w, h);
    // stb packs rows without padding, so one copy takes the whole picture.
    std::memcpy(b.data(), pixels, size_t(w) * h * 4);
    stbi_image_free(pixels);
    return b;
}

Bitmap Bitmap::load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return {};
    }
    // With STBI_NO_STDIO stb has no file functions, hence the read into memory here.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes.data(), bytes.size(), error);
}

}  // namespace zem
