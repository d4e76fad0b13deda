/*
 * Builds a button with bold white text whose height is set to 60 design units whatever its width;
 * a nonzero width is used unscaled.
 */
#include "scenes/gui/ButtonSmallRed.h"

#include "Settings.h"
#include "display/ThreeSliceImage.h"
#include "q/Q.h"
#include "scenes/gui/TextFormats.h"

ButtonSmallRed::ButtonSmallRed(float width, double size)
    : QButton(width != 0 ? width : static_cast<float>(60 * Q::assetsScaleFactor), Q::getTexture("list-lobby-hover"),
              Q::getTexture("list-lobby-hover"), Q::getTexture("list-lobby")) {
    // The disabled skin is set only if the texture was found.
    if (auto t = Q::getTexture("list-lobby")) setDisabledSkin(zem::ThreeSliceImage::create(t, 0.3f));
    setSize(buttonWidth(), static_cast<float>(60 * Q::assetsScaleFactor));
    const double s = size == -1 ? Settings::FONT_SIZE1 : size;
    setTextFormat(makeFormat(Settings::FONT_BOLD, s, 0xFFFFFF, true, zem::TextAlign::Center));
    validate();
}
