#pragma once
#include "holdem/Hand.h"

#include <cstdint>

namespace zem::server {

// The choices of a simulated player: Monte Carlo equity against the players still in the hand,
// compared with the pot odds, with a personal style and some randomness.
class SimBrain {
public:
    // Looseness and aggression in 0..1 make each simulated player a little different.
    SimBrain(double looseness, double aggression) : loose_(looseness), aggro_(aggression) {}

    holdem::Action decide(const holdem::Hand& hand, int seat, uint64_t random) const;
    // Trials per decision; a few hundred are plenty for a table opponent.
    static constexpr uint32_t kTrials = 200;

private:
    double loose_;
    double aggro_;
};

}  // namespace zem::server
