#include "AppScreens.h"

#include "AppWiring.h"
#include "ScreenWiring.h"
#include "q/Q.h"
#include "q/QPopup.h"
#include "scenes/Game.h"
#include "scenes/Login.h"
#include "scenes/gui/TopBar.h"
#include "scenes/popups/Bank.h"
#include "scenes/popups/Popups.h"
#include "scenes/popups/Shop.h"
#include "scenes/popups/popuptype1/PopupType1.h"
#include "social/Fbsocial.h"

void AppScreens::registerScenes() {
    ScreenWiring::registerScenes();
    ScreenWiring::install();
}

void AppScreens::showNormalError(const std::string& text, const std::string& behaviour, const std::string& id) {
    Popups::showError(text, behaviour, id);
}

void AppScreens::showGuestPopup() { Popups::showGuest(); }
void AppScreens::closeShop() { QPopup::forceClose<Shop>(); }
void AppScreens::closeBank() { QPopup::forceClose<Bank>(); }
void AppScreens::closeProfile() { QPopup::forceClose<PopupType1>(); }

void AppScreens::refreshBalances() { TopBar::refreshBalances(); }
void AppScreens::animateTotalFunds() { TopBar::animateTotalFunds(); }
void AppScreens::animateZem() { TopBar::animateZem(); }
void AppScreens::refreshLevel() { TopBar::refreshLevel(); }
void AppScreens::setLevelBar(double progress) { TopBar::setLevelBar(progress); }

void AppScreens::startAccountService() { AppWiring::startAccountService(); }
void AppScreens::doAutoLogin() { Fbsocial::doAutoLogin(); }

void AppScreens::openRegistration() {
    if (auto login = std::dynamic_pointer_cast<Login>(Q::scene("Login"))) login->showRegister();
}

void AppScreens::facebookLogin() { Fbsocial::doLoginFacebook(); }
void AppScreens::finalDoLogOut() { Fbsocial::finalDoLogOut(); }

void AppScreens::joinTable(QScene& scene, const SfsLobbyJoinGame& join) {
    if (auto* game = dynamic_cast<Game*>(&scene)) {
        game->createEvents();
        game->joinTable(join);
    }
}
