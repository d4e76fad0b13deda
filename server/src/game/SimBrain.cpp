#include "game/SimBrain.h"

#include "holdem/Equity.h"
#include "holdem/PreflopEquity.h"

#include <algorithm>
#include <cmath>

namespace zem::server {

using holdem::Action;
using holdem::Chips;

namespace {
// A uniform number in [0, 1) from 53 bits of a word.
double unit(uint64_t& w) {
    w = w * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(w >> 11) * (1.0 / 9007199254740992.0);
}
}  // namespace

double SimBrain::equity(const holdem::Hand& hand, int seat, int opponents, uint64_t random) const {
    const auto& hole = hand.seat(seat).hole;
    const auto& board = hand.board();
    if (board.empty()) return holdem::PreflopEquity::of(hole[0], hole[1], opponents);
    const bool same = last_.equity >= 0 && last_.hole == hole && last_.boardSize == board.size() &&
                      std::equal(board.begin(), board.end(), last_.board.begin());
    if (!same) {
        last_.hole = hole;
        last_.boardSize = board.size();
        std::copy(board.begin(), board.end(), last_.board.begin());
        last_.opponents = opponents;
        last_.equity = holdem::Equity::calculate(hole, board, opponents, kTrials, random).equity;
    }
    if (opponents == last_.opponents) return last_.equity;
    // Players folded since (or, after a seat change, joined): beating k hands is close to beating
    // one hand k times over, so the share scales as a power of the field's size.
    return std::pow(last_.equity, static_cast<double>(opponents) / last_.opponents);
}

Action SimBrain::decide(const holdem::Hand& hand, int seat, uint64_t random) const {
    holdem::LegalActions la = hand.legalActions();
    if (la.seat != seat) return hand.timeoutAction();
    int opponents = static_cast<int>(hand.activeSeats().size()) - 1;
    if (opponents < 1) return la.canCheck ? Action::check() : Action::call();
    const double eq = equity(hand, seat, std::min(opponents, 9), random);
    Chips pot = std::max<Chips>(hand.totalPot(), 1);
    Chips toCall = la.canCall ? la.callAmount : 0;
    // Strength against the field: 1 is an average hand at this table size.
    double fair = 1.0 / (opponents + 1);
    double rel = eq / fair + (unit(random) - 0.5) * 0.3 + 0.2 * (loose_ - 0.5);
    // Big bets come from strong hands, so the same cards are worth less against them.
    bool preflop = hand.board().empty();
    double pressure = std::min(2.0, static_cast<double>(toCall) / static_cast<double>(pot));
    if (preflop && toCall <= hand.stake()) pressure = 0;  // only the blinds so far

    auto sizeTo = [&](double potFraction) {
        Chips want = la.currentBet + toCall + static_cast<Chips>(potFraction * static_cast<double>(pot + toCall));
        // Round to half the stake so that amounts look like a person chose them.
        Chips step = std::max<Chips>(hand.stake() / 2, 1);
        want = (want + step / 2) / step * step;
        return std::clamp(want, la.minTo, la.maxTo);
    };
    bool canGrow = (la.canBet || la.canRaise) && la.minTo <= la.maxTo;
    double raiseAbove = (la.canCheck ? 1.3 : 2.0) - 0.3 * aggro_ + 1.2 * pressure;
    bool bluff = la.canCheck && !preflop && unit(random) < 0.06 + 0.08 * aggro_;
    if (canGrow && (rel > raiseAbove || bluff)) {
        Chips to = sizeTo(0.45 + 0.45 * unit(random));
        if (to >= la.maxTo) {
            // Everything in only with a hand that is well ahead of the field.
            if (la.canAllIn && rel > 2.6) return Action::allIn();
        } else {
            return la.canBet ? Action::bet(to) : Action::raise(to);
        }
    }
    if (la.canCheck) return Action::check();
    double need = static_cast<double>(toCall) / static_cast<double>(pot + toCall);
    // Cheap looks before the flop are worth more than the pot odds say.
    if (preflop) need *= 0.75 - 0.2 * loose_;
    double effective = eq * (1.0 - 0.45 * pressure);
    if (effective > need * 1.15 || toCall <= hand.stake() / 2) {
        if (la.canCall) return Action::call();
        if (la.canAllIn && rel > 2.2) return Action::allIn();
    }
    return Action::fold();
}

}  // namespace zem::server
