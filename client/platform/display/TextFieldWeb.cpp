#include <algorithm>
#include <cmath>

#include "display/Fonts.h"
#include "display/Painter.h"
#include "display/RichText.h"
#include "display/TextField.h"
#include "display/TextLayoutWeb.h"

// Text fields in the browser: laid out and drawn by WebTextLayout (SDL2_ttf over freetype) with
// the same rich-text rules, alignment, wrapping and auto-size as the desktop's Pango fields.
namespace zem {

namespace {
constexpr int kMaxTextureSide = 4096;
}  // namespace

struct TextField::Layout {
    WebTextLayout text;
    float offsetX = 0, offsetY = 0;  // where the layout's origin sits in the field
};

void TextField::ensureLayout() const {
    if (layout_) return;
    Fonts::ensureRegistered();
    auto L = std::make_shared<Layout>();
    std::vector<TextRun> runs;
    if (html_) runs = RichText::parse(cleanWebText(text_));
    else {
        TextRun plain;
        plain.text = cleanWebText(text_);
        runs.push_back(std::move(plain));
    }
    const bool fixedWidth = autoSize_ == AutoSize::None || autoSize_ == AutoSize::Vertical;
    const float inner = std::max(1.0f, w_ - 2 * padding_);
    const bool wrapped = fixedWidth && wordWrap_;
    // A wrap width of 0 tells build() not to wrap. When wrapping, the width is at least 1, so a
    // field narrower than its padding is not taken for an unwrapped one.
    L->text.build(runs, format_, wrapped ? inner : 0);

    const float tw = L->text.width, th = L->text.height;
    auto* self = const_cast<TextField*>(this);
    // The offsets below depend on the size, so auto-size comes first. With both axes automatic the
    // leftover space is under one pixel, and alignment hardly moves the text.
    if (autoSize_ == AutoSize::Horizontal || autoSize_ == AutoSize::Both) self->w_ = std::ceil(tw + 2 * padding_);
    if (autoSize_ == AutoSize::Vertical || autoSize_ == AutoSize::Both) self->h_ = std::ceil(th + 2 * padding_);

    // Place the text block inside the field by the alignment (a wrapped layout aligns its lines).
    float offX = padding_;
    if (!wrapped) {
        // Take out the block's own left edge first, so that padding and alignment count from the
        // visible text.
        offX -= L->text.x;
        const float space = w_ - 2 * padding_ - tw;
        if (format_.align == TextAlign::Center) offX += space / 2;
        else if (format_.align == TextAlign::Right) offX += space;
    }
    const float spaceY = h_ - 2 * padding_ - th;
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
    Bitmap bmp(pw, ph);
    layout_->text.render(bmp, scale, layout_->offsetX, layout_->offsetY);
    storeTexture(std::move(bmp));
    ++renderCount_;
}

Rect TextField::textBounds() const {
    ensureLayout();
    const WebTextLayout& t = layout_->text;
    // No vertical part is added to the offset because the first line starts at 0 in the layout.
    return {layout_->offsetX + t.x, layout_->offsetY, t.width, t.height};
}

int TextField::indexAtPoint(Point local) const {
    ensureLayout();
    return int(layout_->text.indexAt(local.x - layout_->offsetX, local.y - layout_->offsetY));
}

Rect TextField::caretRect(int byteIndex) const {
    ensureLayout();
    float x = 0, y = 0, h = 0;
    // A negative index is raised to 0 before the cast, which would otherwise turn it into a huge
    // number; caret() itself limits the upper end.
    layout_->text.caret(size_t(std::max(0, byteIndex)), x, y, h);
    return {layout_->offsetX + x, layout_->offsetY + y, 1, h};
}

int TextField::unknownGlyphCount() const {
    ensureLayout();
    return layout_->text.unknownGlyphs;
}

int TextField::brokenWordCount() const {
    ensureLayout();
    // The browser's layout wraps only at spaces and line breaks, or inside a word too wide for
    // the line: a line that does not follow either began inside a word.
    const WebTextLayout& t = layout_->text;
    int broken = 0;
    for (size_t i = 1; i < t.lines.size(); ++i) {
        const size_t b = t.lines[i].begin;
        if (b == 0 || b > t.text.size()) continue;
        const char before = t.text[b - 1];
        if (before != ' ' && before != '\n' && before != '\t' && t.text[b] != ' ') ++broken;
    }
    return broken;
}

}  // namespace zem
