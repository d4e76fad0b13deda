/*
 * Paints a fixed set of named pictures into one 512 by 512 cairo surface and builds a texture
 * atlas from it. A table gives each picture a size and a painter; create assigns the positions,
 * runs the painters and writes the matching XML in the same pass, then converts the pixels to the
 * bitmap's layout. The helpers draw from (0, 0) in their own cell, and create moves the origin
 * there first.
 */
#include "demo/DemoAtlas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace zem::demo {

namespace {
constexpr double kPi = 3.14159265358979;

// One picture of the atlas. The packing in create overwrites x and y, so only the size in the
// table counts.
struct Cell {
    std::string name;
    int x, y, w, h;
    std::function<void(cairo_t*, double w, double h)> draw;
};

// Leaves a closed path for the caller to fill or stroke. Cairo joins the four corner arcs with
// straight lines, and the new sub-path prevents a stray line from an earlier point. The radius
// must not exceed half the shorter side.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Splits a 0xRRGGBB colour into the 0 to 1 channels cairo expects.
void rgb(cairo_t* cr, uint32_t c, double a = 1) {
    cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, a);
}

// Takes the width as the diameter and ignores the height, so cells for chips must be square.
void chip(cairo_t* cr, double w, double, uint32_t color) {
    double c = w / 2, r = w / 2 - 1;
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    rgb(cr, color);
    cairo_fill(cr);
    cairo_set_line_width(cr, w * 0.12);
    rgb(cr, 0xFFFFFF);
    // Dash and gap scale with the chip: at width 32 they are 5.76 and 6.4 units long.
    double dash[] = {w * 0.18, w * 0.2};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_arc(cr, c, c, r - w * 0.07, 0, 2 * kPi);
    cairo_stroke(cr);
    // The dash pattern stays in the context until changed; without this the inner ring would be
    // dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_width(cr, w * 0.04);
    rgb(cr, 0xFFFFFF, 0.8);
    cairo_arc(cr, c, c, r * 0.55, 0, 2 * kPi);
    cairo_stroke(cr);
}

void button(cairo_t* cr, double w, double h, uint32_t top, uint32_t bottom) {
    // Close to a full half-circle at each end: a height of 56 gives a radius of 26.
    roundedRect(cr, 1, 1, w - 2, h - 2, h / 2 - 2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, ((top >> 16) & 0xFF) / 255.0, ((top >> 8) & 0xFF) / 255.0,
                                     (top & 0xFF) / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, ((bottom >> 16) & 0xFF) / 255.0, ((bottom >> 8) & 0xFF) / 255.0,
                                     (bottom & 0xFF) / 255.0);
    cairo_set_source(cr, g);
    // Preserving the path lets the stroke below outline the same shape. The context holds its own
    // reference to the gradient, so it can be released right after.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 2);
    rgb(cr, 0x000000, 0.35);
    cairo_stroke(cr);
    roundedRect(cr, 5, 4, w - 10, h * 0.42, h * 0.2);
    rgb(cr, 0xFFFFFF, 0.25);
    cairo_fill(cr);
}

// With back set, only the pattern is drawn and rank and red are ignored. Otherwise red picks both
// the ink and the suit, a heart or a spade.
void card(cairo_t* cr, double w, double h, bool back, const char* rank, bool red) {
    roundedRect(cr, 1, 1, w - 2, h - 2, 7);
    rgb(cr, back ? 0x8E1B1B : 0xFBFBF6);
    cairo_fill_preserve(cr);
    rgb(cr, 0x000000, 0.4);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (back) {
        roundedRect(cr, 6, 6, w - 12, h - 12, 4);
        rgb(cr, 0xE8C36A);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Each line runs h to the right while going down, so starting at -h covers the left edge
        // as well. On a 70 by 98 card d goes from -98 to 163; the parts outside the card are cut
        // by the clip set in create.
        for (double d = -h; d < w + h; d += 9) {
            cairo_move_to(cr, d, 8);
            cairo_line_to(cr, d + h, h - 8);
        }
        rgb(cr, 0xFFFFFF, 0.15);
        cairo_stroke(cr);
        return;
    }
    rgb(cr, red ? 0xC81E1E : 0x1A1A1A);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, h * 0.24);
    cairo_move_to(cr, 7, h * 0.26);
    cairo_show_text(cr, rank);
    cairo_set_font_size(cr, h * 0.5);
    cairo_text_extents_t ext;
    const char* suit = red ? "\u2665" : "\u2660";
    cairo_text_extents(cr, suit, &ext);
    // Centres the inked shape, not the advance box: x_bearing is the distance from the pen to the
    // ink's left edge, so it is taken off.
    cairo_move_to(cr, (w - ext.width) / 2 - ext.x_bearing, h * 0.72);
    cairo_show_text(cr, suit);
}

}  // namespace

TextureAtlas::Ptr DemoAtlas::create() {
    std::vector<Cell> cells = {
        {"felt", 0, 0, 128, 128,
         [](cairo_t* cr, double w, double h) {
             cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 4, w / 2, h / 2, w * 0.72);
             cairo_pattern_add_color_stop_rgb(g, 0, 0.16, 0.52, 0.27);
             cairo_pattern_add_color_stop_rgb(g, 1, 0.04, 0.25, 0.12);
             cairo_set_source(cr, g);
             cairo_paint(cr);
             cairo_pattern_destroy(g);
         }},
        {"panel", 128, 0, 96, 96,
         [](cairo_t* cr, double w, double h) {
             roundedRect(cr, 2, 2, w - 4, h - 4, 18);
             rgb(cr, 0x1B1208, 0.82);
             cairo_fill_preserve(cr);
             cairo_set_line_width(cr, 4);
             rgb(cr, 0xD9A441);
             cairo_stroke(cr);
         }},
        {"button-green", 224, 0, 100, 56,
         [](cairo_t* cr, double w, double h) { button(cr, w, h, 0x5BD16A, 0x1E7A2E); }},
        {"button-green-hover", 324, 0, 100, 56,
         [](cairo_t* cr, double w, double h) { button(cr, w, h, 0x86EA92, 0x2E9A40); }},
        {"button-green-down", 424, 0, 100, 56,
         [](cairo_t* cr, double w, double h) { button(cr, w, h, 0x1E7A2E, 0x3FAF4F); }},
        {"field", 224, 56, 64, 48,
         [](cairo_t* cr, double w, double h) {
             roundedRect(cr, 1, 1, w - 2, h - 2, 10);
             rgb(cr, 0xFFFFFF, 0.95);
             cairo_fill_preserve(cr);
             cairo_set_line_width(cr, 2);
             rgb(cr, 0xD9A441);
             cairo_stroke(cr);
         }},
        {"card-back", 288, 56, 70, 98, [](cairo_t* cr, double w, double h) { card(cr, w, h, true, "", false); }},
        {"card-ah", 358, 56, 70, 98, [](cairo_t* cr, double w, double h) { card(cr, w, h, false, "A", true); }},
        {"card-ks", 428, 56, 70, 98, [](cairo_t* cr, double w, double h) { card(cr, w, h, false, "K", false); }},
        {"chip-red", 0, 128, 32, 32, [](cairo_t* cr, double w, double h) { chip(cr, w, h, 0xD22B2B); }},
        {"chip-blue", 32, 128, 32, 32, [](cairo_t* cr, double w, double h) { chip(cr, w, h, 0x2B5BD2); }},
        {"chip-gold", 64, 128, 32, 32, [](cairo_t* cr, double w, double h) { chip(cr, w, h, 0xD2A42B); }},
        {"chip-black", 96, 128, 32, 32, [](cairo_t* cr, double w, double h) { chip(cr, w, h, 0x262626); }},
    };
    // Shelf-pack the cells with a gap so that smoothed sampling at an edge never picks up a neighbour.
    const int W = 512, H = 512, kGap = 2;
    int px = 0, py = 0, shelf = 0;
    // Fills a row from the left and opens a new one, below the tallest cell so far, when the next
    // cell would pass W. The first four cells start at x 0, 130, 228 and 330; the fifth would end
    // at 532, so it goes to (0, 130). The last chip opens a third row at y 230, which ends at 262.
    // Only the width is tested, so added cells must still fit within H.
    for (auto& c : cells) {
        if (px + c.w > W) {
            px = 0;
            py += shelf + kGap;
            shelf = 0;
        }
        c.x = px;
        c.y = py;
        px += c.w + kGap;
        shelf = std::max(shelf, c.h);
    }
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(surf);
    std::string xml = "<TextureAtlas imagePath=\"demo.png\">";
    for (const auto& c : cells) {
        cairo_save(cr);
        // The clip keeps a painter inside its cell and the translation gives it a local origin.
        // Save and restore undo both, along with colours, dashes and line widths, before the next
        // cell.
        cairo_rectangle(cr, c.x, c.y, c.w, c.h);
        cairo_clip(cr);
        cairo_translate(cr, c.x, c.y);
        c.draw(cr, c.w, c.h);
        cairo_restore(cr);
        xml += "<SubTexture name=\"" + c.name + "\" x=\"" + std::to_string(c.x) + "\" y=\"" + std::to_string(c.y) +
               "\" width=\"" + std::to_string(c.w) + "\" height=\"" + std::to_string(c.h) + "\"/>";
    }
    xml += "</TextureAtlas>";
    cairo_destroy(cr);
    // Cairo must finish pending drawing before the pixel memory is read directly.
    cairo_surface_flush(surf);
    Bitmap bmp(W, H);
    const uint8_t* src = cairo_image_surface_get_data(surf);
    int stride = cairo_image_surface_get_stride(surf);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // The stride is in bytes and may be larger than four times the width, so the row is
            // found in bytes before the cast to pixels.
            uint32_t p = reinterpret_cast<const uint32_t*>(src + size_t(y) * stride)[x];
            uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Cairo stores colours multiplied by alpha, and this divides it out again: red 64 at
            // alpha 128 becomes 127. Alpha 0 is skipped to avoid dividing by zero, and 255 needs
            // no change.
            if (a && a != 255) {
                r = r * 255 / a;
                g = g * 255 / a;
                b = b * 255 / a;
            }
            // Cairo's pixel has alpha in the top byte; the bitmap takes red there and alpha at the
            // bottom.
            bmp.setPixel(x, y, (r << 24) | (g << 16) | (b << 8) | a);
        }
    }
    // Only now, since src points into the surface's own memory.
    cairo_surface_destroy(surf);
    auto desc = TextureAtlas::parse(xml);
    return std::make_shared<TextureAtlas>(Texture::fromBitmap(std::move(bmp)), *desc);
}

}  // namespace zem::demo
