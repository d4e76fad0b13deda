/*
 * A Facebook-skinned button whose default width follows the art scale (335 at a factor of 0.5),
 * while a nonzero width is used unscaled.
 */
#include "scenes/gui/ButtonFacebook.h"

#include "Settings.h"
#include "q/Q.h"
#include "scenes/gui/TextFormats.h"

ButtonFacebook::ButtonFacebook(float width)
    : QButton(width != 0 ? width : static_cast<float>(670 * Q::assetsScaleFactor),
              Q::getTexture("button-big-facebook")) {
    setTextFormat(makeFormat(Settings::FONT_BOLD, Settings::FONT_SIZE3, 0xFFFFFF, true, zem::TextAlign::Center));
}
