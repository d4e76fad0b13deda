/*
 * Turns a button without skins into a left-aligned, underlined text link, 350 units wide until
 * Box::_onSetText() sizes it to the room in its form.
 */
#include "scenes/login/ActionLink.h"

#include "Settings.h"
#include "q/Q.h"
#include "scenes/gui/TextFormats.h"

ActionLink::ActionLink()
    : QButton(static_cast<float>(350 * Q::assetsScaleFactor), nullptr, nullptr, nullptr, 0.3f, false) {
    auto f = makeFormat(Settings::FONT_LIGHT, Settings::FONT_SIZE4, 0xD9D4CC, false);
    f.underline = true;
    setTextFormat(f);
    setAlign("left");
    setSize(static_cast<float>(350 * Q::assetsScaleFactor), static_cast<float>(Settings::FONT_SIZE4 * 1.6));
    setTouchable(true);
    setUseHandCursor(true);
}
