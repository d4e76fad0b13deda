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

TextField::TextField(float width, float height, std::string text, TextFormat format)
    : text_(std::move(text)), format_(std::move(format)), w_(width), h_(height) {}

void TextField::invalidate() {
    layout_.reset();
    textureDirty_ = true;
}

void TextField::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    invalidate();
}

void TextField::setFormat(TextFormat f) {
    if (f == format_) return;
    format_ = std::move(f);
    invalidate();
}

void TextField::setIsHtml(bool v) {
    if (v != html_) { html_ = v; invalidate(); }
}
void TextField::setWordWrap(bool v) {
    if (v != wordWrap_) { wordWrap_ = v; invalidate(); }
}
void TextField::setAutoSize(AutoSize a) {
    if (a != autoSize_) { autoSize_ = a; invalidate(); }
}
void TextField::setPadding(float p) {
    if (p != padding_) { padding_ = p; invalidate(); }
}
void TextField::setWidth(float w) {
    if (w != w_) { w_ = std::max(0.0f, w); invalidate(); }
}
void TextField::setHeight(float h) {
    if (h != h_) { h_ = std::max(0.0f, h); invalidate(); }
}
void TextField::setSize(float w, float h) {
    setWidth(w);
    setHeight(h);
}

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
    L->text.build(runs, format_, wrapped ? inner : 0);

    const float tw = L->text.width, th = L->text.height;
    auto* self = const_cast<TextField*>(this);
    if (autoSize_ == AutoSize::Horizontal || autoSize_ == AutoSize::Both) self->w_ = std::ceil(tw + 2 * padding_);
    if (autoSize_ == AutoSize::Vertical || autoSize_ == AutoSize::Both) self->h_ = std::ceil(th + 2 * padding_);

    // Place the text block inside the field by the alignment (a wrapped layout aligns its lines).
    float offX = padding_;
    if (!wrapped) {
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
    if (texture_ && texture_->source()) {
        texture_->source()->update(std::move(bmp));
        texture_ = std::make_shared<Texture>(texture_->source(), Rect{0, 0, float(pw), float(ph)});
    } else {
        texture_ = Texture::fromBitmap(std::move(bmp));
    }
    ++renderCount_;
}

Rect TextField::textBounds() const {
    ensureLayout();
    const WebTextLayout& t = layout_->text;
    return {layout_->offsetX + t.x, layout_->offsetY, t.width, t.height};
}

int TextField::indexAtPoint(Point local) const {
    ensureLayout();
    return int(layout_->text.indexAt(local.x - layout_->offsetX, local.y - layout_->offsetY));
}

Rect TextField::caretRect(int byteIndex) const {
    ensureLayout();
    float x = 0, y = 0, h = 0;
    layout_->text.caret(size_t(std::max(0, byteIndex)), x, y, h);
    return {layout_->offsetX + x, layout_->offsetY + y, 1, h};
}

int TextField::unknownGlyphCount() const {
    ensureLayout();
    return layout_->text.unknownGlyphs;
}

Rect TextField::getBounds(const DisplayObject* targetSpace) const {
    if (autoSize_ != AutoSize::None) ensureLayout();
    return transformationMatrixTo(targetSpace).transformRect(contentBounds());
}

void TextField::render(Painter& painter) const {
    if (text_.empty()) return;
    // Render at the on-screen scale so that texture pixels meet screen pixels one to one: sharp
    // when scaled up, not aliased when scaled down. Tiny changes of scale keep the texture.
    float s = std::clamp(painter.matrix().maxScale(), 0.1f, 4.0f);
    if (textureScale_ > 0 && std::fabs(s - textureScale_) <= textureScale_ * 0.002f) s = textureScale_;
    ensureTexture(s);
    if (!texture_) return;
    const Rect& r = texture_->region();
    painter.drawQuad(0, 0, r.width / s, r.height / s, texture_.get(), 0, 0, r.width, r.height, 0xFFFFFF);
}

void TextField::onDispose() {
    if (texture_) texture_->dispose();
    texture_.reset();
    layout_.reset();
}

}  // namespace zem
