// Table and hand replies of CClient, with the hand state they keep.
#include <string>

#include "sfs/CClient.h"
#include "sfs/CDef.h"
#include "sfs/CEvent.h"
#include "sfs/CUtils.h"
#include "sfs/SfsValues.h"

// As for the session replies, server counts only bound loops that also stop with the values.

namespace {

// Looks a seat up by its number, because the list holds only the seats that were sent and a
// position in it says nothing about the seat. The pointer goes into the caller's vector and is
// good only until that vector grows. A seat that is not listed gives nullptr, so callers test the
// result.
CPlayer* playerAt(std::vector<CPlayer>& players, int32_t seat) {
    for (auto& p : players)
        if (p.index == seat) return &p;
    return nullptr;
}

}  // namespace

// Reads a count and then that many amounts, appending them to out without clearing it first.
void CClient::readSidePots(SfsValues& v, std::vector<double>& out) {
    const int32_t n = v.readInt();
    for (int32_t i = 0; i < n && !v.atEnd(); ++i) out.push_back(v.readReal());
}

// The reply does not name the seat that acted, so the action is credited to aux_last_turn. Callers
// must therefore run this before they move aux_last_turn on. If seat 3 was to act and the reply
// names seat 5 as next, the action goes to 3, and only then does aux_last_turn become 5 for the
// reply after it.
std::shared_ptr<SfsIngameAction> CClient::readAction(SfsValues& v) {
    auto a = std::make_shared<SfsIngameAction>();
    a->player_index = aux_last_turn;
    a->game_coins = v.readReal();
    a->last_action = v.readInt();
    a->last_payment = v.readReal();
    a->current_bet = v.readReal();
    if (a->player_index == aux_seat_id) aux_my_last_action = a->last_action;
    return a;
}

// Takes the six button values off the reply whether or not the local player may act, so that the
// reading stays in step. Here my_turn only compares seats; whether the record is shown is decided
// by the callers and the pacing.
std::shared_ptr<SfsIngameDisplayGUI> CClient::readButtons(SfsValues& v, int32_t seatToAct) {
    auto g = std::make_shared<SfsIngameDisplayGUI>();
    g->gui_but_1 = v.readInt();
    g->gui_but_2 = v.readInt();
    g->gui_but_3 = v.readInt();
    g->call_amount = v.readReal();
    g->bet_min = v.readReal();
    g->bet_max = v.readReal();
    g->my_turn = seatToAct == aux_seat_id;
    return g;
}

void CClient::msgNewPlayer(SfsValues& v) {
    auto r = std::make_shared<SfsIngameNewPlayer>();
    r->player_index = v.readInt();
    r->player.index = r->player_index;
    r->player.active = v.readBool();
    r->player.game_coins = v.readReal();
    CUtils::readPlayerProfile(r->player.profile, v);
    emit<SfsIngameNewPlayer>(CEvent::SFS_INGAME_NEW_PLAYER, r);
}

// Rebuilds the local hand state from a snapshot of the table. How much follows depends on the room
// state, then on the game state, so each branch must read exactly the values sent for that state
// or the rest of the reply shifts.
void CClient::msgJoinGame(SfsValues& v) {
    // Must be zero before the board is read, since each card found below adds one to it.
    aux_cards_visible = 0;
    fair_.reset();
    auto r = std::make_shared<SfsLobbyJoinGame>();
    v.skip();
    r->my_index = v.readInt();
    // An index below 1 means watching. It is stored as 0, and the active flag and coins are read
    // only for a seated player.
    if (r->my_index < 1) {
        r->my_index = 0;
        aux_seat_id = 0;
    } else {
        aux_seat_id = r->my_index;
        r->active = v.readBool();
        r->game_coins = v.readReal();
    }
    const int32_t count = v.readInt();
    for (int32_t i = 0; i < count && !v.atEnd(); ++i) {
        CPlayer p;
        p.index = v.readInt();
        p.active = v.readBool();
        p.game_coins = v.readReal();
        if (v.readBool()) {
            p.profile.uid.assign(1, '0');  // a house player: no profile follows
        } else {
            CUtils::readPlayerProfile(p.profile, v);
        }
        r->players.push_back(std::move(p));
    }
    CRoom& room = r->room;
    room.room_id = v.readInt();
    room.room_state = v.readInt();
    room.counter = v.readInt();
    room.token = v.readInt();
    room.stake = v.readInt();
    // Converted to double before the product, so a large stake cannot overflow 32 bits. A stake of
    // 200 with a multiplier of 5 gives 1000.
    room.tax = static_cast<double>(room.stake) * global_tax_multiplier;
    if (room.room_state == CDef::ST_ROOM_GAME) {
        room.game_state = v.readInt();
        room.turn = v.readInt();
        // The next hand reply reports what this seat did, so a client joining in mid-hand needs it
        // as much as one that saw the deal.
        aux_last_turn = room.turn;
        room.dealer_index = v.readInt();
        v.skip();
        if (room.game_state == CDef::ST_GAME_BET) {
            const int32_t n = v.readInt();
            for (int32_t i = 0; i < n && !v.atEnd(); ++i) {
                room.cards.push_back(v.readText());
                // Keeps the count equal to the cards the table gets from this snapshot. After
                // joining with four on the board, msgIngameEnd passes on only the fifth.
                ++aux_cards_visible;
            }
            room.pot = v.readReal();
            readSidePots(v, room.side_pots);
        }
        if (room.game_state == CDef::ST_GAME_PREFLOP || room.game_state == CDef::ST_GAME_BET) {
            for (int i = 0; i < CDef::GAME_PLAYERS; ++i) {
                const int32_t seat = v.readInt();
                // An entry without a seat is this one value alone, with no bet or action behind
                // it.
                if (seat <= 0) continue;
                const double bet = v.readReal();
                const int32_t action = v.readInt();
                // The bet and action are already read at this point, so an entry for a seat
                // missing from the list is dropped without upsetting the entries after it.
                if (CPlayer* p = playerAt(r->players, seat)) {
                    p->bet = bet;
                    p->last_action = action;
                }
            }
        }
        // The flag tells whether two cards follow; without it reconnect_cards stays empty.
        if (v.readBool()) {
            r->reconnect_cards.push_back(v.readText());
            r->reconnect_cards.push_back(v.readText());
        }
    }
    emit<SfsLobbyJoinGame>(CEvent::SFS_LOBBY_JOIN_GAME, r);
}

void CClient::msgSwitchSpect(SfsValues& v) {
    auto r = std::make_shared<SfsIngameSwitchSpect>();
    r->player_index = v.readInt();
    // The reply carries no user id and is taken as the local player's own change of seat.
    aux_seat_id = r->player_index;
    r->active = v.readBool();
    r->game_coins = v.readReal();
    emit<SfsIngameSwitchSpect>(CEvent::SFS_INGAME_SWITCH_SPECT, r);
}

void CClient::msgChatRoom(SfsValues& v) {
    auto r = std::make_shared<SfsIngameChat>();
    r->uid = v.readInt();
    v.skip();
    r->username = v.readText();
    r->mess = v.readText();
    emit<SfsIngameChat>(CEvent::SFS_INGAME_CHAT, r);
}

void CClient::msgExitUser(SfsValues& v) {
    auto r = std::make_shared<SfsIngameExitUser>();
    r->index = v.readInt();
    // When the seat that empties is the local one, the client becomes a watcher, and later replies
    // no longer count as its own turn.
    if (r->index == aux_seat_id) aux_seat_id = 0;
    r->robot = v.readBool();
    emit<SfsIngameExitUser>(CEvent::SFS_INGAME_EXIT_USER, r);
}

namespace {

std::shared_ptr<SfsIngameExperience> readExperience(SfsValues& v) {
    auto x = std::make_shared<SfsIngameExperience>();
    x->exp_value = v.readInt();
    x->exp_level = v.readInt();
    x->exp_bonus = v.readInt();
    return x;
}

}  // namespace

void CClient::msgGameStart(SfsValues& v) {
    auto r = std::make_shared<SfsIngameStart>();
    r->seconds = v.readInt();
    const int32_t n = v.readInt();
    // The count is of pairs, a seat index and its new coins, kept in two parallel vectors that
    // must stay the same length.
    for (int32_t i = 0; i < n && !v.atEnd(); ++i) {
        r->game_coins_update_index.push_back(v.readReal());
        r->game_coins_update_value.push_back(v.readReal());
    }
    aux_my_last_action = CDef::ACTION_NONE;
    auto x = readExperience(v);
    aux_cards_visible = 0;
    // The experience values are read in every case but announced only when there is a gain, and
    // then ahead of the start of the game.
    if (x->exp_value > 0) emit<SfsIngameExperience>(CEvent::SFS_INGAME_EXPERIENCE, x);
    emit<SfsIngameStart>(CEvent::SFS_INGAME_START, r);
}

void CClient::msgGameCancel(SfsValues& v) {
    auto x = readExperience(v);
    if (x->exp_value > 0) emit<SfsIngameExperience>(CEvent::SFS_INGAME_EXPERIENCE, x);
    emit(CEvent::SFS_INGAME_CANCEL, std::make_shared<const SfsIngameCancel>());
}

void CClient::msgStartProfiles(SfsValues& v) {
    auto r = std::make_shared<SfsIngameStartProfile>();
    // This list has no count. A seat number of 0 or less ends it, and that terminator is consumed
    // by the loop itself.
    for (int32_t seat = v.readInt(); seat > 0; seat = v.readInt()) {
        CProfileUpdateStart u;
        u.index = seat;
        u.total_funds = v.readReal();
        u.coins = v.readReal();
        u.games = v.readInt();
        u.exp_level = v.readInt();
        r->profile_updates.push_back(u);
    }
    // Values left after the terminator form an optional tail. Its presence alone sets the
    // spectator flag.
    if (!v.atEnd()) {
        r->spectator = true;
        r->zem = v.readInt();
        r->exp_current = v.readInt();
        r->exp_needed = v.readInt();
    }
    emit<SfsIngameStartProfile>(CEvent::SFS_INGAME_START_PROFILES, r);
}

void CClient::msgEndProfiles(SfsValues& v) {
    auto r = std::make_shared<SfsIngameEndProfile>();
    // Ended by a seat of 0 or less, like the list in msgStartProfiles, but with more values per
    // seat, one of them skipped.
    for (int32_t seat = v.readInt(); seat > 0; seat = v.readInt()) {
        CProfileUpdateEnd u;
        u.index = seat;
        u.total_funds = v.readReal();
        u.coins = v.readReal();
        u.record_coins = v.readReal();
        u.wins = v.readInt();
        u.wins_in_a_row = v.readInt();
        u.record_wins_in_a_row = v.readInt();
        u.exp_level = v.readInt();
        v.skip();
        u.best_hand = CUtils::splitBestHand(v.readText());
        r->profile_updates.push_back(std::move(u));
    }
    if (!v.atEnd()) {
        r->spectator = true;
        r->exp_current = v.readInt();
        r->exp_needed = v.readInt();
    }
    emit<SfsIngameEndProfile>(CEvent::SFS_INGAME_END_PROFILES, r);
}

void CClient::msgIngameStart(SfsValues& v) {
    auto r = std::make_shared<SfsIngamePlayerStart>();
    r->turn = v.readInt();
    aux_last_turn = r->turn;
    // Seats come in order without their numbers, so the loop counter is the seat. Every seat sends
    // at least its chips value, which keeps the counter and the reply aligned.
    for (int seat = 1; seat <= CDef::GAME_PLAYERS; ++seat) {
        const double chips = v.readReal();
        if (chips == -1) continue;  // an empty seat: no forced bet follows
        CPlayerStart s;
        s.index = seat;
        s.game_coins = chips;
        s.initial_payment = v.readReal();
        r->player_updates.push_back(s);
    }
    // The two cards are optional; when they are not sent, cards stays empty and is passed on that
    // way to fair_.
    if (!v.atEnd()) {
        r->cards.push_back(v.readText());
        r->cards.push_back(v.readText());
    }
    std::vector<int> dealtIn;
    // Follows the loop above, so the seats are in ascending order with the empty ones left out.
    for (const auto& s : r->player_updates) dealtIn.push_back(s.index);
    fair_.deal(r->turn, dealtIn, r->cards, aux_seat_id);
    emit<SfsIngamePlayerStart>(CEvent::SFS_INGAME_PLAYER_START, r);
}

// No action is reported here, so nothing has to be paced and the turn goes out at once, without a
// timer.
void CClient::msgIngamePreflop(SfsValues& v) {
    auto next = std::make_shared<SfsIngameNextTurn>();
    next->token = v.readInt();
    next->turn = v.readInt();
    aux_last_turn = next->turn;
    next->seconds = v.readInt();
    auto gui = readButtons(v, next->turn);
    emit<SfsIngameNextTurn>(CEvent::SFS_INGAME_NEXT_TURN, next);
    // The buttons were read for watchers as well, but only a seated player gets the event.
    if (aux_seat_id > 0) emit<SfsIngameDisplayGUI>(CEvent::SFS_INGAME_GUI, gui);
}

void CClient::msgIngameFlop(SfsValues& v) {
    auto next = std::make_shared<SfsIngameNextTurn>();
    auto round = std::make_shared<SfsIngameEndRound>();
    next->token = v.readInt();
    next->turn = v.readInt();
    // The record's dealer_index carries the seat that is next to act in the new round.
    round->dealer_index = next->turn;
    next->seconds = v.readInt();
    // Has to come before aux_last_turn changes below, because the action belongs to the previous
    // seat.
    auto action = readAction(v);
    for (int i = 0; i < 3; ++i) {
        round->board.push_back(v.readText());
        fair_.board(round->board.back());
    }
    aux_cards_visible += 3;
    round->pot = v.readReal();
    readSidePots(v, round->side_pots);
    auto gui = readButtons(v, next->turn);

    emit<SfsIngameAction>(CEvent::SFS_INGAME_ACTION, action);
    emit<SfsIngameEndRound>(CEvent::SFS_INGAME_ROUND_ARRIVED, round);
    // Moved on only now that the action has been credited and sent out.
    aux_last_turn = next->turn;
    // The slots keep the records alive until the timer handlers want them, so they are filled
    // before the timer starts. If the timer is already running, its expiry stays and the slots
    // hold this newer reply.
    flopSlots_ = {round, next, gui};
    startOnce(aux_timer_action2);
}

void CClient::msgIngameNextTurn(SfsValues& v) {
    auto next = std::make_shared<SfsIngameNextTurn>();
    next->token = v.readInt();
    next->turn = v.readInt();
    next->seconds = v.readInt();
    v.skip();
    auto action = readAction(v);
    std::shared_ptr<SfsIngameEndRound> round;
    std::string card = v.readText();
    // An empty text means the betting round goes on. In that case no pot or side pots are on the
    // wire and round stays null.
    if (!card.empty()) {
        // A new betting round begins with this card.
        fair_.board(card);
        ++aux_cards_visible;
        round = std::make_shared<SfsIngameEndRound>();
        round->board.push_back(std::move(card));
        round->dealer_index = next->turn;
        round->pot = v.readReal();
        readSidePots(v, round->side_pots);
    }
    auto gui = readButtons(v, next->turn);

    emit<SfsIngameAction>(CEvent::SFS_INGAME_ACTION, action);
    if (round) emit<SfsIngameEndRound>(CEvent::SFS_INGAME_ROUND_ARRIVED, round);
    aux_last_turn = next->turn;
    // A null round is stored too, which clears the one left by an earlier reply.
    turnSlots_ = {round, next, gui};
    startOnce(aux_timer_action1);
}

void CClient::msgIngameVipChance(SfsValues& v) {
    auto r = std::make_shared<SfsIngameVipChance>();
    r->chance = v.readInt();
    r->hand_type = v.readInt();
    emit<SfsIngameVipChance>(CEvent::SFS_INGAME_VIP_CHANCE, r);
}

namespace {

// Reads one showdown: the number of winners, the winners, then how many players took part. The pot
// is not part of it and is set by the caller.
CShowdown readShowdown(SfsValues& v) {
    CShowdown s;
    const int32_t w = v.readInt();
    for (int32_t i = 0; i < w && !v.atEnd(); ++i) s.winners.push_back(v.readInt());
    s.players = v.readInt();
    return s;
}

}  // namespace

void CClient::msgIngameEnd(SfsValues& v) {
    auto end = std::make_shared<SfsIngameEnd>();
    auto round = std::make_shared<SfsIngameEndRound>();
    end->seconds = v.readInt();
    auto action = readAction(v);
    // Only the board cards the table has not been given yet.
    std::vector<std::string> five;
    // All five places are on the wire however far the hand got, so all are read. With three cards
    // visible only places 3 and 4 go to the round; with none visible, all five do. The copy for
    // fair_ is taken before the card may be moved away.
    for (int p = 0; p < 5; ++p) {
        std::string card = v.readText();
        five.push_back(card);
        if (p >= aux_cards_visible) round->board.push_back(std::move(card));
    }
    fair_.endBoard(five);
    // No seat acts after the end of the hand, so there is no next turn to store here.
    round->dealer_index = 0;
    round->pot = v.readReal();
    readSidePots(v, round->side_pots);
    // Side-pot showdowns first on the wire; the record keeps the main pot's first.
    const int32_t sideShowdowns = v.readInt();
    std::vector<CShowdown> sides;
    for (int32_t k = 1; k <= sideShowdowns && !v.atEnd(); ++k) {
        CShowdown s = readShowdown(v);
        // Showdown k belongs to side pot k, stored at k - 1. If fewer pots than showdowns were
        // sent, the surplus gets kNoReal.
        const size_t at = static_cast<size_t>(k - 1);
        s.pot = at < round->side_pots.size() ? round->side_pots[at] : zem::sfs::kNoReal;
        sides.push_back(std::move(s));
    }
    CShowdown main = readShowdown(v);
    main.pot = round->pot;
    if (main.players < 2) round->board.clear();  // won without a showdown: no cards are turned
    end->showdowns.reserve(sides.size() + 1);
    end->showdowns.push_back(std::move(main));
    for (auto& s : sides) end->showdowns.push_back(std::move(s));
    for (int seat = 1; seat <= CDef::GAME_PLAYERS; ++seat) {
        const double chips = v.readReal();
        // Written as a negation so that a NaN is skipped as well as a negative amount; chips < 0
        // would let a NaN through. A skipped seat has no cards or hand behind it.
        if (!(chips >= 0)) continue;
        CPlayer p;
        p.index = seat;
        p.game_coins = chips;
        p.cards.push_back(v.readText());
        p.cards.push_back(v.readText());
        // Only a positive flag is followed by the seven values of endgame_hand, and only those
        // players' cards are passed to fair_ as shown.
        if (v.readInt() > 0) {
            fair_.shown(seat, p.cards[0], p.cards[1]);
            for (int i = 0; i < 7; ++i) p.endgame_hand.push_back(v.readInt());
        }
        end->players.push_back(std::move(p));
    }
    // A second pass over the seats with one value for each, empty ones included. It runs after the
    // players are complete, so the pointers from playerAt stay good.
    for (int seat = 1; seat <= CDef::GAME_PLAYERS; ++seat) {
        const int32_t act = v.readInt();
        if (act < 0) continue;
        if (CPlayer* p = playerAt(end->players, seat)) p->last_action = act;
    }

    emit<SfsIngameAction>(CEvent::SFS_INGAME_ACTION, action);
    emit<SfsIngameEndRound>(CEvent::SFS_INGAME_ROUND_ARRIVED, round);
    emit<SfsIngameEnd>(CEvent::SFS_INGAME_END_ARRIVED, end);
    // From here endPending reports true, until the end slot is emptied.
    endSlots_ = {round, end};
    startOnce(aux_timer_action3);
}
