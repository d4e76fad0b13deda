#pragma once
#include <cstdint>

#include "display/DisplayObject.h"
#include "display/Texture.h"

namespace zem {

// A horizontal skin cut in three: with region ratio r the left end is r x the texture width,
// the stretchable middle the next r x width, the right end the rest. Setting the width
// stretches only the middle (the ends shrink proportionally when the width is smaller than
// both ends); setting the height stretches all three.
class ThreeSliceImage : public DisplayObject {
public:
    using Ptr = std::shared_ptr<ThreeSliceImage>;
    static Ptr create(Texture::Ptr t, float ratio = 0.3f) {
        return std::make_shared<ThreeSliceImage>(std::move(t), ratio);
    }

    ThreeSliceImage(Texture::Ptr texture, float ratio = 0.3f);

    const Texture::Ptr& texture() const { return texture_; }
    void setTexture(Texture::Ptr t);
    float ratio() const { return ratio_; }
    uint32_t color() const { return color_; }
    void setColor(uint32_t rgb) { color_ = rgb; }
    void setWidth(float w) override;
    void setHeight(float h) override;
    void setSize(float w, float h) {
        setWidth(w);
        setHeight(h);
    }

    // The three drawn columns in local space: left end, middle, right end (x and width).
    struct Column {
        float x, width;
    };
    void columns(Column out[3]) const;

    Rect getBounds(const DisplayObject* targetSpace) const override;
    void render(Painter& painter) const override;

protected:
    Rect contentBounds() const override { return {0, 0, w_, h_}; }

private:
    Texture::Ptr texture_;
    float ratio_;
    float w_ = 0, h_ = 0;
    uint32_t color_ = 0xFFFFFF;
};

}  // namespace zem
