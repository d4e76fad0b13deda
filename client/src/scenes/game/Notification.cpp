/*
 * Lays out the notice bar's icon and rich-text line, and refits the line to the button's current
 * width each time a text is set.
 */
#include "scenes/game/Notification.h"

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
    // The line starts at u(180), so width minus u(200) leaves u(20) free at the right; a bar of
    // u(200) or less falls back to u(600).
    line->setSize(buttonWidth() > u(200) ? buttonWidth() - u(200) : u(600), buttonHeight());
}
