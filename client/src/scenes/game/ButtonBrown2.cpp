/*
 * Styles a skinned button and keeps its label within the width left by the paddings and key hint.
 * Changes to the label or the hint's visibility end in fitLabel(), which starts again from the
 * base size, so a shrunken label can grow back.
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
    // Must be set before setFittedLabel() below, whose fitting starts from this size.
    baseSize_ = f.size;
    setTextFormat(f);
    setHorizontalAlign("center");
    setVerticalAlign("middle");
    setUseHandCursor(true);
    setFittedLabel(text);
}

void ButtonBrown2::setFittedLabel(const std::string& text) {
    setLabel(text);
    fitLabel();
}

void ButtonBrown2::fitLabel() {
    setWordWrap(false);
    auto f = textFormat();
    f.size = baseSize_;
    setTextFormat(f);
    // A centred label keeps clear of the hint's corner on both sides.
    const float margin = keyHint && keyHint->visible() ? u(44) : u(8);
    const float room = buttonWidth() - paddingLeft() - paddingRight() - 2 * margin;
    // Measured at full size on one line, which is why wrapping and size are reset first.
    const float wide = labelField()->textBounds().width;
    if (room <= 0 || wide <= room) return;
    // With a base of 46 and room for 200, a text 250 wide gets 36.8; one 400 wide stops at the
    // floor, 32.2.
    f.size = std::max(baseSize_ * 0.7f, baseSize_ * room / wide);
    setTextFormat(f);
}

void ButtonBrown2::hideKeyHint() {
    if (!keyHint || !keyHint->visible()) return;
    keyHint->setVisible(false);
    fitLabel();
}

void ButtonBrown2::setKeyHint(const std::string& key) {
    if (!keyHint) {
        keyHint = table::label(u(40), u(34), "OpenSansBold", 22, kCream);
        keyHint->setAlpha(0.6f);
        addChild(keyHint);
    }
    keyHint->setText(key);
    keyHint->setVisible(true);
    keyHint->setPosition(buttonWidth() - u(44), u(4));
    // Comes after the hint is visible, since that widens the margin on both sides from 8 to 44
    // units.
    fitLabel();
}
