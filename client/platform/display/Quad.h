#pragma once
#include <cstdint>

#include "display/DisplayObject.h"

namespace zem {

// A rectangle of one colour (0xRRGGBB) from (0,0) to (width,height) in its own space.
class Quad : public DisplayObject {
public:
    using Ptr = std::shared_ptr<Quad>;
    static Ptr create(float w, float h, uint32_t color = 0xFFFFFF) { return std::make_shared<Quad>(w, h, color); }

    Quad(float w, float h, uint32_t color = 0xFFFFFF) : w_(w), h_(h), color_(color) {}

    uint32_t color() const { return color_; }
    void setColor(uint32_t c) { color_ = c; }
    // Resizes the rectangle itself (the scale stays).
    void setSize(float w, float h) {
        w_ = w;
        h_ = h;
    }

    Rect getBounds(const DisplayObject* targetSpace) const override;
    void render(Painter& painter) const override;

protected:
    Rect contentBounds() const override { return {0, 0, w_, h_}; }

private:
    float w_, h_;
    uint32_t color_;
};

}  // namespace zem
