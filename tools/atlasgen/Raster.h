#pragma once
#include <cairo.h>

#include <memory>
#include <string>

namespace atlasgen {

// An owned premultiplied ARGB32 cairo image.
class Raster {
public:
    Raster() = default;
    Raster(int width, int height);
    explicit Raster(cairo_surface_t* adopted);

    // Renders an SVG file so that its intrinsic size times scale fills the image
    // (sizes rounded up to whole pixels). Throws std::runtime_error when it cannot.
    static Raster fromSvg(const std::string& path, double scale);

    int width() const;
    int height() const;
    bool empty() const { return !surface_; }
    cairo_surface_t* surface() const { return surface_.get(); }

    // Copies this image into dst with its top-left corner at (x, y).
    void blitInto(Raster& dst, int x, int y) const;

private:
    struct Free {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    std::shared_ptr<cairo_surface_t> surface_;
};

}  // namespace atlasgen
