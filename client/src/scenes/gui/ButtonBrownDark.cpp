/*
 * Builds a button without a label and centres the icon by halving the space left over; with a null
 * icon, iconImage stays null.
 */
#include "scenes/gui/ButtonBrownDark.h"

#include "q/Q.h"

ButtonBrownDark::ButtonBrownDark(zem::Texture::Ptr icon)
    : QButton(0, Q::getTexture("button-standard-tb"), Q::getTexture("button-standard-hover-tb"),
              Q::getTexture("button-standard-hover-tb")) {
    if (icon) {
        iconImage = zem::Image::create(std::move(icon));
        iconImage->setTouchable(false);
        iconImage->setPosition((buttonWidth() - iconImage->width()) / 2, (buttonHeight() - iconImage->height()) / 2);
        addChild(iconImage);
    }
}
