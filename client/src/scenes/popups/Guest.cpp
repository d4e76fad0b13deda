/*
 * Builds the invitation on the shared notice popup and adds a badge with the Facebook bonus to its
 * button. A press stores the wanted sign-in in Settings, signs out and then closes the popup.
 */
#include "scenes/popups/Guest.h"

#include "Screens.h"
#include "Settings.h"
#include "q/Q.h"
#include "scenes/popups/Popups.h"
#include "sfs/CUtils.h"

using K = PopupKit;

namespace {
QButton::Ptr facebookButton() {
    auto b = K::facebook("", 600);
    // The 90 units of left padding keep the label clear of the round icon, which starts at 18.
    b->setPaddings(K::u(90), K::u(20), 0, 0);
    auto round = K::image("icon-facebook-round-btn");
    round->setPosition(K::u(18), (b->buttonHeight() - round->height()) / 2);
    b->addChild(round);
    return b;
}
}  // namespace

Guest::Guest()
    : PopupType2(Q::getTexture("badge-upgade"), noticeTexts("GUEST_TITLE", Settings::FIRST_TIME_BONUS).first, "",
                 noticeTexts("GUEST_TITLE", Settings::FIRST_TIME_BONUS).second, facebookButton(),
                 Q::text("GUEST_BUTTON1"), 550) {
    // Smaller than the title and subtitle texts, still readable on the smallest stage.
    contentLabel->setTextFormat(
        K::format(Settings::FONT_LIGHT, Settings::FONT_SIZE4, K::kCream, zem::TextAlign::Justify));
    badge = K::label("+" + Settings::CURRENCY + CUtils::convertNumberToCommaNumber(Settings::FIRST_TIME_BONUS_FACEBOOK),
                     Settings::FONT_BOLD, Settings::FONT_SIZE4a, 0x3A2A00);
    // Being 24 units wider and shifted 12 to the left, the plate shows 12 units on both sides of
    // the text.
    auto shape = zem::Quad::create(badge->width() + K::u(24), badge->height() + K::u(6), 0xF6C744);
    shape->setPosition(-K::u(12), -K::u(3));
    badge->addChildAt(shape, 0);
    badge->setPosition(actionButton->x() + actionButton->buttonWidth() - badge->width() - K::u(20),
                       actionButton->y() - badge->height() / 2);
    addChild(badge);
}

void Guest::onActionButton() {
    // Set before the sign-out, so that it is in place when the next session begins.
    Settings::AUTO_STATE = "facebook";
    screens().sendFbEvent("GUEST_POPUP_FACEBOOK_LOGIN");
    screens().finalDoLogOut();
    dispose();
}
