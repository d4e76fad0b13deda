/*
 * Tallies the cards by rank and suit, then tests the hand types from strongest to weakest and
 * returns the first that fits. That order matters because seven cards can satisfy several types at
 * once.
 */
#include "handhistory/HandCategory.h"

#include "handhistory/CardText.h"

#include <array>
#include <set>

namespace zem::handhistory {

namespace {
// The highest straight in a set of ranks (bit r for rank r, 2..14; the ace also counts as 1).
bool hasStraight(unsigned ranks, bool* royal = nullptr) {
    // Copying the ace to bit 1 lets A-2-3-4-5 match as the run with top 5, whose mask covers bits
    // 1 to 5.
    if (ranks & (1u << 14)) ranks |= 1u << 1;
    for (int top = 14; top >= 5; --top) {
        const unsigned run = 0x1Fu << (top - 4);
        if ((ranks & run) == run) {
            if (royal) *royal = top == 14;
            return true;
        }
    }
    return false;
}
}  // namespace

int handCategory(const std::vector<std::string>& cards) {
    if (cards.size() < 5 || cards.size() > 7) return -1;
    if (std::set<std::string>(cards.begin(), cards.end()).size() != cards.size()) return -1;
    std::array<int, 15> count{};
    std::array<unsigned, 4> suitRanks{};
    std::array<int, 4> suitCount{};
    unsigned ranks = 0;
    for (const auto& c : cards) {
        if (!CardText::valid(c)) return -1;
        const int r = CardText::rank(c);
        const size_t s = std::string_view("cdhs").find(c[1]);
        ++count[static_cast<size_t>(r)];
        ranks |= 1u << r;
        suitRanks[s] |= 1u << r;
        ++suitCount[s];
    }
    for (size_t s = 0; s < 4; ++s) {
        bool royal = false;
        // Looks for the run within one suit's ranks: a flush and a straight made of different
        // cards are not a straight flush.
        if (suitCount[s] >= 5 && hasStraight(suitRanks[s], &royal)) return royal ? 9 : 8;
    }
    int quads = 0, trips = 0, pairs = 0;
    for (int r = 2; r <= 14; ++r) {
        const int n = count[static_cast<size_t>(r)];
        quads += n == 4;
        trips += n == 3;
        pairs += n == 2;
    }
    if (quads) return 7;
    // Seven cards can hold two threes of a kind: K K K 4 4 4 9 is a full house although `pairs` is
    // 0.
    if (trips >= 2 || (trips && pairs)) return 6;
    for (int n : suitCount)
        if (n >= 5) return 5;
    if (hasStraight(ranks)) return 4;
    if (trips) return 3;
    if (pairs >= 2) return 2;
    if (pairs) return 1;
    return 0;
}

}  // namespace zem::handhistory
