// The table controls a game server may offer beyond the hand: the time bank.
#include <string>

#include "Settings.h"
#include "q/Q.h"
#include "scenes/Game.h"
#include "scenes/game/TableKit.h"
#include "sfs/records/SfsControls.h"

using namespace table;

void Game::buildControls() {
    controlsBar = std::make_shared<ControlsBar>();
    addChild(controlsBar);
}

void Game::layoutControls(float stageWidth, float footY) {
    controlsBar->setScale(static_cast<float>(Q::scaleFactor));
    if (!Settings::isMobile()) {
        // Above the bar's middle, on the floor below the table.
        controlsBar->setPosition(stageWidth / 2 - controlsBar->rowWidth() / 2, footY - controlsBar->rowHeight());
        return;
    }
    // Phones have no room below the table: the row takes the top of the gap between the second
    // slot and the chat button, above the notice bar.
    const auto& second = bottomPart->btnCall;
    const float left = second->x() + second->buttonWidth() * second->scaleX();
    const float right = bottomPart->btnChat->x();
    controlsBar->setPosition((left + right) / 2 - controlsBar->rowWidth() / 2, second->y());
}

void Game::refreshControls() {
    // The row shows the own reserve only while seated.
    const bool shown = controlsBar->bankSeconds >= 0 && localSeated();
    if (controlsBar->visible() != shown) controlsBar->setVisible(shown);
}

void Game::onTimeBank(const SfsTableTimeBank& m) {
    auto c = seat(m.seat);
    if (!c) return;
    const bool mine = localSeated() && c->player.get() == Settings::me.get();
    if (mine) controlsBar->showTimeBank(m.seconds, m.running);
    if (!m.running) return;
    // The turn's clock ran out: the seat's frame starts again for the reserve, and the seat
    // counts it down.
    if (animatedBorder->position == c->position) {
        animatedBorder->reset(m.seconds * 60);
        animatedBorder->setVisible(true);
    }
    tickTimeBank(m.seat, m.seconds, ++timeBankRun_);
}

void Game::tickTimeBank(int32_t number, int32_t left, int run) {
    auto c = seat(number);
    // The seat has acted (its frame moved on or went) or another reserve started.
    if (!c || run != timeBankRun_ || !animatedBorder->visible() || animatedBorder->position != c->position) return;
    // The seat's line is short: the seconds alone, in gold; the row above the bar names them.
    c->changeStatus(std::to_string(left) + "s", true);
    if (localSeated() && c->player.get() == Settings::me.get()) controlsBar->showTimeBank(left, true);
    if (left <= 0) return;
    later(1000, [number, left, run](Game& g) { g.tickTimeBank(number, left - 1, run); });
}
