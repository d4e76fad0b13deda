/*
 * Maps two hole cards to one of 169 starting-hand classes and back, and uses the class as the
 * column of an equity table whose row is the number of opponents less one.
 */
#include "holdem/PreflopEquity.h"

#include <algorithm>

namespace zem::holdem {

int PreflopEquity::classOf(Card a, Card b) {
    const int hi = std::max(a.rank(), b.rank()) - 2, lo = std::min(a.rank(), b.rank()) - 2;
    // Ace-king suited gives 13 * 12 + 11 = 167, offsuit 13 * 11 + 12 = 155.
    return a.suit() == b.suit() ? 13 * hi + lo : 13 * lo + hi;
}

std::array<Card, 2> PreflopEquity::example(int cls) {
    const int row = cls / 13, col = cls % 13;
    if (row == col) return {Card(row + 2, Suit::Spades), Card(row + 2, Suit::Hearts)};
    if (row > col) return {Card(row + 2, Suit::Spades), Card(col + 2, Suit::Spades)};
    return {Card(col + 2, Suit::Spades), Card(row + 2, Suit::Hearts)};
}

double PreflopEquity::of(Card a, Card b, int opponents) {
    if (a == b || a.id() >= Card::kCount || b.id() >= Card::kCount || opponents < 1 || opponents > kMaxOpponents)
        return 0;
    return detail::kPreflopEquityTable[opponents - 1][classOf(a, b)];
}

}  // namespace zem::holdem
