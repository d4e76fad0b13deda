// What text fields do alike on every backend: their properties, bounds, drawing of the laid-out
// texture and disposal. Laying out and rasterising are the backend's (TextField.cpp with Pango on
// the desktop, TextFieldWeb.cpp with SDL2_ttf in the browser).
#include <algorithm>
#include <cmath>

#include "display/Painter.h"
#include "display/TextField.h"

namespace zem {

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
    if (v != html_) {
        html_ = v;
        invalidate();
    }
}
void TextField::setWordWrap(bool v) {
    if (v != wordWrap_) {
        wordWrap_ = v;
        invalidate();
    }
}
void TextField::setAutoSize(AutoSize a) {
    if (a != autoSize_) {
        autoSize_ = a;
        invalidate();
    }
}
void TextField::setPadding(float p) {
    if (p != padding_) {
        padding_ = p;
        invalidate();
    }
}
void TextField::setWidth(float w) {
    if (w != w_) {
        w_ = std::max(0.0f, w);
        invalidate();
    }
}
void TextField::setHeight(float h) {
    if (h != h_) {
        h_ = std::max(0.0f, h);
        invalidate();
    }
}
void TextField::setSize(float w, float h) {
    setWidth(w);
    setHeight(h);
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

void TextField::storeTexture(Bitmap pixels) const {
    if (slot_ && slot_->write(pixels)) {
        texture_ = slot_->texture();
        return;
    }
    if (slot_) {  // grown out of its place; the page is not this field's to change
        slot_.reset();
        texture_.reset();
    }
    if (auto slot = LabelAtlas::place(pixels)) {
        if (texture_) texture_->dispose();
        slot_ = std::move(slot);
        texture_ = slot_->texture();
        return;
    }
    const float w = float(pixels.width()), h = float(pixels.height());
    if (texture_ && texture_->source()) {
        texture_->source()->update(std::move(pixels));
        texture_ = std::make_shared<Texture>(texture_->source(), Rect{0, 0, w, h});
    } else {
        texture_ = Texture::fromBitmap(std::move(pixels));
    }
}

void TextField::onDispose() {
    if (slot_) slot_.reset();
    else if (texture_) texture_->dispose();
    texture_.reset();
    layout_.reset();
}

}  // namespace zem
