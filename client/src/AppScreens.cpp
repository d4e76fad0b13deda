/*
 * Gives the client one set of static calls for opening and closing popups, updating the top bar,
 * logging in and out and working on the table, and passes them to the classes that do the work. It
 * keeps no state of its own: scenes, the device and the application are looked up when a call
 * comes in. Calls that need a certain kind of scene test its type first and do nothing, or return
 * an empty list, when it is another. Popups built here get their settings before they are shown,
 * except for the replay in showHandHistory.
 */
#include "AppScreens.h"

#include "AppWiring.h"
#include "ClientScenes.h"
#include "Settings.h"
#include "android_ios/ActionMap.h"
#include "device/Device.h"
#include "history/HandHistory.h"
#include "q/Q.h"
#include "q/QPopup.h"
#include "display/Application.h"
#include "q/QPopupManager.h"
#include "scenes/Game.h"
#include "scenes/game/Cell.h"
#include "scenes/game/extras/VictoryStars.h"
#include "scenes/Login.h"
#include "scenes/gui/TopBar.h"
#include "scenes/history/HandHistoryPopup.h"
#include "scenes/popups/Bank.h"
#include "scenes/popups/Popups.h"
#include "scenes/popups/Report.h"
#include "scenes/popups/Shop.h"
#include "scenes/popups/popuptype1/PopupType1.h"
#include "social/Fbsocial.h"

namespace {
// The table, while one is open (the shop sells gifts for its players from there).
std::shared_ptr<QScene> openTable() {
    // The lookup by name can still give a scene that has been disposed, so that case is turned
    // into null and callers have one condition to test.
    auto game = Q::scene("Game");
    return game && !game->disposed() ? game : nullptr;
}
}  // namespace

void AppScreens::registerScenes() { ClientScenes::registerAll(); }

void AppScreens::showNormalError(const std::string& text, ErrorBehaviour behaviour, const std::string& id) {
    Popups::showError(text, behaviour, id);
}

void AppScreens::showGuestPopup() { Popups::showGuest(); }
// These three pick the popup by its class, so the template argument must stay the class that the
// matching show call opens.
void AppScreens::closeShop() { QPopup::forceClose<Shop>(); }
void AppScreens::closeBank() { QPopup::forceClose<Bank>(); }
void AppScreens::closeProfile() { QPopup::forceClose<PopupType1>(); }

void AppScreens::refreshBalances() { TopBar::refreshBalances(); }
void AppScreens::animateTotalFunds() { TopBar::animateTotalFunds(); }
void AppScreens::animateZem() { TopBar::animateZem(); }
void AppScreens::refreshLevel() { TopBar::refreshLevel(); }
void AppScreens::setLevelBar(double progress) { TopBar::setLevelBar(progress); }

void AppScreens::showBank(int tab) { Popups::showBank(tab); }
void AppScreens::buyExternal(const std::string& packageId) { Popups::buyExternal(packageId); }
// No player is given here, only the open table or null, and the table is looked up anew on each
// call. showShopFor is the variant where the caller names both.
void AppScreens::showShop(int category) { Popups::showShop(nullptr, openTable(), category); }
// The null stands for no particular player; showPlayerProfile passes one through the same
// function.
void AppScreens::showProfile(int tab) { Popups::showProfile(nullptr, tab); }
void AppScreens::showLeaderboard() { Popups::showLeaderboard(); }
void AppScreens::showSettings() { Popups::showSettings(); }
void AppScreens::showFirstTime() { Popups::showFirstTime(); }
// The popup reads the offered chips itself.
void AppScreens::showFreeBonus(double) { Popups::showFreeBonus(); }
void AppScreens::showHandHistory(bool lastHand) {
    auto popup = std::make_shared<HandHistoryPopup>(HandHistory::hands());
    Settings::showPopup(popup);
    // The popup is shown before the replay starts on it. Without the empty test, size() - 1 would
    // not be a valid index when no hand has been played; with 5 hands it is 4, the last one.
    if (lastHand && !popup->hands.empty()) popup->replay(popup->hands.size() - 1);
}

void AppScreens::startAccountService() { AppWiring::startAccountService(); }
void AppScreens::applyServiceConfig() { AppWiring::applyServiceConfig(); }
void AppScreens::doAutoLogin() { Fbsocial::doAutoLogin(); }

void AppScreens::openRegistration() {
    // The cast yields null both when there is no scene of that name and when it is not a Login,
    // and the request is then dropped.
    if (auto login = std::dynamic_pointer_cast<Login>(Q::scene("Login"))) login->showRegister();
}

void AppScreens::facebookLogin() { Fbsocial::doLoginFacebook(); }
void AppScreens::finalDoLogOut() { Fbsocial::finalDoLogOut(); }
void AppScreens::normalLogout() { Fbsocial::normalLogout(); }

void AppScreens::doLogin(const zem::FieldList& fields) { Fbsocial::doLogin(fields); }
void AppScreens::doRegister(const zem::FieldList& fields) { Fbsocial::doRegister(fields); }
void AppScreens::doForgotPassword(const zem::FieldList& fields) { Fbsocial::doForgotPassword(fields); }
bool AppScreens::loggedInWithFacebook() { return Fbsocial::loginWithFacebook; }

// Only the caption (the picture's address) is read by the invite dialog.
void AppScreens::inviteFriends(const std::string& picture) {
    Fbsocial::doFacebookInviteFriends("1", "2", picture, "4", "5", "6");
}

void AppScreens::sendFbEvent(const std::string& name) { ActionMap::sendFbEvent(name); }

void AppScreens::openUrl(const std::string& url, const std::string& window) {
    // The device pointer is tested first, since it may be null. An address that isWebAddress
    // refuses never reaches the device and leaves only a log line.
    if (Settings::device && zem::Device::isWebAddress(url)) Settings::device->openUrl(url, window);
    else Q::log("[entry] not a web address, not opened: " + url);
}

void AppScreens::joinTable(QScene& scene, const SfsLobbyJoinGame& join) {
    // The order matters: createEvents comes before joinTable, so the scene is set up for events by
    // the time the join reply is applied to it.
    if (auto* game = dynamic_cast<Game*>(&scene)) {
        game->createEvents();
        game->joinTable(join);
    }
}

// Cells without a player, or whose player has sit unset, are left out, and the rest keep the order
// of the cells. A position in the result is therefore not a seat number: players in cells 0, 2 and
// 5 come back at 0, 1 and 2.
std::vector<std::shared_ptr<Player>> AppScreens::tablePlayers(QScene& scene) {
    std::vector<std::shared_ptr<Player>> seated;
    if (auto* game = dynamic_cast<Game*>(&scene))
        for (const auto& cell : game->cells)
            if (cell->player && cell->player->sit) seated.push_back(cell->player);
    return seated;
}

void AppScreens::showTableTopBar(QScene& table) { TopBar::onCreate(table); }

void AppScreens::showPlayerProfile(const std::shared_ptr<Player>& player, int tab) { Popups::showProfile(player, tab); }

void AppScreens::showShopFor(const std::shared_ptr<Player>& player, const std::shared_ptr<QScene>& table) {
    Popups::showShop(player, table);
}

void AppScreens::showBankThen(int tab, std::function<void()> onClose) {
    auto bank = std::make_shared<Bank>(tab);
    // The callback is attached before the popup is shown, so it is already in place however soon
    // the bank closes. The std::move hands over whatever the caller captured in it.
    bank->onClose = std::move(onClose);
    Settings::showPopup(bank);
}

// The picture comes from the caller, so it has to be taken before this call if the report itself
// is not to appear in it.
void AppScreens::showReport(const zem::Bitmap& shot) { QPopupManager::showPopup(std::make_shared<Report>(shot), 0.25); }

void AppScreens::removeProfileBlocker() { PopupType1::removeBlocker(); }

// The burst of the previous win makes way.
void AppScreens::celebrateWin(Cell& cell) {
    // The name is the only link to the earlier burst, as no pointer to it is kept. Removing it
    // first leaves at most one burst on a cell when wins follow quickly.
    if (auto old = cell.getChildByName("victoryStars")) cell.removeChild(old.get(), true);
    auto stars = VictoryStars::create();
    // Must match the name looked up above, or old bursts would pile up on the cell.
    stars->setName("victoryStars");
    // The burst lies over the seat, so it must not take the touches meant for what is below it.
    stars->setTouchable(false);
    // The position is in the cell's own space: a seat of 120 by 90 puts the burst at 60, 45.
    stars->setPosition(cell.seatWidth() / 2, cell.seatHeight() / 2);
    cell.addChild(stars);
}

void AppScreens::flashWindow() {
    // Without a running application there is no window to flash, and the call does nothing.
    if (auto* app = Q::application()) app->flashWindow();
}
