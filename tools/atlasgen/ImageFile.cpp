/*
 * Saves rasters as PNG through cairo or as JPEG through stb, picked by the path's suffix. Both
 * writers create the parent folder first and turn a failed write into a std::runtime_error. PNG
 * takes the surface as it is, while JPEG needs the pixels repacked into three bytes each.
 */
#include "ImageFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace atlasgen {

namespace {
void makeParent(const std::string& path) {
    const auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent and needs no folder.
    if (!parent.empty()) std::filesystem::create_directories(parent);
}
bool endsWith(const std::string& s, const std::string& suffix) {
    // The size test comes first because the unsigned subtraction would wrap for a short string.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

void ImageFile::writePng(const Raster& image, const std::string& path) {
    makeParent(path);
    if (cairo_surface_write_to_png(image.surface(), path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

void ImageFile::writeJpeg(const Raster& image, const std::string& path, int quality) {
    makeParent(path);
    const int w = image.width(), h = image.height();
    // Cairo must finish pending drawing before the pixels are read directly.
    cairo_surface_flush(image.surface());
    const int stride = cairo_image_surface_get_stride(image.surface());
    const unsigned char* data = cairo_image_surface_get_data(image.surface());
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    const unsigned bg[3] = {0x20, 0x18, 0x14};
    for (int y = 0; y < h; ++y) {
        // Rows are found by the stride in bytes, which cairo may pad beyond the pixel width.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];  // premultiplied ARGB in native order
            const unsigned a = p >> 24;
            const unsigned c[3] = {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff};
            // The colour is already multiplied by alpha, so only the background is weighted here.
            // For p = 0x80400000, red is 64 + 32 * 127 / 255 = 79.
            for (int k = 0; k < 3; ++k)
                rgb[(static_cast<size_t>(y) * w + x) * 3 + k] =
                    static_cast<unsigned char>(c[k] + bg[k] * (255 - a) / 255);
        }
    }
    if (!stbi_write_jpg(path.c_str(), w, h, 3, rgb.data(), quality)) throw std::runtime_error("cannot write " + path);
}

void ImageFile::write(const Raster& image, const std::string& path) {
    if (endsWith(path, ".jpg") || endsWith(path, ".jpeg")) writeJpeg(image, path);
    else writePng(image, path);
}

}  // namespace atlasgen
