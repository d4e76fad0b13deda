/*
 * Plays a hand record forward into a list of table snapshots, one for each deal, action, new
 * board, showdown and pot award. The constructor does all the work on one running state, now_, and
 * push() copies it into the list, so every change must be made before the push that shows it.
 * Closing a betting round returns uncalled chips and rebuilds the pots from what each seat has put
 * in. The record's own pots, bets and final stacks are compared with the computed ones, and a
 * mismatch is noted without stopping the replay.
 */
#include "handhistory/Replay.h"

#include <algorithm>

namespace zem::handhistory {

const SeatView* TableState::seat(int number) const {
    for (const auto& s : seats)
        if (s.seat == number) return &s;
    return nullptr;
}

// Awarded pots are left out because their chips are already back in the winners' stacks. Bets of
// the current round are added because they are not in a pot yet.
Chips TableState::totalPot() const {
    Chips total = 0;
    for (const auto& p : pots)
        if (!p.awarded) total += p.amount;
    for (const auto& s : seats) total += s.bet;
    return total;
}

namespace {
constexpr size_t boardAfter(Street s) {
    return s == Street::Preflop ? 0 : s == Street::Flop ? 3 : s == Street::Turn ? 4 : 5;
}

// Seats clockwise from the left of the button, as the table lists a pot's players.
std::vector<const SeatView*> clockwise(const std::vector<SeatView>& seats, int button) {
    // The pointers refer into the caller's vector and hold only while it is not resized.
    std::vector<const SeatView*> out;
    for (const auto& s : seats) out.push_back(&s);
    auto order = [button](const SeatView* s) { return (s->seat - button - 1 + 2 * kMaxSeats) % kMaxSeats; };
    std::sort(out.begin(), out.end(), [&](auto* a, auto* b) { return order(a) < order(b); });
    return out;
}

// The main pot and the side pots from the chips gathered so far: one level per all-in total of
// a player still in, and the highest total of those still in.
std::vector<PotView> buildPots(const std::vector<SeatView>& seats, int button) {
    std::vector<PotView> pots;
    const auto order = clockwise(seats, button);
    std::vector<Chips> levels;
    Chips top = 0;
    for (const SeatView* s : order) {
        if (s->folded) continue;
        // Chips put in during earlier rounds; the current bet is not gathered yet.
        const Chips in = s->contributed - s->bet;
        top = std::max(top, in);
        if (s->allIn) levels.push_back(in);
    }
    levels.push_back(top);
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    Chips below = 0;
    for (Chips level : levels) {
        PotView pot;
        // Each seat pays the slice of its chips between the last level and this one, folded seats
        // included. With 50 all-in and two others at 100, the levels are 50 and 100: a pot of 150
        // for all three, then one of 100 for the two.
        for (const auto& s : seats) pot.amount += std::clamp(s.contributed - s.bet, below, level) - below;
        for (const SeatView* s : order)
            if (!s->folded && s->contributed - s->bet >= level) pot.eligible.push_back(s->seat);
        below = level;
        if (pot.amount > 0) pots.push_back(std::move(pot));
    }
    // Chips of folded seats above the highest level match no level, so they go into the last pot
    // and the total stays right.
    Chips rest = 0;
    for (const auto& s : seats) rest += std::max<Chips>(0, s.contributed - s.bet - below);
    if (rest > 0 && !pots.empty()) pots.back().amount += rest;
    return pots;
}
}  // namespace

// Keeps the first reason only, since later ones often follow from it.
void Replay::fail(const std::string& why) {
    if (error_.empty()) error_ = why;
}

SeatView* Replay::seatOf(int number) {
    for (auto& s : now_.seats)
        if (s.seat == number) return &s;
    return nullptr;
}

void Replay::push(StepKind kind, int action, int pot) {
    now_.kind = kind;
    now_.action = action;
    now_.pot = pot;
    steps_.push_back(now_);
}

void Replay::gather() {
    // Chips nobody called go back to their owner.
    SeatView* topSeat = nullptr;
    Chips top = 0, second = 0;
    for (auto& s : now_.seats) {
        if (s.bet > top) {
            second = top;
            top = s.bet;
            topSeat = &s;
        } else if (s.bet > second) {
            second = s.bet;
        }
    }
    // With bets of 100 and 60, 40 goes back and the bet counts as 60. The seat then has chips
    // again, so its all-in mark is cleared. This must come before the bets are zeroed and the pots
    // built.
    if (topSeat && top > second) {
        const Chips back = top - second;
        topSeat->bet -= back;
        topSeat->contributed -= back;
        topSeat->stack += back;
        topSeat->allIn = topSeat->stack == 0;
    }
    for (auto& s : now_.seats) {
        s.bet = 0;
        s.acted = false;
    }
    now_.pots = buildPots(now_.seats, button_);
}

Replay::Replay(const HandRecord& record) : button_(record.button) {
    for (const auto& s : record.seats) {
        SeatView v;
        v.seat = s.seat;
        v.stack = s.stack;
        now_.seats.push_back(v);
    }
    for (const auto& b : record.blinds) {
        SeatView* s = seatOf(b.seat);
        // A blind that does not fit is skipped entirely, so a stack cannot go negative.
        if (!s || b.amount < 0 || b.amount > s->stack) {
            fail("a blind is more than its seat holds");
            continue;
        }
        s->stack -= b.amount;
        s->bet += b.amount;
        s->contributed += b.amount;
        s->allIn = s->stack == 0 && b.amount > 0;
    }
    auto nextToAct = [&](size_t from) {
        // Gives 0 when the next action belongs to another street, so no seat is shown to act while
        // a round is ending.
        return from < record.actions.size() && record.actions[from].street == now_.street ? record.actions[from].seat
                                                                                          : 0;
    };
    // Each street that comes is its own step: the bets go in, then its cards.
    auto dealNext = [&] {
        gather();
        now_.street = static_cast<Street>(static_cast<int>(now_.street) + 1);
        const size_t want = boardAfter(now_.street);
        if (record.board.size() < want) fail("an action comes on a street whose cards the board lacks");
        // Copies at most the cards the record has, so a short board is reported above but not read
        // past its end.
        now_.board.assign(record.board.begin(),
                          record.board.begin() + static_cast<long>(std::min(want, record.board.size())));
    };
    now_.toAct = nextToAct(0);
    push(StepKind::Deal);

    for (size_t i = 0; i < record.actions.size(); ++i) {
        const ActionRecord& a = record.actions[i];
        if (a.street < now_.street) fail("an action comes after its street ended");
        // Deals street by street, so each board gets its own step even when a street has no
        // actions.
        while (a.street > now_.street) {
            dealNext();
            now_.toAct = nextToAct(i);
            push(StepKind::Board);
        }
        SeatView* s = seatOf(a.seat);
        if (!s) {
            fail("an action of a seat not in the hand");
            continue;
        }
        if (s->folded || s->allIn) fail("a seat acts after folding or going all-in");
        if (a.kind == ActionKind::Fold) {
            s->folded = true;
        } else if (a.kind == ActionKind::Check) {
            if (a.amount != 0) fail("a check puts chips in");
        } else if (a.amount < 0 || a.amount > s->stack) {
            // No chips move here, but the step is still pushed below, so the action remains
            // visible in the replay.
            fail("an action puts in more than its seat holds");
        } else {
            s->stack -= a.amount;
            s->bet += a.amount;
            s->contributed += a.amount;
            s->allIn = s->stack == 0 && a.amount > 0;
            // The amount is what is added and to is the street's total: with 10 already in, a
            // raise adding 30 must have to equal to 40.
            if (s->bet != a.to) fail("an action's bet does not add up");
            if (s->allIn != a.allIn) fail("an action's all-in mark does not fit its stack");
        }
        s->acted = true;
        s->lastAction = a.kind;
        now_.toAct = nextToAct(i + 1);
        push(StepKind::Action, static_cast<int>(i));
    }

    // The last round closes, the rest of the board comes (an all-in run-out), then the showdown.
    now_.toAct = 0;
    // Stopping at the river keeps the street from being advanced past the last value.
    while (now_.board.size() < record.board.size() && now_.street < Street::River) {
        dealNext();
        push(StepKind::Board);
    }
    // Gathers the final bets when no further street did so; after a run-out the bets are already
    // zero and the pots come out the same.
    gather();
    if (record.showdown) {
        for (auto& s : now_.seats) {
            const SeatRecord* r = record.seat(s.seat);
            s.cardsUp = !s.folded && r && r->shown;
        }
        push(StepKind::Showdown);
    }

    if (now_.pots.size() != record.pots.size()) fail("the recorded pots are not the ones the actions make");
    for (size_t k = 0; k < now_.pots.size(); ++k) {
        PotView& pot = now_.pots[k];
        if (k >= record.pots.size()) break;
        const PotRecord& pr = record.pots[k];
        if (pr.amount != pot.amount) fail("a recorded pot is not the one the actions make");
        Chips paid = 0;
        for (const auto& w : pr.winners) {
            SeatView* s = seatOf(w.seat);
            // Only a seat that has not folded and has paid up to the pot's level is eligible;
            // other winners get no chips.
            if (!s || std::find(pot.eligible.begin(), pot.eligible.end(), w.seat) == pot.eligible.end()) {
                fail("a pot is paid to a seat that could not win it");
                continue;
            }
            s->stack += w.amount;
            s->won += w.amount;
            paid += w.amount;
        }
        if (paid != pot.amount) fail("a pot's winners are not paid the pot");
        pot.awarded = true;
        pot.winners = pr.winners;
        // One step per pot, so stacks grow award by award. A computed pot without a recorded one
        // is never awarded.
        push(StepKind::Award, -1, static_cast<int>(k));
    }
    // Steps cannot be empty here, as the deal is always pushed. End is added only when no pot was
    // awarded, so the list still has a closing step.
    if (steps_.back().kind != StepKind::Award) push(StepKind::End);
    for (const auto& s : now_.seats) {
        const SeatRecord* r = record.seat(s.seat);
        if (r && r->endStack != s.stack)
            fail("seat " + std::to_string(s.seat) + " ends with other chips than recorded");
    }
    steps_.back().finished = true;
}

// The street never goes back between steps, so the first match is where it begins. If the hand
// ended earlier, the result is the number of steps, one past the last.
size_t Replay::streetStart(Street street) const {
    for (size_t i = 0; i < steps_.size(); ++i)
        if (steps_[i].street >= street) return i;
    return steps_.size();
}

}  // namespace zem::handhistory
