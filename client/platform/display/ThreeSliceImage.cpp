/*
 * Draws a texture as three columns side by side, stretching the middle one to fill the width.
 * columns() works out the target widths from the current size, and render() pairs them with the
 * matching cuts of the texture region.
 */
#include "display/ThreeSliceImage.h"

#include <algorithm>

#include "display/Painter.h"

namespace zem {

// The ratio is capped at 0.5 because the right end gets what two shares leave, which must not turn
// negative.
ThreeSliceImage::ThreeSliceImage(Texture::Ptr texture, float ratio)
    : texture_(std::move(texture)), ratio_(std::clamp(ratio, 0.0f, 0.5f)) {
    if (texture_) {
        w_ = texture_->region().width;
        h_ = texture_->region().height;
    }
}

void ThreeSliceImage::setTexture(Texture::Ptr t) {
    texture_ = std::move(t);
    // Only the height follows the new texture; the width stays as it was.
    if (texture_) h_ = texture_->region().height;
}

void ThreeSliceImage::setWidth(float w) { w_ = std::max(0.0f, w); }
void ThreeSliceImage::setHeight(float h) { h_ = std::max(0.0f, h); }

void ThreeSliceImage::columns(Column out[3]) const {
    float tw = texture_ ? texture_->region().width : 0;
    float left = ratio_ * tw, right = tw - 2 * ratio_ * tw;
    // With ratio 0.3 a texture 100 wide has ends of 30 and 40: width 200 leaves 130 for the
    // middle, while width 35 halves the ends to 15 and 20.
    float middle = w_ - left - right;
    if (middle < 0) {
        float k = (left + right) > 0 ? w_ / (left + right) : 0;
        left *= k;
        right *= k;
        middle = 0;
    }
    out[0] = {0, left};
    out[1] = {left, middle};
    out[2] = {left + middle, right};
}

Rect ThreeSliceImage::getBounds(const DisplayObject* targetSpace) const {
    return transformationMatrixTo(targetSpace).transformRect(contentBounds());
}

void ThreeSliceImage::render(Painter& painter) const {
    if (!texture_) return;
    Column c[3];
    columns(c);
    const Rect& reg = texture_->region();
    float tw = reg.width, th = reg.height;
    float src[4] = {0, ratio_ * tw, 2 * ratio_ * tw, tw};
    for (int i = 0; i < 3; ++i) {
        if (c[i].width <= 0) continue;
        painter.drawQuad(c[i].x, 0, c[i].x + c[i].width, h_, texture_.get(), src[i], 0, src[i + 1], th, color_);
    }
}

}  // namespace zem
