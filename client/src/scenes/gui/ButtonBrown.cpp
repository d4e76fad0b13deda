/*
 * Builds a button 300 design units wide whose type picks the font; any value other than 1 or 2
 * gives extra bold.
 */
#include "scenes/gui/ButtonBrown.h"

#include "Settings.h"
#include "q/Q.h"
#include "scenes/gui/TextFormats.h"

ButtonBrown::ButtonBrown(int type)
    : QButton(static_cast<float>(300 * Q::assetsScaleFactor), Q::getTexture("button-big-login")) {
    const char* font = type == 1 ? Settings::FONT_LIGHT : (type == 2 ? Settings::FONT_BOLD : Settings::FONT_EXTRA_BOLD);
    setTextFormat(makeFormat(font, Settings::FONT_SIZE3, 0xFFFFFF, true, zem::TextAlign::Center));
}
