/*
 * Turns the state of a table and its hand into positional replies, so the order of the calls is
 * the message format. The builders only read the table and return a Reply; sending is left to the
 * caller. Small helpers write the blocks that several messages share: an action, the buttons, the
 * pots, a profile. Seats are indexed from 0 here but go out numbered from 1.
 */
#include "game/HandMessages.h"

#include "economy/Account.h"
#include "economy/Achievements.h"
#include "game/Table.h"
#include "game/User.h"
#include "holdem/Equity.h"

#include <algorithm>

namespace zem::server {

using holdem::ActionType;
using holdem::Hand;

namespace {
// The enum's own values go out, so reordering ActionType changes what clients receive.
int wire(ActionType a) { return static_cast<int>(a); }

// Room state and game state as the join snapshot numbers them.
int roomState(const Table& t) {
    switch (t.phase()) {
        case Table::Phase::Idle: return 0;
        case Table::Phase::Countdown: return 1;
        default: return 2;
    }
}

void actionBlock(Reply& r, const holdem::ActionOutcome& o) {
    r.num(o.stackAfter).num(wire(o.taken)).num(o.paid).num(o.betAfter);
}
}  // namespace

// The lists of recent achievements, gifts and cheevz vary in length, so each is preceded by its
// count; without it the fields behind could not be located.
void HandMessages::profile(Reply& r, const Account& a) {
    r.num(a.uid).text(a.username).text(a.avatar).num(a.total_funds);
    r.skip().skip().skip();
    r.text(a.join_date);
    auto recent = Achievements::recent(a);
    r.num(static_cast<int64_t>(recent.size()));
    for (const auto& c : recent) r.text(c);
    r.num(static_cast<int64_t>(a.recent_gifts.size()));
    for (const auto& g : a.recent_gifts) r.text(g);
    r.num(a.total_funds).num(a.record_coins).num(a.games).num(a.wins).num(a.wins_consec).num(a.record_consec);
    r.num(a.exp_level).text(a.shop_item);
    r.num(static_cast<int64_t>(a.cheevz.size()));
    for (const auto& c : a.cheevz) r.text(c);
    r.skip();
    r.text(a.best_hand);
}

void HandMessages::buttons(Reply& r, const Hand& hand) {
    holdem::LegalActions la = hand.legalActions();
    // Value 1 needs chips left after the call: with a stack of 1000, a call of 200 gives 1 and a
    // call of 1000 gives 2, which is also the value when neither check nor call is legal.
    int first;
    if (la.canCheck) first = 0;
    else if (la.canCall && la.callAmount < la.stack) first = 1;
    else first = 2;
    // A bet or raise needs a real range to choose from. With minTo 400 and maxTo 400 both tests
    // fail, and the slot becomes 6 if all-in is legal.
    int third;
    if (la.canBet && la.minTo < la.maxTo) third = 4;
    else if (la.canRaise && la.minTo < la.maxTo) third = 5;
    else if (la.canAllIn) third = 6;
    else third = 3;  // nothing to bet: the slot repeats the fold button
    r.num(first).num(3).num(third);
    r.num(la.canCall ? la.callAmount : 0).num(la.minTo).num(la.maxTo);
}

// Main pot, number of side pots, then each side pot: pots of 600, 200 and 100 go out as 600, 2,
// 200, 100, and no pots as 0, 0.
void HandMessages::pots(Reply& r, const Hand& hand) {
    auto ps = hand.pots();
    r.num(ps.empty() ? 0 : ps[0].amount);
    r.num(ps.size() > 1 ? static_cast<int64_t>(ps.size() - 1) : 0);
    for (size_t i = 1; i < ps.size(); ++i) r.num(ps[i].amount);
}

Reply HandMessages::newPlayer(const Table& t, int index) {
    const Seat& s = t.seat(index);
    Reply r("M008");
    bool active = t.hand() && t.hand()->seat(index).dealtIn && !t.hand()->finished();
    r.num(index + 1).flag(active).num(s.stack);
    profile(r, s.owner->account);
    return r;
}

Reply HandMessages::join(const Table& t, const User& viewer, bool rejoin) {
    const auto& hand = t.hand();
    // Having a hand is not enough: in Idle and Countdown the snapshot stops after the room fields,
    // even if a hand object is still there.
    bool running = hand && t.phase() != Table::Phase::Idle && t.phase() != Table::Phase::Countdown;
    Reply r("M009");
    r.skip();
    if (viewer.seat > 0) {
        bool active = running && hand->seat(viewer.seat - 1).dealtIn;
        r.num(viewer.seat).flag(active).num(t.stackOf(viewer.seat));
    } else {
        r.num(0);
    }
    int players = t.seatedCount();
    r.num(players);
    for (int i = 0; i < holdem::kMaxSeats; ++i) {
        const Seat& s = t.seat(i);
        if (!s.occupied()) continue;
        bool active = running && hand->seat(i).dealtIn;
        r.num(i + 1).flag(active).num(s.stack).flag(s.house);
        // A house seat carries no profile; the flag just written tells the reader whether one
        // follows.
        if (!s.house) profile(r, s.owner->account);
    }
    r.num(t.id()).num(roomState(t)).num(t.handsPlayed()).num(t.token()).num(t.stake());
    if (!running) return r;

    int gameState;
    // Tested first because a finished hand can still have a board, or none after a win by folds,
    // and would then pass for 3 or 2.
    if (t.phase() == Table::Phase::Ending || hand->finished()) gameState = 4;
    else if (hand->board().empty()) gameState = 2;
    else gameState = 3;
    r.num(gameState);
    r.num(hand->toAct() >= 0 ? hand->toAct() + 1 : 0);
    r.num(hand->button() + 1);
    r.skip();
    if (gameState == 3) {
        auto board = hand->board();
        r.num(static_cast<int64_t>(board.size()));
        for (const auto& c : board) r.text(c.code());
        pots(r, *hand);
    }
    // State 4 has neither board nor seat entries and goes straight on to the flag below. A seat
    // not dealt in is a single 0 instead of three fields.
    if (gameState == 2 || gameState == 3) {
        for (int i = 0; i < holdem::kMaxSeats; ++i) {
            const auto& hs = hand->seat(i);
            if (!hs.dealtIn) {
                r.num(0);
                continue;
            }
            r.num(i + 1).num(hs.bet).num(wire(hs.lastAction));
        }
    }
    // Hole cards are repeated only to a returning player who is dealt into an unfinished hand;
    // others get a false flag and nothing after it.
    bool inHand = rejoin && viewer.seat > 0 && hand->seat(viewer.seat - 1).dealtIn && !hand->finished();
    r.flag(inHand);
    if (inHand) {
        const auto& hs = hand->seat(viewer.seat - 1);
        r.text(hs.hole[0].code()).text(hs.hole[1].code());
    }
    return r;
}

Reply HandMessages::switchSpect(const Table& t, int seatNumber) {
    Reply r("M016");
    bool active = seatNumber > 0 && t.hand() && !t.hand()->finished() && t.phase() == Table::Phase::Playing &&
                  t.hand()->seat(seatNumber - 1).dealtIn;
    r.num(seatNumber).flag(active).num(seatNumber > 0 ? t.stackOf(seatNumber) : 0);
    return r;
}

Reply HandMessages::exitUser(int seatNumber, bool robot) {
    Reply r("M011");
    r.num(seatNumber).flag(robot);
    return r;
}

// Built per viewer: the seat list is the same for all, but hole cards are added just for the
// viewer's own seat, and not while a house player runs it.
Reply HandMessages::deal(const Table& t, const User& viewer) {
    const Hand& h = *t.hand();
    Reply r("MG01");
    r.num(h.button() + 1);
    for (int i = 0; i < holdem::kMaxSeats; ++i) {
        const auto& s = h.seat(i);
        if (!s.dealtIn) {
            r.num(-1);
            continue;
        }
        r.num(s.stack).num(s.forcedBet);
    }
    if (viewer.seat > 0 && h.seat(viewer.seat - 1).dealtIn && !t.seat(viewer.seat - 1).house) {
        const auto& s = h.seat(viewer.seat - 1);
        r.text(s.hole[0].code()).text(s.hole[1].code());
    }
    return r;
}

Reply HandMessages::firstTurn(const Table& t, int seconds) {
    const Hand& h = *t.hand();
    Reply r("MG02");
    r.num(t.token()).num(h.toAct() + 1).num(seconds);
    buttons(r, h);
    return r;
}

Reply HandMessages::flop(const Table& t, const holdem::ActionOutcome& o, int seconds) {
    const Hand& h = *t.hand();
    Reply r("MG03");
    r.num(t.token()).num(h.toAct() + 1).num(seconds);
    actionBlock(r, o);
    auto board = h.board();
    for (size_t i = 0; i < 3; ++i) r.text(i < board.size() ? board[i].code() : "");
    pots(r, h);
    buttons(r, h);
    return r;
}

Reply HandMessages::turn(const Table& t, const holdem::ActionOutcome& o, int seconds) {
    const Hand& h = *t.hand();
    Reply r("MG04");
    r.num(t.token()).num(h.toAct() + 1).num(seconds);
    r.num(0);
    actionBlock(r, o);
    // A card and the pots are sent only when this action closed the round and dealt something.
    // Otherwise one empty text stands in and the pots are left out, so the buttons follow
    // directly.
    if (o.roundEnded && o.cardsDealt > 0 && !h.board().empty()) {
        r.text(h.board().back().code());
        pots(r, h);
    } else {
        r.text("");
    }
    buttons(r, h);
    return r;
}

Reply HandMessages::end(const Table& t, const holdem::ActionOutcome& o) {
    const Hand& h = *t.hand();
    const auto& res = h.result();
    Reply r("MG10");
    r.num(0);
    actionBlock(r, o);
    // Board cards the hand never dealt (a win by folds) stay in the deck: their places are empty.
    const auto dealt = h.board();
    for (size_t i = 0; i < 5; ++i) r.text(i < dealt.size() ? dealt[i].code() : "");
    r.num(res.pots.empty() ? 0 : res.pots[0].amount);
    r.num(res.pots.size() > 1 ? static_cast<int64_t>(res.pots.size() - 1) : 0);
    for (size_t i = 1; i < res.pots.size(); ++i) r.num(res.pots[i].amount);
    auto showdown = [&](const holdem::PotResult& p) {
        r.num(static_cast<int64_t>(p.winners.size()));
        for (int w : p.winners) r.num(w + 1);
        // Only a contested pot counts its players; a pot won by folds shows no cards.
        r.num(res.showdown ? static_cast<int64_t>(p.eligible.size()) : 1);
    };
    // The side pot count is repeated to introduce the winner blocks, which run in a different
    // order from the amounts: side pots first, main pot last. Without any pot, 0, 0 keeps the main
    // block's two fields.
    r.num(res.pots.size() > 1 ? static_cast<int64_t>(res.pots.size() - 1) : 0);
    for (size_t i = 1; i < res.pots.size(); ++i) showdown(res.pots[i]);
    if (!res.pots.empty()) showdown(res.pots[0]);
    else r.num(0).num(0);
    for (int i = 0; i < holdem::kMaxSeats; ++i) {
        const auto& s = h.seat(i);
        if (!s.dealtIn) {
            r.num(-1);
            continue;
        }
        r.num(s.stack);
        // Cards stay hidden for a hand that folded or has no evaluated rank, even at showdown. The
        // 7 announces the marks behind it, so it has to match their number.
        bool shown = res.showdown && !s.folded && res.best[static_cast<size_t>(i)].rank > 0;
        if (shown) {
            r.text(s.hole[0].code()).text(s.hole[1].code()).num(7);
            for (int m : res.marks[static_cast<size_t>(i)]) r.num(m);
        } else {
            r.text("").text("").num(0);
        }
    }
    for (int i = 0; i < holdem::kMaxSeats; ++i) {
        const auto& s = h.seat(i);
        r.num(s.dealtIn ? wire(s.lastAction) : -1);
    }
    return r;
}

Reply HandMessages::startProfiles(const Table& t, const User& viewer) {
    Reply r("M014");
    for (int i = 0; i < holdem::kMaxSeats; ++i) {
        const Seat& s = t.seat(i);
        if (!s.occupied() || s.house) continue;
        const Account& a = s.owner->account;
        r.num(i + 1).num(a.total_funds).num(a.total_funds).num(a.games).num(a.exp_level);
    }
    // Seat numbers start at 1, so 0 ends the list, whose length is not sent.
    r.num(0);
    if (!viewer.simulated()) r.num(viewer.account.zem).num(viewer.account.exp_current).num(viewer.account.expNeeded());
    return r;
}

Reply HandMessages::endProfiles(const Table& t, const User& viewer) {
    Reply r("M015");
    for (int i = 0; i < holdem::kMaxSeats; ++i) {
        const Seat& s = t.seat(i);
        if (!s.occupied() || s.house) continue;
        const Account& a = s.owner->account;
        r.num(i + 1).num(a.total_funds).num(a.total_funds).num(a.record_coins);
        r.num(a.wins).num(a.wins_consec).num(a.record_consec).num(a.exp_level).skip().text(a.best_hand);
    }
    r.num(0);
    if (!viewer.simulated()) r.num(viewer.account.exp_current).num(viewer.account.expNeeded());
    return r;
}

Reply HandMessages::chance(const Hand& hand, int index, uint64_t seed) {
    const auto& me = hand.seat(index);
    // The player's own seat is taken off. The clamp keeps at least one opponent, so a lone active
    // seat is still computed against one.
    int opponents = static_cast<int>(hand.activeSeats().size()) - 1;
    auto eq = holdem::Equity::calculate(me.hole, hand.board(), std::clamp(opponents, 1, 9), 2000, seed);
    int handType = -1;
    if (hand.board().size() >= 3) {
        std::vector<holdem::Card> cards(me.hole.begin(), me.hole.end());
        cards.insert(cards.end(), hand.board().begin(), hand.board().end());
        handType = holdem::HandEvaluator::handType(holdem::HandEvaluator::evaluate(cards));
    }
    Reply r("MG05");
    // Rounded to a whole percent: an equity of 0.456 gives 46.1 and is cut to 46. The hand type
    // stays -1 until the board has three cards.
    r.num(static_cast<int64_t>(eq.equity * 100.0 + 0.5)).num(handType);
    return r;
}

std::string HandMessages::bestHandText(const holdem::BestHand& b) {
    std::string s;
    // Rank 0 yields an empty string; otherwise the card codes are joined without a separator.
    if (b.rank == 0) return s;
    for (const auto& c : b.cards) s += c.code();
    return s;
}

}  // namespace zem::server
