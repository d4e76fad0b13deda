#include "display/TextField.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "display/Fonts.h"
#include "display/Painter.h"
#include "display/RichText.h"

namespace zem {

namespace {
constexpr int kMaxTextureSide = 4096;

// One Pango context for every field: 72 dpi so that sizes are pixels.
PangoContext* sharedContext() {
    // The initialiser runs once, on the first layout, and registers the fonts before the font map
    // is asked for. The context then lives as long as the process.
    static PangoContext* ctx = [] {
        Fonts::ensureRegistered();
        PangoFontMap* map = pango_cairo_font_map_get_default();
        PangoContext* c = pango_font_map_create_context(map);
        pango_cairo_context_set_resolution(c, 72);
        cairo_font_options_t* opts = cairo_font_options_create();
        cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
        // With metrics hinting off, advances are not rounded to whole pixels, so widths and line
        // breaks measured at scale 1 still hold when the layout is drawn at another scale.
        cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(c, opts);
        cairo_font_options_destroy(opts);
        return c;
    }();
    return ctx;
}

// Text from outside (names, chat) may carry broken UTF-8 or control characters, which the
// markup reader refuses (the label would show nothing): repair the one, drop the other.
std::string cleanText(const std::string& s) {
    std::string r;
    if (g_utf8_validate(s.data(), static_cast<gssize>(s.size()), nullptr)) {
        r = s;
    } else {
        gchar* fixed = g_utf8_make_valid(s.data(), static_cast<gssize>(s.size()));
        r = fixed;
        g_free(fixed);
    }
    // The cast matters: bytes of multi-byte characters are 0x80 and up, and as signed chars they
    // would be negative, compare below 0x20 and be erased.
    r.erase(std::remove_if(r.begin(), r.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t'; }),
            r.end());
    return r;
}
}  // namespace

// Holds one reference to the Pango layout and gives it back when the last shared_ptr to the Layout
// goes.
struct TextField::Layout {
    PangoLayout* layout = nullptr;
    float offsetX = 0, offsetY = 0;  // where the layout's origin sits in the field
    PangoRectangle logical{};        // in Pango units
    ~Layout() {
        if (layout) g_object_unref(layout);
    }
};

void TextField::ensureLayout() const {
    if (layout_) return;
    auto L = std::make_shared<Layout>();
    L->layout = pango_layout_new(sharedContext());
    Fonts::Face face = Fonts::resolve(format_.font, format_.bold, format_.italic);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, face.family.c_str());
    pango_font_description_set_weight(desc, static_cast<PangoWeight>(face.weight));
    pango_font_description_set_style(desc, face.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(desc, std::max(1.0f, format_.size) * PANGO_SCALE);
    pango_layout_set_font_description(L->layout, desc);
    pango_font_description_free(desc);

    std::vector<TextRun> runs;
    if (html_) runs = RichText::parse(cleanText(text_));
    else {
        TextRun plain;
        plain.text = cleanText(text_);
        runs.push_back(std::move(plain));
    }
    char color[8];
    std::snprintf(color, sizeof color, "#%06X", format_.color & 0xFFFFFF);
    std::string markup = std::string("<span foreground=\"") + color + "\"" +
                         (format_.underline ? " underline=\"single\"" : "") + ">" + RichText::toPangoMarkup(runs) +
                         "</span>";
    pango_layout_set_markup(L->layout, markup.c_str(), -1);

    bool fixedWidth = autoSize_ == AutoSize::None || autoSize_ == AutoSize::Vertical;
    float inner = std::max(1.0f, w_ - 2 * padding_);
    if (fixedWidth && wordWrap_) {
        pango_layout_set_width(L->layout, int(inner * PANGO_SCALE));
        pango_layout_set_wrap(L->layout, PANGO_WRAP_WORD_CHAR);
    }
    PangoAlignment al = format_.align == TextAlign::Center  ? PANGO_ALIGN_CENTER
                        : format_.align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                            : PANGO_ALIGN_LEFT;
    // A right-to-left paragraph (Arabic, Hebrew) is laid out right to left, but Pango would then
    // also swap left and right alignment: the field keeps its side of the screen as in any language.
    if (al != PANGO_ALIGN_CENTER && pango_layout_get_auto_dir(L->layout) &&
        pango_layout_get_direction(L->layout, 0) == PANGO_DIRECTION_RTL)
        al = al == PANGO_ALIGN_LEFT ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT;
    pango_layout_set_alignment(L->layout, al);
    pango_layout_set_justify(L->layout, format_.align == TextAlign::Justify);
    pango_layout_set_spacing(L->layout, int(format_.leading * PANGO_SCALE));

    PangoRectangle ink;
    pango_layout_get_extents(L->layout, &ink, &L->logical);
    float tw = float(L->logical.width) / PANGO_SCALE, th = float(L->logical.height) / PANGO_SCALE;
    float lx = float(L->logical.x) / PANGO_SCALE;
    auto* self = const_cast<TextField*>(this);
    if (autoSize_ == AutoSize::Horizontal || autoSize_ == AutoSize::Both) self->w_ = std::ceil(tw + 2 * padding_);
    if (autoSize_ == AutoSize::Vertical || autoSize_ == AutoSize::Both) self->h_ = std::ceil(th + 2 * padding_);

    // Place the text block inside the field by the alignment (a wrapped layout aligns itself).
    // A layout with a width places its lines itself (logical.x is then the alignment offset).
    float offX = padding_;
    if (!(fixedWidth && wordWrap_)) {
        offX -= lx;
        float space = w_ - 2 * padding_ - tw;
        if (format_.align == TextAlign::Center) offX += space / 2;
        else if (format_.align == TextAlign::Right) offX += space;
    }
    float spaceY = h_ - 2 * padding_ - th;
    float offY = padding_;
    if (format_.verticalAlign == VerticalAlign::Center) offY += spaceY / 2;
    else if (format_.verticalAlign == VerticalAlign::Bottom) offY += spaceY;
    L->offsetX = offX;
    L->offsetY = offY;
    layout_ = L;
}

void TextField::ensureTexture(float scale) const {
    ensureLayout();
    if (!textureDirty_ && scale == textureScale_) return;
    textureDirty_ = false;
    textureScale_ = scale;
    int pw = std::clamp(int(std::ceil(w_ * scale)), 0, kMaxTextureSide);
    int ph = std::clamp(int(std::ceil(h_ * scale)), 0, kMaxTextureSide);
    if (text_.empty() || pw == 0 || ph == 0) {
        texture_.reset();
        return;
    }
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(surf);
    cairo_scale(cr, scale, scale);
    cairo_move_to(cr, layout_->offsetX, layout_->offsetY);
    pango_cairo_update_layout(cr, layout_->layout);
    pango_cairo_show_layout(cr, layout_->layout);
    // Drawing left the shared context at this texture's scale: later layouts are measured at scale
    // 1, as this one was, or their lines would sit lower than their fields expect.
    pango_context_set_matrix(pango_layout_get_context(layout_->layout), nullptr);
    pango_layout_context_changed(layout_->layout);
    cairo_destroy(cr);
    cairo_surface_flush(surf);

    // Cairo keeps premultiplied native-endian ARGB; textures are straight RGBA bytes.
    Bitmap bmp(pw, ph);
    const uint8_t* src = cairo_image_surface_get_data(surf);
    int stride = cairo_image_surface_get_stride(surf);
    for (int y = 0; y < ph; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(src + size_t(y) * stride);
        uint8_t* out = bmp.data() + size_t(y) * pw * 4;
        for (int x = 0; x < pw; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (a != 0 && a != 255) {
                r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
                g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
                b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
            }
            out[x * 4] = uint8_t(r);
            out[x * 4 + 1] = uint8_t(g);
            out[x * 4 + 2] = uint8_t(b);
            out[x * 4 + 3] = uint8_t(a);
        }
    }
    cairo_surface_destroy(surf);
    storeTexture(std::move(bmp));
    ++renderCount_;
}

Rect TextField::textBounds() const {
    ensureLayout();
    return {layout_->offsetX + float(layout_->logical.x) / PANGO_SCALE,
            layout_->offsetY + float(layout_->logical.y) / PANGO_SCALE, float(layout_->logical.width) / PANGO_SCALE,
            float(layout_->logical.height) / PANGO_SCALE};
}

// Pango answers with the start of the character hit plus how many characters to step over when the
// point is on its trailing half. The result counts bytes in the layout's own text, which holds no
// markup.
int TextField::indexAtPoint(Point local) const {
    ensureLayout();
    int index = 0, trailing = 0;
    pango_layout_xy_to_index(layout_->layout, int((local.x - layout_->offsetX) * PANGO_SCALE),
                             int((local.y - layout_->offsetY) * PANGO_SCALE), &index, &trailing);
    const char* txt = pango_layout_get_text(layout_->layout);
    const char* p = txt + index;
    for (int i = 0; i < trailing && *p; ++i) p = g_utf8_next_char(p);
    return int(p - txt);
}

Rect TextField::caretRect(int byteIndex) const {
    ensureLayout();
    PangoRectangle strong;
    // Only the strong cursor is asked for, the one for text in the paragraph's main direction. The
    // index counts bytes in the layout's text, as indexAtPoint() returns them.
    pango_layout_get_cursor_pos(layout_->layout, byteIndex, &strong, nullptr);
    return {layout_->offsetX + float(strong.x) / PANGO_SCALE, layout_->offsetY + float(strong.y) / PANGO_SCALE, 1,
            float(strong.height) / PANGO_SCALE};
}

int TextField::unknownGlyphCount() const {
    ensureLayout();
    return pango_layout_get_unknown_glyphs_count(layout_->layout);
}

int TextField::brokenWordCount() const {
    ensureLayout();
    int attrCount = 0;
    const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout_->layout, &attrCount);
    const char* txt = pango_layout_get_text(layout_->layout);
    int broken = 0;
    PangoLayoutIter* it = pango_layout_get_iter(layout_->layout);
    // A line may begin where the line-breaking rules allow it (after a space, between ideographs,
    // after a hyphen); anywhere else the wrap had to cut a word.
    while (pango_layout_iter_next_line(it)) {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
        if (line->start_index <= 0) continue;
        const long offset = g_utf8_pointer_to_offset(txt, txt + line->start_index);
        if (offset < attrCount && !attrs[offset].is_line_break && !attrs[offset].is_mandatory_break) ++broken;
    }
    pango_layout_iter_free(it);
    return broken;
}

}  // namespace zem
