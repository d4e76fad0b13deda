#pragma once
#include "holdem/Card.h"

#include <array>
#include <cstdint>
#include <span>

namespace zem::holdem {

// Monte Carlo share of the pot a hand can expect against unknown opponents.
struct EquityResult {
    double win = 0;     // fraction of trials won outright
    double tie = 0;     // fraction of trials tied for the best hand
    double equity = 0;  // win + each tie's share of the pot (1 / players tied)
    uint32_t trials = 0;
};

class Equity {
public:
    // Equity of the two hole cards against `opponents` (1..9) random hands, given 0, 3, 4 or 5
    // known board cards; the unknown board cards and opponent cards are dealt at random from
    // the cards not shown. Deterministic for a given seed. Invalid input (duplicate cards,
    // a board of another size, no opponents or too many, no trials) gives an all-zero result.
    static EquityResult calculate(std::array<Card, 2> hole, std::span<const Card> board, int opponents, uint32_t trials,
                                  uint64_t seed);
};

}  // namespace zem::holdem
