// Who sits where: the seat states "join" and "up", the seat events, sitting down, standing up.
#include <cmath>

#include "Settings.h"
#include "Screens.h"
#include "scenes/popups/Chat.h"
#include "q/Q.h"
#include "q/QPopup.h"
#include "q/utils/QbringTo.h"
#include "scenes/Game.h"
#include "scenes/game/TableKit.h"
#include "sfs/CUtils.h"
#include "sfs/records/SfsIngame.h"
#include "sfs/records/SfsLobby.h"

using namespace table;

namespace {
// Both helpers repeat those of the hand's code; each unnamed namespace has its own copy, so a
// change to one has to be made in both.
double orZero(double v) { return std::isnan(v) ? 0 : v; }
// The limits come before the cast because a value outside 32 bits has no defined result:
// 3000000000 becomes 2147483647, and 99.9 is cut to 99.
int32_t chips(double v) {
    if (std::isnan(v)) return 0;
    if (v > 2147483647.0) return 2147483647;
    if (v < -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(v);
}
}  // namespace

// The one gate for seat changes. The state methods rely on its two tests: before the cells exist
// nothing happens, and an action without a known code is dropped.
void Game::onGameState(SeatChange change, const GameStateInfo& info) {
    if (cells.empty()) return;
    switch (change) {
        case SeatChange::Join: stateJoin(info); break;
        case SeatChange::Up: stateUp(info); break;
        case SeatChange::Turn: stateTurn(info); break;
        case SeatChange::Action:
            if (info.action) stateAction(info);
            break;
    }
}

// Fills a seat from whatever the caller knows: a player found on entering, a newcomer, the local
// player or a robot taking over. A missing bet or stack leaves the record's value, while a missing
// active or robot flag becomes false.
void Game::stateJoin(const GameStateInfo& info) {
    auto c = seat(info.position);
    if (!c) return;
    // The seat takes the shared local record itself, not a copy; comparing this pointer is how the
    // own seat is recognised elsewhere. It must happen before p is bound, or the values would go
    // into the old record.
    if (info.me && Settings::me) c->player = Settings::me;
    auto& p = *c->player;
    if (info.room) {
        const CRoom& room = *info.room;
        Settings::ROOM_TAX = orZero(room.tax);
        Settings::ROOM_ID = std::to_string(room.room_id);
        // State 2 is a running hand, which has to be rebuilt for someone who comes in halfway;
        // state 1 just clears the notice.
        if (room.room_state == 2) {
            if (info.cp && info.cp->last_action == 1 && c->filter() != Settings::filter2)
                c->setFilter(Settings::filter2);
            if (room.dealer_index == 0) {
                dealer->setVisible(false);
            } else if (auto d = seat(room.dealer_index)) {
                dealer->setPosition(d->x() - u(5) - dealer->width(), d->y() + u(50));
                dealer->setVisible(true);
            }
            // joinTable passes the same room with each player, and generateCards appends. Laid for
            // each of them, a board of three would fill the five places with repeats, so only the
            // local player's own join does it.
            if (!room.cards.empty() && Settings::me && p.uid == Settings::me->uid && info.me) generateCards(room.cards);
            for (auto& other : cells) {
                if (other->player->active) other->switchCardsBack();
            }
            // Set anew instead of added to, so repeated joins with the same room give the same
            // total: a pot of 400 with side pots of 100 and 50 is 550 each time.
            currentPot = orZero(room.pot);
            for (double s : room.side_pots) currentPot += orZero(s);
            if (orZero(room.pot) != 0) {
                betHolder->setBet(chips(currentPot));
                betHolder->setAlpha(1);
            }
            // Told to the local player who sits down into a running hand, not to watchers.
            if (info.me && !info.active.value_or(false)) bottomPart->showNotification("", Q::text("NOTIF_NOT_IN_GAME"));
        } else if (room.room_state == 1) {
            bottomPart->hideNotification();
        }
    }
    if (info.bet) p.bet = chips(*info.bet);
    if (info.my_game_coins) p.my_game_coins = orZero(*info.my_game_coins);
    p.active = info.active.value_or(false);
    p.robot = info.robot.value_or(false);
    if (info.other) {
        Settings::populateProfile(p, *info.other);
        p.level = info.other->exp_level;
    }
    if (info.gift && !info.me) p.gift = *info.gift;
    c->originalCards();
    std::string name = info.name.value_or("");
    if (info.me) {
        enableBtnShop(false);
        name = p.name;
        setBackMode(true);
        // Takes the arrows off the free seats. It comes before joinPlayer because
        // checkFreePosition does nothing once the local player is seated.
        checkFreePosition(false);
    } else if (!localSeated()) {
        c->hideIcon();
    }
    p.playerName = name;
    p.avatar = p.robot ? "" : info.avatar.value_or("");
    c->joinPlayer();
    if (info.me) enableBtnShop(true);
    c->setTouchable(true);
    if (p.robot) {
        c->setTouchable(false);
        c->originalCards();
        // A robot in a hand shows card backs, except one whose last action was a fold.
        if (!info.cp || info.cp->last_action != 1) c->switchCardsBack();
        c->changeStatus("", false);
        c->showBet(p.bet);
    }
    if (p.bet != 0) c->showBet(p.bet);
    Settings::idChat[p.uid] = false;
}

// Empties a seat. With auxRobot set a robot takes it over in mid-hand, so the turn's frame and a
// bet in flight are left alone.
void Game::stateUp(const GameStateInfo& info) {
    auto c = seat(info.position);
    if (!c) return;
    c->setTouchable(true);
    c->player->active = false;
    if (!info.auxRobot && animatedBorder->position == c->position) animatedBorder->setVisible(false);
    c->player->robot = false;
    c->player->position = -1;
    c->quitPlayer();
    // Nothing of the leaver stays drawn on the seat: no won chip at its foot and, unless a robot
    // plays the hand on (its bet may be on its way to the pot), no flying bet.
    const auto at = static_cast<size_t>(c->position);
    for (auto* holders : {&winPots, &bets}) {
        if (holders == &bets && info.auxRobot) continue;
        if (at >= holders->size() || !(*holders)[at]) continue;
        QTweenManager::removeTweenOf((*holders)[at].get());
        (*holders)[at]->setAlpha(0);
    }
    // Found out now, because the record is replaced at the end and the comparison would then fail.
    const bool wasLocal = Settings::me && c->player.get() == Settings::me.get();
    // For the own seat this is the shared local record, so localSeated() is false from here on;
    // the icon choice below and checkFreePosition(true) further down depend on that.
    c->player->sit = false;
    if (!localSeated()) c->viewIcon();
    else c->hideIcon();
    if (wasLocal) {
        // Stood up by the server after turns that ran out: the player is told why.
        if (missedTurns_ > 0 && !(Settings::cClient && Settings::cClient->aux_seat_change_asked))
            screens().showNormalError(Q::text("STOOD_UP_TIMEOUT"), ErrorBehaviour::Notice, "");
        // Cleared after the notice above has read it, so that missed turns do not count against
        // the next seat taken.
        missedTurns_ = 0;
        ownTurnToken_ = -1;
        bottomPart->closeSlide();
        bottomPart->disableAll();
        bottomPart->btnChat->setVisible(false);
        bottomPart->chatStrip->hideDot();
        chatShown = false;
        setBackMode(false);
        checkFreePosition(true);
        shopEnabled = false;
        Settings::reoppenedChat = false;
        QPopup::forceClose<Chat>();
        bottomPart->hideNotification();
    }
    // A fresh record cuts the seat off from the leaver. If the local record stayed here, the next
    // player's data would be written into it.
    c->player = std::make_shared<Player>();
    c->setAlpha(1);
    c->setFilter(nullptr);
}

// Shows or hides the sit arrows of seats held by neither a player nor a robot. While the local
// player sits it does nothing, whichever flag is given.
void Game::checkFreePosition(bool flag) {
    if (localSeated()) return;
    for (auto& c : cells) {
        if (c->player->sit || c->player->robot) continue;
        if (flag) c->viewIcon();
        else c->hideIcon();
    }
}

// Without a room in the info, stateJoin touches just this seat and leaves pot, board and dealer
// alone.
void Game::onNewPlayer(const SfsIngameNewPlayer& m) {
    GameStateInfo info;
    info.active = m.player.active;
    info.other = m.player.profile;
    info.gift = m.player.profile.shop_item;
    info.bet = 0;
    info.name = m.player.profile.username;
    info.avatar = m.player.profile.avatar;
    info.my_game_coins = orZero(m.player.game_coins);
    info.position = m.player_index;
    onGameState(SeatChange::Join, info);
    showStack(m.player_index);
}

// A player who sits down between hands shows the stack at once instead of at the next hand.
void Game::showStack(int32_t number) {
    // A seat with a bet is skipped, since its bottom line shows the bet.
    auto c = seat(number);
    if (c && c->player->sit && c->player->bet == 0) c->showCoins(c->player->my_game_coins, false, false);
}

// The local player has been given a seat. With me set, stateJoin puts the shared local record on
// it, and the name comes from that record instead of this info.
void Game::onSwitchSpect(const SfsIngameSwitchSpect& m) {
    if (!Settings::me) return;
    GameStateInfo info;
    info.me = true;
    info.active = m.active;
    info.gift = Settings::me->gift;
    info.avatar = Settings::me->avatar;
    info.bet = 0;
    info.name = Settings::me->playerName;
    info.my_game_coins = orZero(m.game_coins);
    info.position = m.player_index;
    onGameState(SeatChange::Join, info);
    showStack(m.player_index);
}

// Handles a leaver in one or two steps: the seat is emptied, and if a robot plays the hand on, it
// joins the same seat with the leaver's bet, stack and gift.
void Game::onExitUser(const SfsIngameExitUser& m) {
    auto c = seat(m.index);
    if (!c) return;
    const std::shared_ptr<Player> leaver = c->player;
    // A copy by value, taken before the Up change alters the record. A leaver with 50 bet and 950
    // left thus hands exactly these amounts to the robot.
    const Player kept = *leaver;
    GameStateInfo up;
    up.position = m.index;
    up.auxRobot = m.robot;
    onGameState(SeatChange::Up, up);
    if (!m.robot) return;
    GameStateInfo robot;
    robot.position = m.index;
    robot.robot = true;
    robot.active = true;
    robot.gift = kept.gift;
    robot.bet = kept.bet;
    robot.avatar = kept.avatar;
    robot.my_game_coins = kept.my_game_coins;
    robot.name = "";
    onGameState(SeatChange::Join, robot);
}

// Asks the server for the seat; nothing is drawn until its answer arrives. Funds equal to the
// room's tax are enough, and with less the bank opens unless checkGuest() says true.
void Game::tapFreeSeat(const Cell::Ptr& cell) {
    if (localSeated() || !Settings::me) return;
    if (Settings::me->my_total_funds >= Settings::ROOM_TAX) {
        // The server counts seats from 1, the cells from 0.
        if (Settings::cClient) Settings::cClient->doSwitchStatus(cell->position + 1);
    } else if (!Settings::checkGuest()) {
        screens().showBank(0);
    }
}

// Builds the table on entering. The others are seated first and the local player last, so the
// dealer, board and notice are set up against filled seats; a watcher gets the room's state from
// the branch below instead.
void Game::joinTable(const SfsLobbyJoinGame& join) {
    for (const auto& cp : join.players) {
        GameStateInfo info;
        info.cp = cp;
        info.room = join.room;
        info.other = cp.profile;
        // A uid of "0" marks a seat played by a robot.
        info.robot = cp.profile.uid == "0";
        // A player who has folded this hand holds no cards any more: a newcomer sees none.
        info.active = cp.active && cp.last_action != 1;
        info.gift = cp.profile.shop_item;
        info.bet = orZero(cp.bet);
        info.name = cp.profile.username;
        info.avatar = cp.profile.avatar;
        info.my_game_coins = orZero(cp.game_coins);
        info.position = cp.index;
        onGameState(SeatChange::Join, info);
    }
    // An index outside 1 to 10 means no own seat, so the player is watching.
    if (join.my_index >= 1 && join.my_index <= 10 && Settings::me) {
        GameStateInfo info;
        info.me = true;
        info.room = join.room;
        info.robot = false;
        info.active = join.active;
        info.my_game_coins = orZero(join.game_coins);
        info.gift = Settings::me->gift;
        info.avatar = Settings::me->avatar;
        info.bet = 0;
        info.position = join.my_index;
        onGameState(SeatChange::Join, info);
    } else {
        // Watching from the start: the room as it stands, sit arrows on the free seats.
        const CRoom& room = join.room;
        Settings::ROOM_TAX = orZero(room.tax);
        Settings::ROOM_ID = std::to_string(room.room_id);
        if (room.room_state == 2) {
            // stateJoin lays the board for the local player's seat only, so a watcher's board is
            // laid here.
            generateCards(room.cards);
            currentPot = orZero(room.pot);
            for (double s : room.side_pots) currentPot += orZero(s);
            if (orZero(room.pot) != 0) {
                betHolder->setBet(chips(currentPot));
                betHolder->setAlpha(1);
            }
        } else if (room.room_state == 1) {
            bottomPart->hideNotification();
        }
        // Comes after the joins, as the arrows go only to seats nobody has taken.
        checkFreePosition(true);
    }
    showMoney();
}
