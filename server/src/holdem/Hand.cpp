/*
 * Runs the betting of a hand as a turn loop. start() posts the blinds and fixes all cards, then
 * hands over to advance(), which picks the next seat for which mustAct() holds or calls
 * closeRound(). Each accepted apply() moves chips from a seat's stack into its bet and calls
 * advance() again. closeRound() refunds an unmatched bet, clears the round's state and either
 * reveals the next street or calls finish(), which pays out the pots of buildPots(). Throughout,
 * contributed includes bet, and level_, lastRaise_, acted_ and actedLevel_ describe the current
 * round only.
 */
#include "holdem/Hand.h"

#include <algorithm>

namespace zem::holdem {

namespace {
bool live(const SeatState& s) { return s.dealtIn && !s.folded; }
}  // namespace

std::optional<Hand> Hand::start(const HandConfig& config, Deck deck) {
    // A stake below 2 would make the small blind, stake / 2, zero.
    if (config.stake < 2 || config.button < 0 || config.button >= kMaxSeats) return std::nullopt;
    const auto& placed = config.blinds;
    // The range test comes first, so a bad seat number never indexes stacks.
    auto dealtIn = [&](int seat) { return seat >= 0 && seat < kMaxSeats && config.stacks[seat] > 0; };
    if (!placed && !dealtIn(config.button)) return std::nullopt;
    if (placed &&
        (!dealtIn(placed->bigBlind) ||
         (placed->smallBlind != -1 && (!dealtIn(placed->smallBlind) || placed->smallBlind == placed->bigBlind))))
        return std::nullopt;
    int players = 0;
    for (Chips c : config.stacks)
        if (c > 0) ++players;
    // Two hole cards per player and five for the board, so three players need 11 cards. With the
    // count checked here, the deals below cannot run out.
    if (players < 2 || deck.remaining() < static_cast<size_t>(2 * players + 5)) return std::nullopt;

    Hand h;
    h.stake_ = config.stake;
    h.button_ = config.button;
    for (int i = 0; i < kMaxSeats; ++i) {
        auto& s = h.seats_[i];
        s.dealtIn = config.stacks[i] > 0;
        s.startStack = s.stack = s.dealtIn ? config.stacks[i] : 0;
    }
    if (placed) {
        h.sbSeat_ = placed->smallBlind;
        h.bbSeat_ = placed->bigBlind;
    } else if (players == 2) {
        h.sbSeat_ = h.button_;
        h.bbSeat_ = h.nextSeat(h.button_);
    } else {
        h.sbSeat_ = h.nextSeat(h.button_);
        h.bbSeat_ = h.nextSeat(h.sbSeat_);
    }
    // Posts a blind, or the whole stack if that is smaller, which puts the seat all-in. acted_
    // stays false, so the big blind still gets its turn when everyone has just called.
    auto post = [&](int seat, Chips amount) {
        auto& s = h.seats_[seat];
        const Chips paid = std::min(amount, s.stack);
        s.stack -= paid;
        s.bet = s.contributed = s.forcedBet = paid;
        s.allIn = s.stack == 0;
    };
    if (h.sbSeat_ >= 0) post(h.sbSeat_, h.smallBlind());
    post(h.bbSeat_, h.stake_);

    for (int seat : h.clockwise()) h.seats_[seat].hole[0] = deck.deal(), h.seats_[seat].hole[1] = deck.deal();
    // The whole board is drawn now; closeRound() later only raises boardSize_ to reveal it.
    for (auto& c : h.board_) c = deck.deal();

    // The level is the full stake even when the big blind posted less; callTarget() then limits
    // what others really have to match.
    h.level_ = h.stake_;
    h.lastRaise_ = h.stake_;
    ActionOutcome ignored;
    // Before the flop the seat after the big blind opens (heads-up: the button, who is the small blind).
    h.advance(h.bbSeat_, ignored);
    return h;
}

// A negative previous counts as -1, so the search begins at seat 0. The last step comes back to
// previous itself, which is therefore returned when it is the only seat with chips.
int Hand::nextButton(int previous, const std::array<Chips, kMaxSeats>& stacks) {
    for (int step = 1; step <= kMaxSeats; ++step) {
        const int seat = ((previous < 0 ? -1 : previous) + step) % kMaxSeats;
        if (stacks[seat] > 0) return seat;
    }
    return -1;
}

int Hand::nextSeat(int from) const {
    for (int step = 1; step <= kMaxSeats; ++step) {
        const int seat = (from + step) % kMaxSeats;
        if (seats_[seat].dealtIn) return seat;
    }
    return from;
}

std::vector<int> Hand::clockwise() const {
    std::vector<int> out;
    for (int step = 1; step <= kMaxSeats; ++step) {
        const int seat = (button_ + step) % kMaxSeats;
        if (seats_[seat].dealtIn) out.push_back(seat);
    }
    return out;
}

std::vector<int> Hand::activeSeats() const {
    std::vector<int> out;
    for (int seat : clockwise())
        if (!seats_[seat].folded) out.push_back(seat);
    return out;
}

int Hand::countActive() const {
    int n = 0;
    for (const auto& s : seats_)
        if (live(s)) ++n;
    return n;
}

int Hand::bettorsLeft() const {
    int n = 0;
    for (const auto& s : seats_)
        if (live(s) && !s.allIn) ++n;
    return n;
}

// Looks at chips really bet, so it can be below level_: with a stake of 10, a big blind that has
// only 6 gives 6 here while level_ is 10.
Chips Hand::currentBet() const {
    Chips top = 0;
    for (const auto& s : seats_) top = std::max(top, s.bet);
    return top;
}

// The bet a seat has to reach: the round's level, but never more than the most any other
// live seat can put in on this round.
Chips Hand::callTarget(int seat) const {
    // Example: at level 100, if the only other live seat is all-in with a bet of 30, reach is 30
    // and so is the target. A seat that has already bet 50 then owes nothing.
    Chips reach = 0;
    for (int i = 0; i < kMaxSeats; ++i)
        if (i != seat && live(seats_[i])) reach = std::max(reach, seats_[i].bet + seats_[i].stack);
    return std::min(level_, reach);
}

// A seat short of its target has to act even if it acted before, because the level rose since. A
// seat that owes nothing gets one turn per round, and only while another live seat still has chips
// to answer a bet.
bool Hand::mustAct(int seat) const {
    const auto& s = seats_[seat];
    if (!live(s) || s.allIn) return false;
    if (s.bet < callTarget(seat)) return true;
    if (acted_[seat]) return false;
    for (int i = 0; i < kMaxSeats; ++i)
        if (i != seat && live(seats_[i]) && !seats_[i].allIn) return true;
    return false;
}

// Example for the last test: a seat bets 10 with a stake of 10, and an all-in to 16 follows. The
// level grew by 6, less than lastRaise_ (10), so the seat may not raise. A further all-in to 22
// makes the growth 12 and opens raising again.
bool Hand::canRaise(int seat) const {
    const auto& s = seats_[seat];
    if (!live(s) || s.allIn) return false;
    if (s.bet + s.stack <= level_) return false;  // the stack only covers a call
    bool someoneToAnswer = false;
    for (int i = 0; i < kMaxSeats; ++i)
        if (i != seat && live(seats_[i]) && !seats_[i].allIn) someoneToAnswer = true;
    if (!someoneToAnswer) return false;
    // Closed for a seat that has acted, until the bet level has grown by a full raise since.
    return !acted_[seat] || level_ - actedLevel_[seat] >= lastRaise_;
}

LegalActions Hand::legalActions() const {
    LegalActions la;
    if (toAct_ < 0) return la;
    const auto& s = seats_[toAct_];
    la.seat = toAct_;
    la.currentBet = s.bet;
    la.stack = s.stack;
    la.allInTo = s.bet + s.stack;
    la.maxTo = la.allInTo;
    la.canFold = true;
    // The target can lie below the seat's own bet when the others are short, hence the floor at
    // zero.
    const Chips toCall = std::max<Chips>(0, callTarget(toAct_) - s.bet);
    la.callAmount = std::min(toCall, s.stack);
    la.canCheck = toCall == 0;
    la.canCall = toCall > 0;
    const bool raise = canRaise(toAct_);
    // Before the flop level_ starts at the stake, so opening there is a raise, not a bet.
    la.canBet = raise && level_ == 0;
    la.canRaise = raise && level_ > 0;
    // A stack too short for a full raise may still go all-in: at level 20 with lastRaise_ 10 the
    // minimum is 30, but a seat with 25 in total gets minTo = maxTo = 25.
    la.minTo = std::min(level_ + lastRaise_, la.maxTo);
    if (!raise) la.minTo = la.maxTo = 0;
    // Without the right to raise, all-in is allowed only as a call that takes the whole stack.
    la.canAllIn = raise || (la.canCall && s.stack <= toCall);
    return la;
}

Action Hand::timeoutAction() const { return legalActions().canCheck ? Action::check() : Action::fold(); }

ActionOutcome Hand::apply(int seat, Action action) {
    ActionOutcome out;
    out.seat = seat;
    // This test must precede the turn test: after the end toAct_ is -1, and a seat of -1 would
    // otherwise pass as the one to act and index seats_.
    if (finished()) return out.error = ActionError::HandOver, out;
    if (seat != toAct_) return out.error = ActionError::NotYourTurn, out;
    const LegalActions la = legalActions();
    auto& s = seats_[seat];

    Chips to = s.bet;  // the seat's bet after the action
    switch (action.type) {
        case ActionType::Fold: break;
        case ActionType::Check:
            if (!la.canCheck) return out.error = ActionError::NotAllowed, out;
            break;
        case ActionType::Call:
            if (!la.canCall) return out.error = ActionError::NotAllowed, out;
            to = s.bet + la.callAmount;
            break;
        case ActionType::Bet:
        case ActionType::Raise:
            if (action.type == ActionType::Bet ? !la.canBet : !la.canRaise)
                return out.error = ActionError::NotAllowed, out;
            // The amount is the total bet to reach on this round, not the chips added: a seat with
            // 5 in that raises to 30 pays 25.
            if (action.amount < la.minTo || action.amount > la.maxTo)
                return out.error = ActionError::AmountOutOfRange, out;
            to = action.amount;
            break;
        case ActionType::AllIn:
            if (!la.canAllIn) return out.error = ActionError::NotAllowed, out;
            to = la.allInTo;
            break;
        default: return out.error = ActionError::NotAllowed, out;
    }

    // All refusals have returned by now, so the changes from here on are never left half done.
    ActionType taken = action.type;
    if (action.type == ActionType::Fold) {
        s.folded = true;
    } else {
        const Chips paid = to - s.bet;
        s.stack -= paid;
        s.bet = to;
        s.contributed += paid;
        out.paid = paid;
        if (s.stack == 0 && paid > 0) s.allIn = true;
        // A call, bet or raise that empties the stack is recorded as an all-in.
        if (s.allIn) taken = ActionType::AllIn;
        // A short all-in lifts the level but leaves lastRaise_ alone, so the next minimum raise
        // keeps its full size.
        if (to > level_) {
            if (to - level_ >= lastRaise_) lastRaise_ = to - level_;  // a full raise reopens the betting
            level_ = to;
        }
    }
    s.lastAction = taken;
    // Both must be set before advance(), whose mustAct() reads acted_ and whose closeRound()
    // clears them for the next round.
    acted_[seat] = true;
    actedLevel_[seat] = level_;
    out.taken = taken;
    // Taken before advance(), which may zero the bets, refund chips or pay out pots; the outcome
    // shows the seat right after its action.
    out.betAfter = s.bet;
    out.stackAfter = s.stack;
    advance(seat, out);
    return out;
}

// Passes the turn on after `from`, closing the round when nobody has to act.
void Hand::advance(int from, ActionOutcome& out) {
    toAct_ = -1;
    if (countActive() <= 1) {
        closeRound(out);
        return;
    }
    // The final step returns to `from`, so at the start of the hand the big blind is asked last.
    for (int step = 1; step <= kMaxSeats; ++step) {
        const int seat = (from + step) % kMaxSeats;
        if (mustAct(seat)) {
            toAct_ = seat;
            return;
        }
    }
    closeRound(out);
}

void Hand::closeRound(ActionOutcome& out) {
    out.roundEnded = true;
    // Chips nobody could call go back to their owner.
    int topSeat = -1;
    // Bets of 100, 60 and 60 give top 100 and second 60, so 40 go back. Two equal top bets make
    // second equal to top, and nothing is returned.
    Chips top = 0, second = 0;
    for (int i = 0; i < kMaxSeats; ++i) {
        const Chips b = seats_[i].bet;
        if (b > top) second = top, top = b, topSeat = i;
        else if (b > second) second = b;
    }
    if (topSeat >= 0 && top > second) {
        auto& s = seats_[topSeat];
        const Chips back = top - second;
        s.bet -= back;
        s.contributed -= back;
        s.stack += back;
        // A refunded seat has chips again and is no longer all-in. This has to be settled before
        // bettorsLeft() and buildPots() read the flag.
        s.allIn = s.stack == 0;
        result_.returned[topSeat] += back;
    }
    for (auto& s : seats_) s.bet = 0;
    level_ = 0;
    lastRaise_ = stake_;
    acted_.fill(false);
    actedLevel_.fill(0);

    if (countActive() <= 1) {
        finish();
        out.handEnded = true;
        return;
    }
    // Deal the next street; with at most one seat able to bet, deal them all.
    do {
        if (street_ == Street::River) {
            finish();
            out.handEnded = true;
            return;
        }
        const size_t before = boardSize_;
        street_ = static_cast<Street>(static_cast<int>(street_) + 1);
        boardSize_ = street_ == Street::Flop ? 3 : street_ == Street::Turn ? 4 : 5;
        out.cardsDealt += static_cast<int>(boardSize_ - before);
    } while (bettorsLeft() <= 1);

    // At least two seats can bet here and all bets are zero, so this finds the first of them left
    // of the button.
    for (int step = 1; step <= kMaxSeats; ++step) {
        const int seat = (button_ + step) % kMaxSeats;
        if (mustAct(seat)) {
            toAct_ = seat;
            return;
        }
    }
}

std::vector<Pot> Hand::buildPots() const {
    std::vector<Pot> pots;
    std::array<Chips, kMaxSeats> in{};
    // Only chips from closed rounds count; bets still in front of the seats are taken off.
    for (int i = 0; i < kMaxSeats; ++i) in[i] = seats_[i].contributed - seats_[i].bet;
    const std::vector<int> order = activeSeats();
    std::vector<Chips> levels;
    Chips top = 0;
    for (int seat : order) {
        top = std::max(top, in[seat]);
        // Each all-in total caps a pot, since that seat can win no more than this from each
        // opponent. The largest live total closes the last pot, and equal levels merge below.
        if (seats_[seat].allIn) levels.push_back(in[seat]);
    }
    levels.push_back(top);
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    Chips below = 0;
    for (Chips level : levels) {
        Pot pot;
        // Each seat, folded ones included, pays the slice of its total between below and level.
        // With A all-in for 30, B and C in for 100 and D folded after 20, level 30 collects
        // 30+30+30+20 = 110 for A, B and C, and level 100 collects 140 for B and C.
        for (int i = 0; i < kMaxSeats; ++i) pot.amount += std::clamp(in[i], below, level) - below;
        for (int seat : order)
            if (in[seat] >= level) pot.eligible.push_back(seat);
        below = level;
        if (pot.amount > 0) pots.push_back(std::move(pot));
    }
    // Chips of folded seats above every live seat's total (not expected after the uncalled
    // bets went back) stay in the last pot.
    Chips rest = 0;
    for (int i = 0; i < kMaxSeats; ++i) rest += std::max<Chips>(0, in[i] - below);
    if (rest > 0 && !pots.empty()) pots.back().amount += rest;
    return pots;
}

std::vector<Pot> Hand::pots() const { return buildPots(); }

Chips Hand::totalPot() const {
    Chips total = 0;
    for (const auto& s : seats_) total += s.contributed;
    return total;
}

// Needs the uncalled bet refunded and all bets zeroed first, as closeRound() does, so that the
// pots hold every contributed chip.
void Hand::finish() {
    street_ = Street::Finished;
    toAct_ = -1;
    const std::vector<int> order = activeSeats();
    result_.showdown = order.size() >= 2;
    if (result_.showdown) {
        boardSize_ = 5;
        for (int seat : order) {
            const auto& s = seats_[seat];
            const std::array<Card, 7> seven{s.hole[0], s.hole[1], board_[0], board_[1],
                                            board_[2], board_[3], board_[4]};
            result_.best[seat] = HandEvaluator::best(seven);
            // Bit k of usedMask refers to position k of `seven`, so marks keep the order hole
            // cards, then board.
            for (int k = 0; k < 7; ++k) result_.marks[seat][k] = (result_.best[seat].usedMask >> k) & 1;
        }
    }
    for (Pot& pot : buildPots()) {
        PotResult pr;
        pr.amount = pot.amount;
        pr.eligible = pot.eligible;
        HandRank bestRank = 0;
        if (result_.showdown && pot.eligible.size() >= 2) {
            for (int seat : pot.eligible) bestRank = std::max(bestRank, result_.best[seat].rank);
            for (int seat : pot.eligible)
                if (result_.best[seat].rank == bestRank) pr.winners.push_back(seat);
            pr.winningRank = bestRank;
        } else {
            // Without a contest the pot has a single eligible seat, which takes it without its
            // rank being looked at.
            pr.winners = pot.eligible;
        }
        const Chips n = static_cast<Chips>(pr.winners.size());
        const Chips share = pot.amount / n;
        // 101 chips for two winners give shares of 51 and 50. The winners keep the clockwise order
        // of eligible, which decides who gets the odd chips.
        Chips odd = pot.amount % n;
        for (int seat : pr.winners) {
            const Chips won = share + (odd > 0 ? 1 : 0);
            if (odd > 0) --odd;
            pr.shares.push_back(won);
            // Only stacks grow; contributed stays as it was, so totalPot() still reports the
            // played amount afterwards.
            seats_[seat].stack += won;
            result_.won[seat] += won;
        }
        result_.pots.push_back(std::move(pr));
    }
}

}  // namespace zem::holdem
