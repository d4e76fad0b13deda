#include "history/HandRecorder.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

#include "handhistory/CardText.h"
#include "handhistory/HandCategory.h"
#include "handhistory/HandNames.h"
#include "handhistory/Replay.h"
#include "q/Q.h"
#include "sfs/CDef.h"
#include "sfs/CEvent.h"
#include "sfs/records/SfsIngame.h"
#include "sfs/records/SfsLobby.h"

namespace hh = zem::handhistory;

namespace {

// Whole chips of a protocol amount; a missing amount counts as 0.
hh::Chips whole(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<hh::Chips>(std::llround(v));
}

int64_t number(const std::string& text) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() ? v : 0;
}

bool validSeat(int seat) { return seat >= 1 && seat <= hh::kMaxSeats; }

std::vector<std::string> cardsOf(const std::vector<std::string>& codes) {
    std::vector<std::string> out;
    for (const auto& c : codes)
        if (auto card = hh::CardText::fromProtocol(c)) out.push_back(*card);
    return out;
}

int64_t secondsNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

HandRecorder::HandRecorder(LocalSource local, Sink sink, Clock clock)
    : local_(std::move(local)), sink_(std::move(sink)), clock_(clock ? std::move(clock) : Clock(secondsNow)) {}

void HandRecorder::listen(zem::EventDispatcher& target) {
    events_.clear();
    auto on = [&]<class Rec>(const char* code, void (HandRecorder::*member)(const Rec&)) {
        events_ += target.addEventListener(code, [this, member](zem::Event& e) {
            if (const auto* r = e.data<Rec>()) (this->*member)(*r);
        });
    };
    on(CEvent::SFS_LOBBY_JOIN_GAME, &HandRecorder::onJoin);
    on(CEvent::SFS_INGAME_NEW_PLAYER, &HandRecorder::onNewPlayer);
    on(CEvent::SFS_INGAME_SWITCH_SPECT, &HandRecorder::onSwitchSpect);
    on(CEvent::SFS_INGAME_EXIT_USER, &HandRecorder::onExitUser);
    on(CEvent::SFS_INGAME_PLAYER_START, &HandRecorder::onDeal);
    on(CEvent::SFS_INGAME_ACTION, &HandRecorder::onAction);
    // The board and the end as their replies arrive: the paced events that show them at the
    // table may come after the next reply's actions, or not at all when a newer reply of their
    // kind replaced them.
    on(CEvent::SFS_INGAME_ROUND_ARRIVED, &HandRecorder::onEndRound);
    on(CEvent::SFS_INGAME_END_ARRIVED, &HandRecorder::onEnd);
    events_ += target.addEventListener(CEvent::SFS_INGAME_CANCEL, [this](zem::Event&) { onCancel(); });
}

void HandRecorder::stop() { events_.clear(); }

void HandRecorder::seatPlayer(int seat, const std::string& uid, const std::string& name, bool house) {
    if (!validSeat(seat)) return;
    auto& s = seats_[static_cast<size_t>(seat)];
    s.taken = true;
    s.uid = house ? 0 : number(uid);
    s.house = house;
    s.name = name;
    if (house || s.name.empty()) {
        // As the table names a house player.
        std::string robot = Q::text("ROBOT_NAME");
        while (!robot.empty() && robot.back() == ' ') robot.pop_back();
        s.name = (robot.empty() ? std::string("Seat") : robot) + " " + std::to_string(seat);
    }
}

void HandRecorder::onJoin(const SfsLobbyJoinGame& m) {
    // A new table: nothing of the last one carries over, and a hand under way is not ours.
    hand_.reset();
    seats_ = {};
    for (const auto& p : m.players) seatPlayer(p.index, p.profile.uid, p.profile.username, p.profile.uid == "0");
    table_ = {};
    table_.id = m.room.room_id;
    table_.bigBlind = m.room.stake;
    table_.smallBlind = m.room.stake / 2;
    if (roomOf) {
        auto [family, name] = roomOf(m.room.stake);
        table_.family = family;
        table_.name = name;
    }
}

void HandRecorder::onNewPlayer(const SfsIngameNewPlayer& m) {
    const auto& p = m.player.profile;
    seatPlayer(m.player_index, p.uid, p.username, p.uid == "0");
}

void HandRecorder::onSwitchSpect(const SfsIngameSwitchSpect& m) {
    // The local player sits down: named as the session knows them.
    if (!local_) return;
    const Local me = local_();
    seatPlayer(m.player_index, std::to_string(me.uid), me.name, false);
}

void HandRecorder::onExitUser(const SfsIngameExitUser& m) {
    if (!validSeat(m.index)) return;
    auto& s = seats_[static_cast<size_t>(m.index)];
    if (m.robot) {
        // A house player finishes the hand of the player who left: the hand keeps that player,
        // marked; the seat is the house's from now on.
        if (hand_)
            for (auto& rs : hand_->seats)
                if (rs.seat == m.index) rs.house = true;
        seatPlayer(m.index, "0", "", true);
    } else {
        s = {};
    }
}

void HandRecorder::onCancel() { hand_.reset(); }

void HandRecorder::onDeal(const SfsIngamePlayerStart& m) {
    Record r;
    r.startedAt = clock_();
    // Unique on this device: the start time in milliseconds' worth of room, never repeated.
    r.handId = std::max(lastId_ + 1, r.startedAt * 1000);
    lastId_ = r.handId;
    r.table = table_;
    r.button = m.turn;
    const Local me = local_ ? local_() : Local{};
    r.viewer.uid = me.uid;
    r.viewer.seat = validSeat(me.seat) ? me.seat : 0;
    r.viewer.role = r.viewer.seat > 0 ? hh::ViewerRole::Player : hh::ViewerRole::Watcher;
    bets_ = {};
    highest_ = 0;
    street_ = hh::Street::Preflop;
    std::vector<hh::BlindRecord> posted;
    for (const auto& pu : m.player_updates) {
        if (!validSeat(pu.index)) continue;
        const auto& info = seats_[static_cast<size_t>(pu.index)];
        hh::SeatRecord s;
        s.seat = pu.index;
        s.uid = info.uid;
        s.name = info.taken ? info.name : "Seat " + std::to_string(pu.index);
        s.house = info.house;
        const hh::Chips paid = whole(pu.initial_payment);
        // The deal reports the chips behind, after the blinds.
        s.stack = whole(pu.game_coins) + paid;
        if (r.viewer.seat == pu.index) s.cards = cardsOf(m.cards);
        r.seats.push_back(std::move(s));
        if (paid > 0) {
            posted.push_back({pu.index, hh::BlindKind::Big, paid});
            bets_[static_cast<size_t>(pu.index)] = paid;
            highest_ = std::max(highest_, paid);
        }
    }
    std::sort(r.seats.begin(), r.seats.end(), [](const auto& a, const auto& b) { return a.seat < b.seat; });
    // Small blind and big blind: the smaller payment is the small blind; on equal payments the
    // button posts it heads-up, else the first payer left of the button.
    if (posted.size() >= 2) {
        auto leftOf = [&](int seat) { return (seat - m.turn + hh::kMaxSeats) % hh::kMaxSeats; };
        auto smallFirst = [&](const hh::BlindRecord& a, const hh::BlindRecord& b) {
            if (a.amount != b.amount) return a.amount < b.amount;
            if (a.seat == m.turn) return true;
            if (b.seat == m.turn) return false;
            return leftOf(a.seat) < leftOf(b.seat);
        };
        std::sort(posted.begin(), posted.end(), smallFirst);
        posted.front().kind = hh::BlindKind::Small;
    } else if (posted.size() == 1 && posted[0].amount < table_.bigBlind && posted[0].amount <= table_.smallBlind) {
        posted[0].kind = hh::BlindKind::Small;
    }
    r.blinds = std::move(posted);
    hand_ = std::move(r);
}

void HandRecorder::onAction(const SfsIngameAction& m) {
    if (!hand_ || !validSeat(m.player_index)) return;
    hh::ActionRecord a;
    a.street = street_;
    a.seat = m.player_index;
    a.amount = whole(m.last_payment);
    auto& bet = bets_[static_cast<size_t>(m.player_index)];
    a.to = whole(m.current_bet);
    const bool empty = whole(m.game_coins) == 0;
    switch (m.last_action) {
        case CDef::ACTION_FOLD: a.kind = hh::ActionKind::Fold; break;
        case CDef::ACTION_CHECK: a.kind = hh::ActionKind::Check; break;
        case CDef::ACTION_CALL: a.kind = hh::ActionKind::Call; break;
        case CDef::ACTION_BET: a.kind = hh::ActionKind::Bet; break;
        case CDef::ACTION_RAISE: a.kind = hh::ActionKind::Raise; break;
        case CDef::ACTION_ALLIN:
            a.allIn = true;
            if (a.to <= highest_) a.kind = hh::ActionKind::Call;
            else a.kind = highest_ == 0 ? hh::ActionKind::Bet : hh::ActionKind::Raise;
            break;
        default: return;
    }
    if (a.kind == hh::ActionKind::Fold || a.kind == hh::ActionKind::Check) {
        a.amount = 0;
        a.to = bet;
    } else {
        a.allIn = a.allIn || empty;
        bet = a.to;
        highest_ = std::max(highest_, a.to);
    }
    hand_->actions.push_back(a);
}

void HandRecorder::onEndRound(const SfsIngameEndRound& m) {
    if (!hand_) return;
    for (auto& c : cardsOf(m.board))
        if (hand_->board.size() < 5) hand_->board.push_back(c);
    // The cards dealt so far name the street the next actions belong to.
    const size_t n = hand_->board.size();
    street_ = n >= 5 ? hh::Street::River : n == 4 ? hh::Street::Turn : n >= 3 ? hh::Street::Flop : street_;
    bets_ = {};
    highest_ = 0;
}

void HandRecorder::onEnd(const SfsIngameEnd& m) {
    if (!hand_) return;
    Record r = std::move(*hand_);
    hand_.reset();
    r.showdown = !m.showdowns.empty() && m.showdowns[0].players >= 2;
    std::array<std::vector<std::string>, 11> best{};
    std::array<std::string, 11> handName{};
    for (const auto& p : m.players) {
        if (!validSeat(p.index)) continue;
        for (auto& s : r.seats) {
            if (s.seat != p.index) continue;
            s.endStack = whole(p.game_coins);
            auto shown = cardsOf(p.cards);
            if (r.showdown && shown.size() == 2 && p.last_action != CDef::ACTION_FOLD) {
                s.cards = shown;
                s.shown = true;
                // The marks name the five cards of the seat's best hand: two hole cards, then
                // the board.
                if (p.endgame_hand.size() >= 7 && r.board.size() == 5) {
                    std::vector<std::string> five;
                    for (size_t k = 0; k < 7; ++k) {
                        if (!p.endgame_hand[k]) continue;
                        five.push_back(k < 2 ? shown[k] : r.board[k - 2]);
                    }
                    if (five.size() == 5) {
                        handName[static_cast<size_t>(p.index)] = hh::handTypeName(hh::handCategory(five));
                        best[static_cast<size_t>(p.index)] = std::move(five);
                    }
                }
            }
        }
    }
    for (const auto& sd : m.showdowns) {
        hh::PotRecord pot;
        pot.amount = whole(sd.pot);
        const auto n = static_cast<hh::Chips>(sd.winners.size());
        hh::Chips odd = n > 0 ? pot.amount % n : 0;
        for (int32_t w : sd.winners) {
            if (!validSeat(w)) continue;
            hh::WinnerRecord win;
            win.seat = w;
            win.amount = pot.amount / n + (odd > 0 ? 1 : 0);
            if (odd > 0) --odd;
            if (r.showdown) {
                win.hand = handName[static_cast<size_t>(w)];
                win.best = best[static_cast<size_t>(w)];
            }
            pot.winners.push_back(std::move(win));
        }
        r.pots.push_back(std::move(pot));
    }
    // The pots' eligible seats follow from the actions: the replay works them out, and checks
    // on the way that the hand adds up.
    hh::Replay replay(r);
    if (!replay.ok()) Q::log("[history] hand " + std::to_string(r.handId) + " does not add up: " + replay.error());
    const auto& pots = replay.last().pots;
    for (size_t k = 0; k < r.pots.size() && k < pots.size(); ++k) r.pots[k].eligible = pots[k].eligible;
    if (sink_) sink_(r);
}
