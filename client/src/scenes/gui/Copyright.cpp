/*
 * Sets the sign and the line as two labels side by side: the sign's box is 30 units wide and the
 * text starts at 35, leaving a gap of 5, all scaled to the art set.
 */
#include "scenes/gui/Copyright.h"

#include "Settings.h"
#include "q/Q.h"

Copyright::Copyright() {
    const double f = Q::assetsScaleFactor;
    const float size = static_cast<float>(26 * f);
    sign = std::make_shared<QLabel>(Settings::FONT_BOLD, size, 0xFFFFFF);
    sign->setSize(static_cast<float>(30 * f), 0);
    text = std::make_shared<QLabel>(Settings::FONT_BOLD, size, 0xFFFFFF);
    text->setSize(static_cast<float>(270 * f), 0);
    text->setX(static_cast<float>(35 * f));
    addChild(sign);
    addChild(text);
    setTouchable(false);
    onSetText();
}

void Copyright::onSetText() {
    sign->setText("\xC2\xA9");
    text->setText("Zem Games 2026");
}
