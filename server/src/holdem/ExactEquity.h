#pragma once
#include "holdem/Card.h"

#include <array>
#include <cstdint>
#include <span>

namespace zem::holdem {

// Exact heads-up result of two known hands over every board that can still come.
struct ExactResult {
    uint64_t boards = 0;  // boards counted
    uint64_t wins = 0;    // boards on which the first hand wins
    uint64_t ties = 0;
    double equity = 0;  // the first hand's share of the pot: (wins + ties / 2) / boards
};

class ExactEquity {
public:
    // Two hands and 0, 3, 4 or 5 known board cards. Invalid input (a card twice, another board
    // size) gives an all-zero result.
    //
    // Before the flop it does not deal 1.7 million boards: the outcome without flushes depends on
    // the board's ranks alone, so it is looked up once per multiset of five ranks and weighted
    // by the number of boards with those ranks; then only the boards with enough cards of one
    // suit for a flush are dealt one by one, to correct the outcome where a flush decides it.
    static ExactResult headsUp(std::array<Card, 2> first, std::array<Card, 2> second, std::span<const Card> board);
};

}  // namespace zem::holdem
