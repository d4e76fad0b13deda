#pragma once
#include <cstdint>

#include "display/DisplayObject.h"
#include "display/Texture.h"

namespace zem {

// Shows a texture region at its size; width/height scale it. color multiplies the pixels.
class Image : public DisplayObject {
public:
    using Ptr = std::shared_ptr<Image>;
    static Ptr create(Texture::Ptr t) { return std::make_shared<Image>(std::move(t)); }

    explicit Image(Texture::Ptr texture) : texture_(std::move(texture)) {}

    const Texture::Ptr& texture() const { return texture_; }
    // Swaps the texture; the image takes the new texture's size at the same scale.
    void setTexture(Texture::Ptr t) { texture_ = std::move(t); }
    uint32_t color() const { return color_; }
    void setColor(uint32_t rgb) { color_ = rgb; }
    // Mirrors the picture inside its bounds.
    void setFlipX(bool v) { flipX_ = v; }
    void setFlipY(bool v) { flipY_ = v; }
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }

    Rect getBounds(const DisplayObject* targetSpace) const override;
    void render(Painter& painter) const override;

protected:
    Rect contentBounds() const override;

private:
    Texture::Ptr texture_;
    uint32_t color_ = 0xFFFFFF;
    bool flipX_ = false, flipY_ = false;
};

}  // namespace zem
