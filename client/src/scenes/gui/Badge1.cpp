/*
 * Builds a label with centred text and, if the texture gave an icon, moves that icon to the back
 * and takes its size.
 */
#include "scenes/gui/Badge1.h"

#include "Settings.h"
#include "q/Q.h"

Badge1::Badge1(const std::string& text) : QLabel(Settings::FONT_BOLD, 13, 0x000000, text, Q::getTexture("label-btn")) {
    if (icon) {
        setChildIndex(icon.get(), 0);  // the shape under the text
        setSize(icon->width(), icon->height());
    }
    setAlign("center");
    auto f = textFormat();
    f.verticalAlign = zem::VerticalAlign::Center;
    setTextFormat(f);
    setTouchable(false);
}
