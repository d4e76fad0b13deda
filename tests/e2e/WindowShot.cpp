/*
 * Decodes a PNG once, at construction, into packed RGB bytes from which colours are later counted.
 */
#include "WindowShot.h"

#include <set>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace e2e {

WindowShot::WindowShot(const std::string& file) {
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &width_, &height_, &channels, 3);
    if (!data) {
        // Zero width makes loaded() false; rgb_ stays empty, so distinctColours() gives 0.
        width_ = height_ = 0;
        return;
    }
    rgb_.assign(data, data + size_t(width_) * size_t(height_) * 3);
    stbi_image_free(data);
}

int WindowShot::distinctColours() const {
    std::set<unsigned> seen;
    const size_t pixels = rgb_.size() / 3;
    // Samples one pixel in seven: 15 pixels give indices 0, 7 and 14, so a colour found only
    // between them is missed.
    for (size_t i = 0; i < pixels; i += 7)
        seen.insert(unsigned(rgb_[i * 3]) << 16 | unsigned(rgb_[i * 3 + 1]) << 8 | rgb_[i * 3 + 2]);
    return static_cast<int>(seen.size());
}

}  // namespace e2e
