/*
 * Sets up a button 250 design units wide, with bold white text scaled by the same factor.
 */
#include "scenes/gui/ButtonBlue.h"

#include "Settings.h"
#include "q/Q.h"
#include "scenes/gui/TextFormats.h"

ButtonBlue::ButtonBlue()
    : QButton(static_cast<float>(250 * Q::assetsScaleFactor), Q::getTexture("button-small-facebook")) {
    setTextFormat(makeFormat(Settings::FONT_BOLD, 30 * Q::assetsScaleFactor, 0xFFFFFF, true, zem::TextAlign::Center));
}
