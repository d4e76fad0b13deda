/*
 * Centres one picture on the slot's background; both setters ignore null, measure through
 * slotWidth and slotHeight, and keep what they added in content.
 */
#include "scenes/popups/Holder.h"

#include "scenes/popups/PopupKit.h"

Holder::Holder() {
    background = PopupKit::image("background-item-default");
    addChild(background);
    setTouchable(false);
}

// Without its texture the slot counts as 250 by 300 design units: at scale 0.5 a picture 65 wide
// lands at x = (125 - 65) / 2 = 30.
float Holder::slotWidth() const { return background->texture() ? background->width() : PopupKit::u(250); }
float Holder::slotHeight() const { return background->texture() ? background->height() : PopupKit::u(300); }

void Holder::setImage(const zem::Image::Ptr& image, float width, float height) {
    if (!image) return;
    const float w = width > 0 ? width : image->width();
    const float h = height > 0 ? height : image->height();
    image->setPosition((slotWidth() - w) / 2, (slotHeight() - h) / 2);
    addChild(image);
    content = image;
}

void Holder::setAvatar(const std::shared_ptr<zem::DisplayObject>& avatar) {
    if (!avatar) return;
    avatar->setPosition((slotWidth() - avatar->width()) / 2, (slotHeight() - avatar->height()) / 2);
    addChild(avatar);
    content = avatar;
}
