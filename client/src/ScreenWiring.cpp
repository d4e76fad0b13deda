#include "ScreenWiring.h"

#include "q/Q.h"
#include "q/QScene.h"
#include "scenes/Game.h"
#include "scenes/gui/EntryHooks.h"
#include "scenes/gui/TopBar.h"
#include "scenes/popups/Popups.h"

namespace {
// The table, while one is open (the shop sells gifts for its players from there).
std::shared_ptr<QScene> openTable() {
    auto game = Q::scene("Game");
    return game && !game->disposed() ? game : nullptr;
}

void wirePopups() {
    Popups::install();
    EntryHooks::showBank = [](int tab) { Popups::showBank(tab); };
    EntryHooks::buyExternal = [](const std::string& id) { Popups::buyExternal(id); };
    EntryHooks::showShop = [](int category) { Popups::showShop(nullptr, openTable(), category); };
    EntryHooks::showProfile = [](int tab) { Popups::showProfile(nullptr, tab); };
    EntryHooks::showLeaderboard = [] { Popups::showLeaderboard(); };
    EntryHooks::showSettings = [] { Popups::showSettings(); };
    EntryHooks::showFirstTime = [] { Popups::showFirstTime(); };
    // The popup reads the offered chips itself.
    EntryHooks::showFreeBonus = [](double) { Popups::showFreeBonus(); };
}

void wireTable() {
    Game::hooks.createTopBar = [](Game& game) { TopBar::onCreate(game); };
}
}  // namespace

void ScreenWiring::install() {
    wirePopups();
    wireTable();
}
