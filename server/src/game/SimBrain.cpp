#include "game/SimBrain.h"

#include "holdem/Equity.h"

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

Action SimBrain::decide(const holdem::Hand& hand, int seat, uint64_t random) const {
    holdem::LegalActions la = hand.legalActions();
    if (la.seat != seat) return hand.timeoutAction();
    const auto& me = hand.seat(seat);
    int opponents = static_cast<int>(hand.activeSeats().size()) - 1;
    if (opponents < 1) return la.canCheck ? Action::check() : Action::call();
    auto eq = holdem::Equity::calculate(me.hole, hand.board(), std::min(opponents, 9), kTrials, random);
    double equity = eq.equity;
    double noise = (unit(random) - 0.5) * 0.16;
    Chips pot = hand.totalPot();
    Chips toCall = la.canCall ? la.callAmount : 0;
    double potOdds = toCall > 0 ? static_cast<double>(toCall) / static_cast<double>(pot + toCall) : 0.0;
    // Fair share of the pot at this table size; above it the hand is worth building.
    double fair = 1.0 / (opponents + 1);
    double strength = equity + noise + 0.1 * (loose_ - 0.5);
    bool bluff = unit(random) < 0.04 * (0.5 + aggro_);

    auto sizeTo = [&](double potFraction) {
        Chips want = la.currentBet + toCall + static_cast<Chips>(potFraction * static_cast<double>(pot + toCall));
        want = std::clamp(want, la.minTo, la.maxTo);
        // Round to the stake so that amounts look like a person chose them.
        Chips step = std::max<Chips>(hand.stake() / 2, 1);
        want = std::clamp((want + step / 2) / step * step, la.minTo, la.maxTo);
        return want;
    };
    bool canGrow = (la.canBet || la.canRaise) && la.minTo <= la.maxTo;
    if ((strength > fair * (1.6 - 0.5 * aggro_) || bluff) && canGrow) {
        double fraction = 0.5 + 0.5 * unit(random) + (strength > 0.8 ? 0.7 : 0.0);
        Chips to = sizeTo(fraction);
        if (to >= la.maxTo) return la.canAllIn ? Action::allIn() : Action::call();
        return la.canBet ? Action::bet(to) : Action::raise(to);
    }
    if (la.canCheck) return Action::check();
    if (strength >= potOdds * (1.1 - 0.3 * loose_) || toCall <= hand.stake() / 2) {
        if (la.canCall) return Action::call();
        if (la.canAllIn && strength > 0.5) return Action::allIn();
    }
    return Action::fold();
}

}  // namespace zem::server
