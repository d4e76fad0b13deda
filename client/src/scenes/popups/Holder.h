#pragma once
#include <memory>

#include "display/Container.h"
#include "display/Image.h"

// A slot on the "background-item-default" image that shows one picture centred on it. Takes
// no touches unless its owner turns them on.
class Holder : public zem::Container {
public:
    using Ptr = std::shared_ptr<Holder>;
    Holder();

    // Centres the image; a given width or height (> 0) is used for the centring instead.
    void setImage(const zem::Image::Ptr& image, float width = 0, float height = 0);
    // Centres any display object on the slot.
    void setAvatar(const std::shared_ptr<zem::DisplayObject>& avatar);
    float slotWidth() const;
    float slotHeight() const;

    zem::Image::Ptr background;
    std::shared_ptr<zem::DisplayObject> content;
};
