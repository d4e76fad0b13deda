#pragma once
#include <functional>
#include <memory>
#include <string>

class QScene;
struct Player;
struct SfsLobbyJoinGame;

// The places where Core and Settings reach screens, popups and services that are built on top
// of them: the error and guest popups, the top bar, the shop, bank and profile popups, the
// account service and the table's seating. Each starts as a logged no-op and is replaced by
// the piece that provides it; reset() puts the logged defaults back (tests).
struct AppHooks {
    // The error popup: its text, its closing behaviour ("welcome", "welcome_simple") and the id.
    static std::function<void(const std::string& text, const std::string& behaviour, const std::string& id)>
        showNormalError;
    // The popup that asks a guest to sign up.
    static std::function<void()> showGuestPopup;
    // Close the popup if it is open.
    static std::function<void()> closeShop, closeBank, closeProfile;
    // Top bar: the balances' texts, the animated counters, the level texts and the level bar.
    // Each does nothing while the top bar's part does not exist.
    static std::function<void()> refreshBalances, animateTotalFunds, animateZem, refreshLevel;
    static std::function<void(double progress)> setLevelBar;
    // Account service: full logout, start, saved login, registration box, Facebook login.
    static std::function<void()> finalDoLogOut, startAccountService, doAutoLogin, openRegistration, facebookLogin;
    // The table scene just shown for a join reply: subscribe it and seat everybody.
    static std::function<void(QScene& game, const SfsLobbyJoinGame& join)> joinTable;
    // Registers the real screens with the framework; runs after the stand-ins are registered,
    // so a screen registered here replaces the stand-in of its name.
    static std::function<void()> registerScenes;

    static void reset();
};
