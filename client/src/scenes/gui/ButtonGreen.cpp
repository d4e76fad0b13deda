/*
 * Builds a button 350 design units wide; type 1 gets the light face and every other value the bold
 * one.
 */
#include "scenes/gui/ButtonGreen.h"

#include "Settings.h"
#include "q/Q.h"
#include "scenes/gui/TextFormats.h"

ButtonGreen::ButtonGreen(int type)
    : QButton(static_cast<float>(350 * Q::assetsScaleFactor), Q::getTexture("button-big-register")) {
    const char* font = type == 1 ? Settings::FONT_LIGHT : Settings::FONT_BOLD;
    setTextFormat(makeFormat(font, Settings::FONT_SIZE3, 0xFFFFFF, true, zem::TextAlign::Center));
}
