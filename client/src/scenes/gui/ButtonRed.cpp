/*
 * Builds a button with bold white text in the caller's width, which is passed on without scaling
 * by assetsScaleFactor.
 */
#include "scenes/gui/ButtonRed.h"

#include "Settings.h"
#include "q/Q.h"
#include "scenes/gui/TextFormats.h"

ButtonRed::ButtonRed(float width)
    : QButton(width, Q::getTexture("button-play"), Q::getTexture("button-play-pressed"),
              Q::getTexture("button-play-pressed")) {
    setTextFormat(makeFormat(Settings::FONT_BOLD, Settings::FONT_SIZE01, 0xFFFFFF, true, zem::TextAlign::Center));
}
