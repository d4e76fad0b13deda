/*
 * Holds cairo image surfaces that are created at a given size, adopted from a caller or rendered
 * from SVG with librsvg. The shared pointer's deleter drops the cairo reference, so copies of a
 * Raster share the same pixels and drawing into one shows in the others. A default-made Raster has
 * no surface and reports a size of 0.
 */
#include "Raster.h"

#include <librsvg/rsvg.h>

#include <cmath>
#include <stdexcept>

namespace atlasgen {

Raster::Raster(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), Free{}) {
    // Cairo reports a failed creation through an error surface, not a null pointer, hence the
    // status check.
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot allocate a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " image");
}

// Takes over the caller's reference without adding one, so the caller must not destroy the surface
// afterwards.
Raster::Raster(cairo_surface_t* adopted) : surface_(adopted, Free{}) {}

int Raster::width() const { return surface_ ? cairo_image_surface_get_width(surface_.get()) : 0; }
int Raster::height() const { return surface_ ? cairo_image_surface_get_height(surface_.get()) : 0; }

Raster Raster::fromSvg(const std::string& path, double scale) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!handle) {
        std::string msg = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw std::runtime_error(path + ": " + msg);
    }
    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        // The handle is a raw GObject pointer, so each way out has to release it.
        g_object_unref(handle);
        throw std::runtime_error(path + ": the SVG needs a width and a height in pixels");
    }
    // The small subtraction absorbs floating-point error: 100 * 1.1 comes out just above 110 and
    // would otherwise round up to 111.
    const int pw = static_cast<int>(std::ceil(w * scale - 1e-6));
    const int ph = static_cast<int>(std::ceil(h * scale - 1e-6));
    Raster out(pw, ph);
    cairo_t* cr = cairo_create(out.surface());
    RsvgRectangle viewport{0, 0, w * scale, h * scale};
    const gboolean ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        std::string msg = error ? error->message : "render failed";
        if (error) g_error_free(error);
        throw std::runtime_error(path + ": " + msg);
    }
    cairo_surface_flush(out.surface());
    return out;
}

void Raster::blitInto(Raster& dst, int x, int y) const {
    cairo_t* cr = cairo_create(dst.surface());
    // SOURCE replaces the pixels, alpha included, so transparent parts of this image clear what
    // dst held there. The rectangle below confines that to this image's area.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, surface(), x, y);
    cairo_rectangle(cr, x, y, width(), height());
    cairo_fill(cr);
    cairo_destroy(cr);
}

}  // namespace atlasgen
