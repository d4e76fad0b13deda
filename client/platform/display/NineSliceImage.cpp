/*
 * Draws a texture as up to nine quads so that it can be resized without stretching its corners.
 * The constructor fits the centre into the texture's region, grid() turns the present size into
 * four cell edges per axis, and render() pairs these with the matching texture edges.
 */
#include "display/NineSliceImage.h"

#include <algorithm>

#include "display/Painter.h"

namespace zem {

NineSliceImage::NineSliceImage(Texture::Ptr texture, Rect centre) : texture_(std::move(texture)), centre_(centre) {
    if (texture_) {
        const Rect& r = texture_->region();
        w_ = r.width;
        h_ = r.height;
        // Keep the centre inside the picture.
        centre_.x = std::clamp(centre_.x, 0.0f, r.width);
        centre_.y = std::clamp(centre_.y, 0.0f, r.height);
        // Position is clamped before size because the room left depends on it: in a region 50
        // wide, a centre at 40 with width 30 is cut to 10.
        centre_.width = std::clamp(centre_.width, 0.0f, r.width - centre_.x);
        centre_.height = std::clamp(centre_.height, 0.0f, r.height - centre_.y);
    }
}

void NineSliceImage::setWidth(float w) { w_ = std::max(0.0f, w); }
void NineSliceImage::setHeight(float h) { h_ = std::max(0.0f, h); }

namespace {
// Edges of three cells along one axis: the ends keep their size, the middle takes the rest.
void axis(float size, float first, float last, float out[4]) {
    // Size 100 with ends 10 and 20 leaves a middle of 70 and gives the edges 0, 10, 80, 100.
    float middle = size - first - last;
    if (middle < 0) {
        // Size 30 with ends 20 and 40 gives k = 0.5, so the edges are 0, 10, 10, 30 and the middle
        // is empty.
        float k = (first + last) > 0 ? size / (first + last) : 0;
        first *= k;
        last *= k;
        middle = 0;
    }
    out[0] = 0;
    out[1] = first;
    out[2] = first + middle;
    out[3] = first + middle + last;
}
}  // namespace

void NineSliceImage::grid(float xs[4], float ys[4]) const {
    float tw = texture_ ? texture_->region().width : 0, th = texture_ ? texture_->region().height : 0;
    axis(w_, centre_.x, tw - centre_.right(), xs);
    axis(h_, centre_.y, th - centre_.bottom(), ys);
}

Rect NineSliceImage::getBounds(const DisplayObject* targetSpace) const {
    return transformationMatrixTo(targetSpace).transformRect(contentBounds());
}

void NineSliceImage::render(Painter& painter) const {
    if (!texture_) return;
    float xs[4], ys[4];
    grid(xs, ys);
    const Rect& r = texture_->region();
    // Texture edges ignore any shrinking in grid(), so a squeezed corner still shows its whole
    // picture.
    float us[4] = {0, centre_.x, centre_.right(), r.width};
    float vs[4] = {0, centre_.y, centre_.bottom(), r.height};
    for (int j = 0; j < 3; ++j) {
        // Cells with no extent, such as a collapsed middle, add no quad.
        if (ys[j + 1] <= ys[j]) continue;
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i]) continue;
            painter.drawQuad(xs[i], ys[j], xs[i + 1], ys[j + 1], texture_.get(), us[i], vs[j], us[i + 1], vs[j + 1],
                             color_);
        }
    }
}

}  // namespace zem
