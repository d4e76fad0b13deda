/*
 * Draws one texture region as a single quad, placed by the texture's frame and mirrored on
 * request. Without a texture it has empty bounds and draws nothing.
 */
#include "display/Image.h"

#include "display/Painter.h"

namespace zem {

Rect Image::contentBounds() const {
    if (!texture_) return {};
    return {0, 0, texture_->width(), texture_->height()};
}

Rect Image::getBounds(const DisplayObject* targetSpace) const {
    return transformationMatrixTo(targetSpace).transformRect(contentBounds());
}

void Image::render(Painter& painter) const {
    if (!texture_) return;
    const Rect& reg = texture_->region();
    float ox = 0, oy = 0;
    if (const auto& f = texture_->frame()) {
        // The frame's offset is negated: a frame x of -2 moves the picture 2 to the right.
        ox = -f->x;
        oy = -f->y;
    }
    float rx0 = 0, rx1 = reg.width, ry0 = 0, ry1 = reg.height;
    float x0 = ox, x1 = ox + reg.width, y0 = oy, y1 = oy + reg.height;
    if (flipX_) {
        std::swap(rx0, rx1);
        float w = texture_->width();
        // Mirroring moves the quad as well as swapping the texture edges, so uneven margins change
        // sides: with w 100, ox 10 and a region 30 wide, the quad goes from 10..40 to 60..90.
        x0 = w - (ox + reg.width);
        x1 = w - ox;
    }
    if (flipY_) {
        std::swap(ry0, ry1);
        float h = texture_->height();
        y0 = h - (oy + reg.height);
        y1 = h - oy;
    }
    painter.drawQuad(x0, y0, x1, y1, texture_.get(), rx0, ry0, rx1, ry1, color_);
}

}  // namespace zem
