/*
 * Lays out an icon and a rich-text line on a notice bar and shrinks the text until it fits.
 * setFitted() tries sizes by asking its callback for new markup, and each try goes through
 * setText(), so text() returns the last one tried.
 */
#include "scenes/game/Notification.h"

#include <algorithm>

#include "scenes/game/TableKit.h"

using namespace table;

Notification::Notification() : QButton(0, tex("notice-bar-bg")) {
    setTouchable(false);
    icon = image("icon-luck");
    icon->setTouchable(false);
    icon->setPosition(u(75), -u(15));
    addChild(icon);
    line = table::label(u(1200), buttonHeight(), "OpenSans", 38, 0xFFFFFF, zem::TextAlign::Left);
    line->setIsHtml(true);
    line->setPosition(u(180), 0);
    addChild(line);
}

void Notification::setText(const std::string& markup) {
    text_ = markup;
    line->setText(markup);
    line->setSize(buttonWidth() > u(200) ? buttonWidth() - u(200) : u(600), buttonHeight());
}

void Notification::setFitted(const std::function<std::string(int)>& markupAt) {
    // Wrapping is off while the single line is measured, so its full width shows.
    line->setWordWrap(false);
    setText(markupAt(100));
    const float room = line->width() - 2;
    auto fits = [&] {
        const auto b = line->textBounds();
        return b.width <= room && b.height <= line->height();
    };
    if (room <= 0 || fits()) return;
    // One line, smaller, down to three quarters of the size.
    const auto first = line->textBounds();
    const int oneLine = static_cast<int>(100 * std::min(room / first.width, line->height() / first.height));
    if (oneLine >= 75) {
        setText(markupAt(oneLine));
        if (fits()) return;
    }
    // Two lines in the bar's height, from three quarters of the size down to half of it.
    line->setWordWrap(true);
    // If even 50 percent does not fit, that last try stays.
    for (int percent = 75; percent >= 50; percent -= 5) {
        setText(markupAt(percent));
        if (fits()) return;
    }
}
