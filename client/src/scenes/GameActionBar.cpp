// The local player's side of a turn: the action bar's message, pre-selections and taps.
#include <cmath>

#include "Settings.h"
#include "Screens.h"
#include "scenes/popups/Chat.h"
#include "scenes/popups/NormalError.h"
#include "q/QPopup.h"
#include "q/Q.h"
#include "scenes/Game.h"
#include "scenes/game/TableKit.h"
#include "sfs/records/SfsIngame.h"

using namespace table;

namespace {
// Converting a double outside the int32 range is undefined in C++, so NaN becomes 0 and larger or
// smaller values stop at the limits. Fractions are cut off: 1250.9 gives 1250.
int32_t chips(double v) {
    if (std::isnan(v)) return 0;
    if (v > 2147483647.0) return 2147483647;
    if (v < -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(v);
}
}  // namespace

// The bet limits are stored even when the local player is not active. On another player's turn the
// pre-selection buttons are shown instead of the action buttons.
void Game::onInGameGui(const SfsIngameDisplayGUI& m) {
    auto& b = *bottomPart;
    b.min_bet = chips(m.bet_min);
    b.max_bet = chips(m.bet_max);
    if (!localActive()) return;
    if (!m.my_turn) {
        b.showAuto();
        return;
    }
    if (ownCardsFlying_) {
        // The message is captured by value because it must outlast this event. It is handled again
        // from the start once the cards land, when ownCardsFlying_ is already false.
        whenOwnCardsLand([m](Game& g) { g.onInGameGui(m); });
        return;
    }
    ownTurnToken_ = TOKEN;
    clearActionBar();
    Settings::setVibrations();
    sound("rand_jucator");
    if (!Q::active()) screens().flashWindow();
    // The buttons must be set before resolveAuto, which decides by what is offered. The selection
    // is cleared afterwards, so it serves one turn.
    b.showButtons(m.gui_but_1, m.gui_but_2, m.gui_but_3, orZeroAmount(m.call_amount));
    if (!b.autoSelected.empty()) {
        const bool sent = resolveAuto();
        b.deselectAllAuto("");
        b.autoSelected.clear();
        for (auto* a : {b.btnFoldAuto.get(), b.btnCheckAuto.get(), b.btnCheckFoldAuto.get(), b.btnCallAnyAuto.get()})
            a->setTouchable(true);
        // The choice made ahead is the turn's action: its buttons go at once, as after a tap.
        if (sent) b.disableAll();
    }
}

double Game::orZeroAmount(double v) { return std::isnan(v) ? 0 : v; }

void Game::clearActionBar() {
    // Nothing covers the action bar on the own turn: the chat closes and comes back after the
    // action, so does the level-up popup, and every other popup but an error message closes.
    if (QPopup::checkPopup<Chat>() >= 0) {
        QPopup::forceClose<Chat>();
        Settings::reoppenedChat = true;
    }
    if (side) side->holdLevelUp(true);
    // The popups are gathered first and disposed of afterwards, so the open list is not being
    // walked while popups close.
    std::vector<std::shared_ptr<QPopup>> covering;
    for (auto* p : QPopup::opens)
        if (!dynamic_cast<NormalError*>(p)) covering.push_back(std::static_pointer_cast<QPopup>(p->shared_from_this()));
    for (auto& p : covering) p->dispose();
}

// Compares the seat's player with Settings::me by pointer, so actions of others stop here after
// releasing the level-up popup. Two missed turns become three when this one went unanswered, or
// zero when it was answered. Setting the token to -1 keeps a turn from being counted twice.
void Game::ownTurnOver(const SfsIngameAction& m) {
    if (side) side->holdLevelUp(false);
    auto c = seat(m.player_index);
    if (ownTurnToken_ < 0 || !c || !Settings::me || c->player.get() != Settings::me.get()) return;
    // The server acted for the player when the turn ran out unanswered.
    const bool answered = Settings::cClient && Settings::cClient->aux_answered_token == ownTurnToken_;
    missedTurns_ = answered ? 0 : missedTurns_ + 1;
    ownTurnToken_ = -1;
    if (Settings::cClient) Settings::cClient->aux_seat_change_asked = false;
}

void Game::whenOwnCardsLand(std::function<void(Game&)> fn) {
    if (ownCardsFlying_) ownCardsWait_.push_back(std::move(fn));
    else fn(*this);
}

// The flag drops first so replayed calls run instead of queueing again, and they run in the order
// they were queued.
void Game::ownCardsLanded() {
    ownCardsFlying_ = false;
    auto waiting = std::move(ownCardsWait_);
    ownCardsWait_.clear();
    for (auto& fn : waiting) fn(*this);
}

// Returns false when nothing was sent, which leaves the turn's buttons to the player.
bool Game::resolveAuto() {
    auto& b = *bottomPart;
    auto* client = Settings::cClient.get();
    if (!client) return false;
    const std::string sel = b.autoSelected;
    const bool check = BottomPart::offered(b.btnCheck), call = BottomPart::offered(b.btnCall),
               allInLeft = BottomPart::offered(b.btnAllInStanga);
    if (sel == "1") {
        client->sfsFold(TOKEN);
    } else if (sel == "2") {
        if (check) client->sfsCheck(TOKEN);
        else if (call) client->sfsCall(TOKEN);
        else if (allInLeft) client->sfsAllIn(TOKEN);
        else return false;
    } else if (sel == "3") {
        // A check chosen ahead is not turned into a call or a fold if checking is no longer
        // offered.
        if (!check) return false;
        client->sfsCheck(TOKEN);
    } else if (sel == Settings::GAME_STATE_CHECK_FOLD) {
        if (check) client->sfsCheck(TOKEN);
        else client->sfsFold(TOKEN);
    } else {
        return false;
    }
    return true;
}

void Game::tapAction(const std::shared_ptr<zem::DisplayObject>& button) {
    auto& b = *bottomPart;
    auto* client = Settings::cClient.get();
    if (!button || !button->visible()) return;
    if (button == b.btnBet || button == b.btnRaise) {
        // If this opens the slider, the tap ends there; the request goes out on a tap that leaves
        // it closed. A slider at its maximum means all in, not a bet or raise of that amount.
        b.doSlider();
        if (b.isOpenned) return;
        if (client) {
            if (b.slider->value() >= b.slider->maximum()) client->sfsAllIn(TOKEN);
            else if (button == b.btnBet) client->sfsBet(TOKEN, static_cast<int32_t>(b.slider->realValue));
            else client->sfsRaise(TOKEN, static_cast<int32_t>(b.slider->realValue));
        }
        b.disableAll();
        return;
    }
    // The bar is disabled before the request goes out, so one turn is not answered by two taps.
    b.disableAll();
    if (!client) return;
    if (button == b.btnFold) client->sfsFold(TOKEN);
    else if (button == b.btnCheck) client->sfsCheck(TOKEN);
    else if (button == b.btnCall) client->sfsCall(TOKEN);
    else if (button == b.btnAllInStanga || button == b.btnAllIn) client->sfsAllIn(TOKEN);
}
