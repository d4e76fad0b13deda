/*
 * Builds the button in its constructor: text mode first, then skins, touch and size, and validate
 * last so that it sees all of them.
 */
#include "q/QButton.h"

#include "display/ThreeSliceImage.h"

QButton::QButton(float width, zem::Texture::Ptr defaultSkin, zem::Texture::Ptr downSkin, zem::Texture::Ptr hoverSkin,
                 float region, bool wrap, bool setWidthFlag) {
    setIsHtml(true);
    setWordWrap(wrap);
    const bool anySkin = defaultSkin || downSkin || hoverSkin;
    if (defaultSkin) setDefaultSkin(zem::ThreeSliceImage::create(defaultSkin, region));
    if (downSkin) setDownSkin(zem::ThreeSliceImage::create(downSkin, region));
    if (hoverSkin) setHoverSkin(zem::ThreeSliceImage::create(hoverSkin, region));
    setTouchable(anySkin);
    setUseHandCursor(anySkin);
    if (setWidthFlag) {
        // A zero width falls back to the default skin's; if that is missing too, no size is set.
        const float w = width != 0 ? width : (defaultSkin ? defaultSkin->width() : 0);
        const float h = defaultSkin ? defaultSkin->height() : buttonHeight();
        if (w > 0) setSize(w, h);
    }
    validate();
}
