#pragma once
#include <cstdint>

#include "display/DisplayObject.h"
#include "display/Texture.h"

namespace zem {

// A skin cut in nine by a centre rectangle (texture pixels): corners keep their size, edges
// stretch along one axis, the centre along both. Corners shrink proportionally when the size is
// smaller than two of them.
class NineSliceImage : public DisplayObject {
public:
    using Ptr = std::shared_ptr<NineSliceImage>;
    static Ptr create(Texture::Ptr t, Rect centre) { return std::make_shared<NineSliceImage>(std::move(t), centre); }

    NineSliceImage(Texture::Ptr texture, Rect centre);

    const Texture::Ptr& texture() const { return texture_; }
    const Rect& centre() const { return centre_; }
    uint32_t color() const { return color_; }
    void setColor(uint32_t rgb) { color_ = rgb; }
    void setWidth(float w) override;
    void setHeight(float h) override;
    void setSize(float w, float h) {
        w_ = w;
        h_ = h;
    }

    // The drawn cell edges in local space: x[0..3] and y[0..3].
    void grid(float xs[4], float ys[4]) const;

    Rect getBounds(const DisplayObject* targetSpace) const override;
    void render(Painter& painter) const override;

protected:
    Rect contentBounds() const override { return {0, 0, w_, h_}; }

private:
    Texture::Ptr texture_;
    Rect centre_;
    float w_ = 0, h_ = 0;
    uint32_t color_ = 0xFFFFFF;
};

}  // namespace zem
