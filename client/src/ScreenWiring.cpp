#include "ScreenWiring.h"

#include "Settings.h"
#include "q/Q.h"
#include "q/QScene.h"
#include "scenes/Game.h"
#include "scenes/game/Cell.h"
#include "scenes/game/extras/VictoryStars.h"
#include "scenes/gui/EntryHooks.h"
#include "scenes/gui/TopBar.h"
#include "scenes/popups/Popups.h"
#include "scenes/popups/Shop.h"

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
    // A tap on an occupied seat opens that player's profile on its statistics.
    // Robots have no profile; guests are offered a sign-in instead.
    Game::hooks.seatTapped = [](Game&, Cell& cell) {
        if (!cell.player || cell.player->robot || Settings::checkGuest()) return;
        Popups::showProfile(cell.player, 0);
    };
    // The stars over a winning seat; the burst of the previous win makes way.
    Cell::victoryBurst = [](Cell& cell) {
        if (auto old = cell.getChildByName("victoryStars")) cell.removeChild(old.get(), true);
        auto stars = VictoryStars::create();
        stars->setName("victoryStars");
        stars->setTouchable(false);
        stars->setPosition(cell.seatWidth() / 2, cell.seatHeight() / 2);
        cell.addChild(stars);
    };
    // The shop sells gifts for everybody seated at the table it was opened from.
    Shop::tablePlayers = [](QScene& scene) {
        std::vector<std::shared_ptr<Player>> seated;
        if (auto* game = dynamic_cast<Game*>(&scene))
            for (const auto& cell : game->cells)
                if (cell->player && cell->player->sit) seated.push_back(cell->player);
        return seated;
    };
}
}  // namespace

void ScreenWiring::install() {
    wirePopups();
    wireTable();
}
