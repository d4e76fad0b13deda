// The table's entry points: seats, gift slots, and the invite, free-bonus, bug-report and hand
// history buttons.
#include "Screens.h"
#include "Settings.h"
#include "q/Q.h"
#include "q/QServices.h"
#include "Player.h"
#include "scenes/gui/ExtrasKit.h"
#include "scenes/game/extras/TableSideFeatures.h"
#include "social/Fbsocial.h"

// Builds the table's side buttons and routes taps on them, on seats and on gift slots. Clicks go
// through `onClick`, which compares the target with the button members and runs the matching
// handler; profiles, shop, bank and bug report are opened through `hooks`. Robots' seats and guest
// sessions are turned away inside the handlers, so a tap can count as handled and still open
// nothing.
std::string TableSideFeatures::CONTENT_HOST;

std::string TableSideFeatures::invitePicture() {
    return (CONTENT_HOST.empty() ? Settings::CDN_URL : CONTENT_HOST) + "/kessmarlowv2/fbinvite_pic_poker.png";
}

// Safe to repeat: a button that exists is kept. Without a Facebook login `btnInvite` stays null,
// and `btnFreeBonus` stays null while no bonus is on offer.
void TableSideFeatures::createButtons() {
    if (Fbsocial::loginWithFacebook && !btnInvite) {
        btnInvite = std::make_shared<QButton>(float(extras::u(670)), Q::getTexture("button-big-facebook"));
        btnInvite->setTextFormat(extras::format(Settings::FONT_BOLD, 34, 0xFFFFFF, zem::TextAlign::Center));
        btnInvite->setLabel(Q::text("INVITE_FRIENDS"));
    }
    if (Settings::checkFreeBonus() != 0 && !btnFreeBonus) btnFreeBonus = extras::greenButton("Free Bonus");
    if (!btnBug) {
        btnBug = zem::Image::create(Q::getTexture("icon-bug"));
        btnBug->setUseHandCursor(true);
    }
    if (!btnHistory) {
        btnHistory = zem::Image::create(Q::getTexture("button-history"));
        btnHistory->setUseHandCursor(true);
    }
}

bool TableSideFeatures::onClick(const std::shared_ptr<zem::DisplayObject>& target) {
    // A null target must stop here, or it would equal a button that was not created and run its
    // handler.
    if (!target) return false;
    if (target == btnInvite) onInvite();
    else if (target == btnFreeBonus) onFreeBonus();
    else if (target == btnBug) onBug();
    else if (target == btnHistory) screens().showHandHistory(true);
    else return false;
    return true;
}

// Only a seat without a record returns false; robots and guests return true, so the caller does
// not take the tap for a sit-down.
bool TableSideFeatures::onSeatTap(int32_t seat) {
    auto rec = hooks.record(seat);
    if (!rec) return false;
    if (rec->robot) return true;
    if (Settings::checkGuest()) return true;
    hooks.openProfile(rec, 0);
    return true;
}

void TableSideFeatures::onGiftSlotTap(int32_t seat) {
    if (!hooks.shopEnabled()) return;
    auto rec = hooks.record(seat);
    if (!rec || rec->robot) return;
    if (Settings::checkGuest()) return;
    hooks.openShop(rec);
}

void TableSideFeatures::onInvite() {
    if (Settings::checkGuest()) return;
    Fbsocial::doFacebookInviteFriends("1", "2", invitePicture(), "4", "5", "6");
}

void TableSideFeatures::onFreeBonus() {
    hooks.openBank(0, [this] { onCloseBank(); });
}

void TableSideFeatures::onCloseBank() {
    // The offer may have changed while the bank was open, so it is checked again; a button never
    // created is not made here.
    if (btnFreeBonus) btnFreeBonus->setVisible(Settings::checkFreeBonus() != 0);
}

void TableSideFeatures::onBug() {
    if (!btnBug || Settings::checkGuest()) return;
    // Stays inactive until the delayed step has opened the report, so a second tap cannot start
    // another.
    extras::setActive(*btnBug, false);
    hooks.showWaiting();
    if (!QServices::timers) return;
    // The waiting screen goes for the picture and comes back until the report is built.
    bugTimer_ = QServices::timers->callLater(500, [this] {
        hooks.hideWaiting();
        zem::Bitmap shot = Settings::takeScreenshot();
        hooks.showWaiting();
        hooks.openReport(shot);
        extras::setActive(*btnBug, true);
    });
}
