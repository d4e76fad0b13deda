/*
 * Creates the popups and hands them to Settings::showPopup, so that callers need none of the popup
 * classes. show() maps a name to one of these functions and relies on their default arguments.
 * buyExternal differs: it uses a bank only for its purchase call and does not pass it to
 * showPopup.
 */
#include "scenes/popups/Popups.h"

#include "Settings.h"
#include "q/QPopup.h"
#include "scenes/popups/Bank.h"
#include "scenes/popups/FirstTime.h"
#include "scenes/popups/FreeBonus.h"
#include "scenes/popups/Guest.h"
#include "scenes/popups/NormalError.h"
#include "scenes/popups/SettingsInfo.h"
#include "scenes/popups/Shop.h"
#include "scenes/popups/Top.h"
#include "scenes/popups/popuptype1/PopupType1.h"

void Popups::showBank(int tab) { Settings::showPopup(std::make_shared<Bank>(tab)); }

void Popups::buyExternal(const std::string& offerId) {
    auto bank = std::make_shared<Bank>(0);
    bank->buyExternal(offerId);
    // The purchase call may already have disposed the bank, hence the check before closing it.
    if (!bank->disposed()) bank->dispose();
}

void Popups::showShop(std::shared_ptr<Player> player, std::shared_ptr<QScene> game, int tab) {
    // A null player stands for the session's own, Settings::me; showProfile does the same.
    Settings::showPopup(std::make_shared<Shop>(player ? player : Settings::me, std::move(game), tab));
}

void Popups::showProfile(std::shared_ptr<Player> player, int tab) {
    Settings::showPopup(std::make_shared<PopupType1>(player ? player : Settings::me, tab));
}

void Popups::showLeaderboard() { Settings::showPopup(std::make_shared<Top>()); }
void Popups::showSettings() { Settings::showPopup(std::make_shared<SettingsInfo>()); }
void Popups::showFirstTime() { Settings::showPopup(std::make_shared<FirstTime>()); }
void Popups::showFreeBonus() { Settings::showPopup(std::make_shared<FreeBonus>()); }
void Popups::showGuest() { Settings::showPopup(std::make_shared<Guest>()); }

void Popups::showError(const std::string& text, ErrorBehaviour behaviour, const std::string& id) {
    // Each call builds a new popup; repeats with the same id are not merged here.
    Settings::showPopup(std::make_shared<NormalError>(text, behaviour, id));
}

bool Popups::show(const std::string& name) {
    // Names must match exactly, including case: "Top" opens the leaderboard, while "top" opens
    // nothing and returns false.
    if (name == "Bank") showBank(0);
    else if (name == "Shop") showShop();
    else if (name == "PopupType1") showProfile();
    else if (name == "Top") showLeaderboard();
    else if (name == "SettingsInfo") showSettings();
    else if (name == "FirstTime") showFirstTime();
    else if (name == "FreeBonus") showFreeBonus();
    else if (name == "Guest") showGuest();
    else return false;
    return true;
}
