#pragma once
#include "holdem/Hand.h"

#include <array>
#include <cstdint>

namespace zem::server {

// The choices of a simulated player: its equity against the players still in the hand (a table
// before the flop, a small Monte Carlo estimate kept for the rest of the street after it),
// compared with the pot odds, with a personal style and some randomness.
class SimBrain {
public:
    // Looseness and aggression in 0..1 make each simulated player a little different.
    SimBrain(double looseness, double aggression) : loose_(looseness), aggro_(aggression) {}

    holdem::Action decide(const holdem::Hand& hand, int seat, uint64_t random) const;
    // Trials of an estimate after the flop. The decision adds noise of its own several times the
    // sampling error of this many; the estimate holds for the street, scaled when players fold.
    static constexpr uint32_t kTrials = 64;

private:
    double equity(const holdem::Hand& hand, int seat, int opponents, uint64_t random) const;

    double loose_;
    double aggro_;
    // The latest estimate after the flop, for the next decision on the same street.
    struct Estimate {
        std::array<holdem::Card, 2> hole{};
        std::array<holdem::Card, 5> board{};
        size_t boardSize = 0;
        int opponents = 0;
        double equity = -1;
    };
    mutable Estimate last_;
};

}  // namespace zem::server
