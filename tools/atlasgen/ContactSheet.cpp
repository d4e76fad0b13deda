/*
 * Lays out borrowed images as a labelled grid on one raster and saves it as a PNG. A single cairo
 * context serves the whole loop, and each cell is painted back to front: checkerboard, picture,
 * caption. Only the picture changes the transform, between save and restore, so the other
 * coordinates stay in sheet pixels. The entries hold plain pointers, so their images must live
 * until the call returns.
 */
#include "ContactSheet.h"

#include <algorithm>

#include "ImageFile.h"

namespace atlasgen {

void ContactSheet::write(const std::vector<Entry>& entries, const std::string& path, int columns) {
    constexpr int cellW = 200, cellH = 190, picW = 184, picH = 150, pad = 8;
    const int n = static_cast<int>(entries.size());
    // The outer max keeps the divisor below at 1 or more, even for an empty list.
    columns = std::max(1, std::min(columns, n));
    // Rounds up: 25 entries in 12 columns give (25 + 11) / 12 = 3 rows.
    const int rows = (n + columns - 1) / columns;
    Raster sheet(columns * cellW, rows * cellH);
    cairo_t* cr = cairo_create(sheet.surface());
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
    cairo_paint(cr);
    cairo_select_font_face(cr, "Open Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    for (int k = 0; k < n; ++k) {
        const int cx = (k % columns) * cellW, cy = (k / columns) * cellH;
        // Checkerboard under the picture so transparency shows.
        for (int y = 0; y < picH; y += 10)
            for (int x = 0; x < picW; x += 10) {
                const bool dark = ((x + y) / 10) % 2;
                cairo_set_source_rgb(cr, dark ? 0.30 : 0.36, dark ? 0.30 : 0.36, dark ? 0.32 : 0.38);
                // Edge tiles are cut to the picture area: at x = 180 only 4 of 184 pixels remain.
                cairo_rectangle(cr, cx + pad + x, cy + pad + y, std::min(10, picW - x), std::min(10, picH - y));
                cairo_fill(cr);
            }
        const Raster& img = *entries[static_cast<size_t>(k)].image;
        if (!img.empty()) {
            // The 1.0 stops small pictures from being enlarged. A 368x150 image gets s = 0.5 and
            // is drawn 184x75.
            const double s = std::min({1.0, double(picW) / img.width(), double(picH) / img.height()});
            cairo_save(cr);
            // Translating before scaling keeps these centring offsets in sheet pixels.
            cairo_translate(cr, cx + pad + (picW - img.width() * s) / 2, cy + pad + (picH - img.height() * s) / 2);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, img.surface(), 0, 0);
            // The filter belongs to the current source pattern, so it has to be set after the
            // source.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
        cairo_move_to(cr, cx + pad, cy + pad + picH + 16);
        std::string label = entries[static_cast<size_t>(k)].label;
        if (!img.empty()) label += " " + std::to_string(img.width()) + "x" + std::to_string(img.height());
        cairo_show_text(cr, label.c_str());
    }
    cairo_destroy(cr);
    ImageFile::writePng(sheet, path);
}

}  // namespace atlasgen
