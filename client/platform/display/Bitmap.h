#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zem {

// An RGBA picture in memory: 4 bytes per pixel (R, G, B, A), straight alpha, rows top down.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, uint32_t fillRgba = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }
    size_t byteSize() const { return pixels_.size(); }

    // 0xRRGGBBAA of one pixel; 0 outside the picture.
    uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, uint32_t rgba);

    // Gives fully transparent pixels next to visible ones the average colour of those
    // neighbours (alpha stays 0), so smoothed scaling shows no dark fringe at the edges.
    void bleedEdges();

    // Decodes a PNG or JPEG file; an empty bitmap on failure (message in *error).
    static Bitmap load(const std::string& path, std::string* error = nullptr);
    static Bitmap decode(const void* bytes, size_t size, std::string* error = nullptr);
    bool savePng(const std::string& path) const;
    std::vector<uint8_t> encodePng() const;

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace zem
