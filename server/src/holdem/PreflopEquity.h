#pragma once
#include "holdem/Card.h"

#include <array>

namespace zem::holdem {

// Share of the pot two hole cards can expect before the flop against 1..9 random hands, read from
// a table of the 169 starting hands (pairs, suited and offsuit pairs of ranks). The table is made by
// tools/preflop-equity and kept in PreflopEquityTable.cpp.
class PreflopEquity {
public:
    static constexpr int kClasses = 169;
    static constexpr int kMaxOpponents = 9;

    // 0 for the same card twice or opponents outside 1..9.
    static double of(Card a, Card b, int opponents);
    // The starting-hand class of two different cards: 13 * high rank + low rank (ranks 0..12) for
    // suited hands, 13 * low + high for offsuit ones, the diagonal for pairs.
    static int classOf(Card a, Card b);
    // Two cards of a class (the suits spades and hearts), for making the table.
    static std::array<Card, 2> example(int cls);
};

namespace detail {
extern const float kPreflopEquityTable[PreflopEquity::kMaxOpponents][PreflopEquity::kClasses];
}

}  // namespace zem::holdem
