/*
 * Stores an image row by row with four bytes a pixel, in the order red, green, blue, alpha, and
 * writes it out as PNG through stb. Colours passed in and out are packed as 0xRRGGBBAA, so their
 * top byte is the first one in memory. Reads outside the image give 0 and writes there do nothing.
 */
#include "display/Bitmap.h"

#include <algorithm>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace zem {

// Negative sizes become 0 and give an empty bitmap. The vector starts zeroed, so a fill of 0 needs
// no loop.
Bitmap::Bitmap(int width, int height, uint32_t fillRgba)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(size_t(width_) * height_ * 4) {
    if (fillRgba != 0) {
        for (size_t i = 0; i < pixels_.size(); i += 4) {
            pixels_[i] = uint8_t(fillRgba >> 24);
            pixels_[i + 1] = uint8_t(fillRgba >> 16);
            pixels_[i + 2] = uint8_t(fillRgba >> 8);
            pixels_[i + 3] = uint8_t(fillRgba);
        }
    }
}

uint32_t Bitmap::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // The row offset is computed as size_t, so large images do not overflow int. In a bitmap 10
    // wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void Bitmap::setPixel(int x, int y, uint32_t rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    p[0] = uint8_t(rgba >> 24);
    p[1] = uint8_t(rgba >> 16);
    p[2] = uint8_t(rgba >> 8);
    p[3] = uint8_t(rgba);
}

// Gives clear pixels the colour of their visible neighbours, because smooth scaling mixes in the
// colour of clear pixels too and would otherwise show a dark fringe.
void Bitmap::bleedEdges() {
    const int w = width_, h = height_;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &pixels_[(size_t(y) * w + x) * 4];
            if (p[3] != 0) continue;
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const uint8_t* q = &pixels_[(size_t(ny) * w + nx) * 4];
                    if (q[3] == 0) continue;  // only visible pixels give colour; they never change here
                    r += q[0];
                    g += q[1];
                    b += q[2];
                    ++n;
                }
            }
            if (n) {
                // The mean is cut to a whole number: reds of 200 and 101 give 150. Alpha stays 0,
                // so this pixel is no source for later ones and colour spreads by one pixel per
                // call.
                p[0] = uint8_t(r / n);
                p[1] = uint8_t(g / n);
                p[2] = uint8_t(b / n);
            }
        }
    }
}

bool Bitmap::savePng(const std::string& path) const {
    if (empty()) return false;
    return stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4) != 0;
}

std::vector<uint8_t> Bitmap::encodePng() const {
    std::vector<uint8_t> out;
    if (empty()) return out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            // The lambda captures nothing, as stb takes a plain function pointer; the output
            // vector arrives through ctx.
            auto* v = static_cast<std::vector<uint8_t>*>(ctx);
            v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &out, width_, height_, 4, pixels_.data(), width_ * 4);
    return out;
}

}  // namespace zem
