/*
 * Copies a live hand into a record: the deal opens it, each action adds a line, and the end fills
 * in board, pots and final stacks. The engine counts seats from 0 and the record from 1, so seat
 * numbers shift by one on the way in and back again on lookup. Between calls the builder keeps the
 * street and the bet to match, because the hand passed to an action has already moved past it.
 * Calls must therefore follow the order of play, with no action left out.
 */
#include "game/HandRecordBuilder.h"

#include "handhistory/HandNames.h"
#include "holdem/HandEvaluator.h"

#include <algorithm>

namespace zem::server {

namespace hh = zem::handhistory;
using holdem::ActionType;

// Ranks run from 2 to 14, so rank 14 reads index 12 and gives A.
std::string HandRecordBuilder::cardText(holdem::Card c) {
    static constexpr char kRanks[] = "23456789TJQKA";
    static constexpr char kSuits[] = "dhsc";  // the engine's suit order
    return {kRanks[c.rank() - 2], kSuits[static_cast<int>(c.suit())]};
}

void HandRecordBuilder::start(const holdem::Hand& hand, const std::array<Player, holdem::kMaxSeats>& players,
                              hh::TableInfo table, int64_t handId, int64_t startedAt) {
    hh::HandRecord r;
    r.handId = handId;
    r.startedAt = startedAt;
    table.smallBlind = hand.smallBlind();
    table.bigBlind = hand.stake();
    r.table = std::move(table);
    r.button = hand.button() + 1;
    for (int i = 0; i < holdem::kMaxSeats; ++i) {
        const auto& s = hand.seat(i);
        // Seats not dealt in are left out, so a position in the list is not a seat number; use the
        // seat field.
        if (!s.dealtIn) continue;
        const Player& p = players[static_cast<size_t>(i)];
        hh::SeatRecord seat;
        seat.seat = i + 1;
        seat.uid = p.uid;
        seat.name = p.name;
        seat.house = p.house;
        seat.stack = s.startStack;
        seat.cards = {cardText(s.hole[0]), cardText(s.hole[1])};
        // Provisional until finish() writes the settled stack.
        seat.endStack = s.stack;
        r.seats.push_back(std::move(seat));
    }
    // A negative seat means that blind was not posted.
    if (hand.smallBlindSeat() >= 0)
        r.blinds.push_back(
            {hand.smallBlindSeat() + 1, hh::BlindKind::Small, hand.seat(hand.smallBlindSeat()).forcedBet});
    if (hand.bigBlindSeat() >= 0)
        r.blinds.push_back({hand.bigBlindSeat() + 1, hh::BlindKind::Big, hand.seat(hand.bigBlindSeat()).forcedBet});
    record_ = std::move(r);
    street_ = holdem::Street::Preflop;
    // Calls before the flop are measured against the full stake, whatever the big blind seat
    // actually put in.
    level_ = hand.stake();
    // A hand can be over straight from the deal, with no action to trigger finish().
    if (hand.finished()) finish(hand);
}

void HandRecordBuilder::action(const holdem::Hand& hand, const holdem::ActionOutcome& o) {
    hh::ActionRecord a;
    // Uses the remembered street, since the hand may already be on the next one; the cap keeps
    // later values on the fourth street.
    a.street = static_cast<hh::Street>(std::min<int>(static_cast<int>(street_), 3));
    a.seat = o.seat + 1;
    a.amount = o.paid;
    a.to = o.betAfter;
    // Requiring a payment keeps a check or fold with no chips left from counting as all-in.
    a.allIn = o.stackAfter == 0 && o.paid > 0;
    switch (o.taken) {
        case ActionType::Fold: a.kind = hh::ActionKind::Fold; break;
        case ActionType::Check: a.kind = hh::ActionKind::Check; break;
        case ActionType::Call: a.kind = hh::ActionKind::Call; break;
        case ActionType::Bet: a.kind = hh::ActionKind::Bet; break;
        case ActionType::Raise: a.kind = hh::ActionKind::Raise; break;
        default:  // all-in: a call, bet or raise of the whole stack
            // With 100 to match, all-in to 80 is a call and to 250 a raise; with nothing to match,
            // 80 is a bet.
            a.kind = o.betAfter <= level_ ? hh::ActionKind::Call
                     : level_ == 0        ? hh::ActionKind::Bet
                                          : hh::ActionKind::Raise;
            break;
    }
    record_.actions.push_back(a);
    // A fold or short all-in leaves a smaller bet, which must not lower the level.
    level_ = std::max(level_, o.betAfter);
    if (o.roundEnded) {
        level_ = 0;
        street_ = hand.street();
    }
    if (o.handEnded) finish(hand);
}

void HandRecordBuilder::finish(const holdem::Hand& hand) {
    const auto& res = hand.result();
    // Board and pots are cleared first, so a repeated call replaces them instead of adding to
    // them.
    record_.board.clear();
    for (holdem::Card c : hand.board()) record_.board.push_back(cardText(c));
    record_.showdown = res.showdown;
    for (auto& seat : record_.seats) {
        const auto& s = hand.seat(seat.seat - 1);
        seat.endStack = s.stack;
        seat.shown = res.showdown && !s.folded;
    }
    record_.pots.clear();
    for (const auto& p : res.pots) {
        hh::PotRecord pot;
        pot.amount = p.amount;
        for (int e : p.eligible) pot.eligible.push_back(e + 1);
        for (size_t k = 0; k < p.winners.size(); ++k) {
            const int w = p.winners[k];
            hh::WinnerRecord winner;
            winner.seat = w + 1;
            winner.amount = p.shares[k];
            // Without a winning rank the hand name and best cards stay empty. The best hands are
            // indexed by engine seat, not by place among the winners.
            if (p.winningRank > 0) {
                const auto& best = res.best[static_cast<size_t>(w)];
                winner.hand = hh::handTypeName(holdem::HandEvaluator::handType(best.rank));
                for (holdem::Card c : best.cards) winner.best.push_back(cardText(c));
            }
            pot.winners.push_back(std::move(winner));
        }
        record_.pots.push_back(std::move(pot));
    }
}

}  // namespace zem::server
