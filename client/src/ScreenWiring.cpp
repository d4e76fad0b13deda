#include "ScreenWiring.h"

#include "Settings.h"
#include "q/Q.h"
#include "q/QPopupManager.h"
#include "q/QScene.h"
#include "scenes/EntryScenes.h"
#include "scenes/Game.h"
#include "scenes/game/Cell.h"
#include "scenes/game/extras/VictoryStars.h"
#include "scenes/gui/TopBar.h"
#include "scenes/popups/Bank.h"
#include "scenes/popups/Popups.h"
#include "scenes/popups/Report.h"
#include "scenes/popups/Shop.h"
#include "scenes/popups/popuptype1/PopupType1.h"

namespace {
void wireTable() {
    Game::hooks.createTopBar = [](Game& game) { TopBar::onCreate(game); };
    // A tap on an occupied seat opens that player's profile on its statistics.
    // The bank when the chips do not cover a seat.
    Game::hooks.bank = [](Game&) { Popups::showBank(0); };
    // Profiles, gifts, the bank and the bug report from the table's side features.
    Game::hooks.sidePopups = [](Game& game, TableHooks& h) {
        std::weak_ptr<QScene> table = std::static_pointer_cast<QScene>(game.shared_from_this());
        h.openProfile = [](const std::shared_ptr<Player>& record, int32_t tab) { Popups::showProfile(record, tab); };
        h.openShop = [table](const std::shared_ptr<Player>& record) { Popups::showShop(record, table.lock()); };
        // The free-bonus button hears when the bank closes.
        h.openBank = [](int32_t tab, std::function<void()> onClose) {
            auto bank = std::make_shared<Bank>(tab);
            bank->onClose = std::move(onClose);
            Settings::showPopup(bank);
        };
        h.removeProfileBlocker = [] { PopupType1::removeBlocker(); };
        h.openReport = [](const zem::Bitmap& shot) {
            QPopupManager::showPopup(std::make_shared<Report>(shot), 0.25);
        };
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

void ScreenWiring::registerScenes() {
    Game::registerScene();
    registerEntryScenes();
}

void ScreenWiring::install() {
    wireTable();
}
