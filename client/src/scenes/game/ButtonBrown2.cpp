/*
 * Dresses a QButton with two skins and a centred cream label, and adds a key hint once one is
 * asked for.
 */
#include "scenes/game/ButtonBrown2.h"

#include "scenes/game/TableKit.h"

using namespace table;

ButtonBrown2::ButtonBrown2(const std::string& text, const std::string& skin, const std::string& pressedSkin,
                           double fontSize)
    : QButton(0, tex(skin), tex(pressedSkin), tex(pressedSkin)) {
    zem::TextFormat f;
    f.font = "OpenSansBold";
    f.size = u(fontSize);
    f.color = kCream;
    f.align = zem::TextAlign::Center;
    f.verticalAlign = zem::VerticalAlign::Center;
    setTextFormat(f);
    setHorizontalAlign("center");
    setVerticalAlign("middle");
    setLabel(text);
    setUseHandCursor(true);
}

void ButtonBrown2::setKeyHint(const std::string& key) {
    // The hint is made on the first call and reused afterwards; until then keyHint is null.
    if (!keyHint) {
        keyHint = table::label(u(40), u(34), "OpenSansBold", 22, kCream);
        keyHint->setAlpha(0.6f);
        addChild(keyHint);
    }
    keyHint->setText(key);
    // The label is 40 units wide, so an offset of 44 leaves 4 units at the right, as at the top.
    keyHint->setPosition(buttonWidth() - u(44), u(4));
}
