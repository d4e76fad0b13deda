#pragma once
#include <functional>
#include <memory>
#include <string>

#include "social/ErrorBehaviour.h"

class QPopup;
class QScene;
struct Player;

// How the rest of the client opens the popups, and the few services they reach.
//
// The show functions build a popup and show it through Settings::showPopup:
//   showBank(tab)            tab 0 chips, 1 Zem
//   buyExternal(offerId)     a bank built, closed at once, and that offer bought
//   showShop(player, game, tab)
//   showProfile(player, tab) tab 0 statistics, 1 achievements, 2 items
//   showLeaderboard(), showSettings(), showFirstTime(), showFreeBonus(), showGuest()
//   showError(text, behaviour, id), showReport(screenshot PNG owner: the table)
// show(name) opens the argument-free ones by class name ("Top", "SettingsInfo", "Bank", ...).
class Popups {
public:
    static void showBank(int tab = 0);
    static void buyExternal(const std::string& offerId);
    static void showShop(std::shared_ptr<Player> player = nullptr, std::shared_ptr<QScene> game = nullptr, int tab = 0);
    static void showProfile(std::shared_ptr<Player> player = nullptr, int tab = 0);
    static void showLeaderboard();
    static void showSettings();
    static void showFirstTime();
    static void showFreeBonus();
    static void showGuest();
    static void showError(const std::string& text, ErrorBehaviour behaviour = ErrorBehaviour::Close,
                          const std::string& id = "");
    // By class name; false for a name it does not know.
    static bool show(const std::string& name);
};
