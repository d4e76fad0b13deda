/*
 * Fills the notice with texts made from the amount that checkFreeBonus returns; its button closes
 * the notice first and then opens the bank.
 */
#include "scenes/popups/FreeBonus.h"

#include "Settings.h"
#include "q/Q.h"
#include "scenes/popups/Bank.h"

FreeBonus::FreeBonus()
    : PopupType2(Q::getTexture("badge-free-bonus"), noticeTexts("FREEBONUS_TITLE", Settings::checkFreeBonus()).first,
                 noticeTexts("FREEBONUS_TITLE", Settings::checkFreeBonus()).second, "", PopupKit::daily("", 500),
                 Q::text("FREEBONUS_BUTTON"), 400) {}

void FreeBonus::onActionButton() {
    dispose();
    Settings::showPopup(std::make_shared<Bank>(0));
}
