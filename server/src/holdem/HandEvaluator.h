#pragma once
#include "holdem/Card.h"
#include "holdem/EvaluatorTables.h"

#include <array>
#include <cstdint>
#include <span>

namespace zem::holdem {

// Hand categories, numbered as the table protocol numbers hand ranks (a royal flush is a
// straight flush here; handType() tells it apart).
enum class HandCategory : uint8_t {
    HighCard = 0,
    OnePair = 1,
    TwoPair = 2,
    ThreeOfAKind = 3,
    Straight = 4,
    Flush = 5,
    FullHouse = 6,
    FourOfAKind = 7,
    StraightFlush = 8,
};

// Strength of the best five-card hand: 1 (7-5-4-3-2 offsuit) to 7462 (royal flush).
// Higher is better; equal values tie. 0 means "no hand".
using HandRank = uint16_t;

// The best five cards of a showdown hand.
struct BestHand {
    HandRank rank = 0;
    HandCategory category = HandCategory::HighCard;
    std::array<Card, 5> cards{};  // the five cards, in the order of the input
    uint8_t usedMask = 0;         // bit i set when input card i is one of the five
};

// Table-driven evaluator. The tables (about 450 KB, 210 KB of them on the seven-card path) are built by code in this
// library when the program starts (about 0.1 s); every call is a few additions and two table reads.
class HandEvaluator {
public:
    // Makes sure the tables are built; needed only by code that runs before main (thread-safe).
    static void init();

    // Rank of exactly seven distinct cards. The fast path.
    static HandRank evaluate7(const Card* cards);
    // Rank of 5, 6 or 7 distinct cards; 0 for any other count.
    static HandRank evaluate(std::span<const Card> cards);

    static HandCategory category(HandRank rank);
    // The protocol's hand type: the category number, or 9 for a royal flush.
    static int handType(HandRank rank);

    // Rank, category and the five cards that make it, from 5 to 7 distinct cards
    // (rank 0 and no cards for other counts). When several choices of five cards tie,
    // the first in input order is chosen.
    static BestHand best(std::span<const Card> cards);
};

inline HandRank HandEvaluator::evaluate7(const Card* c) {
    using T = detail::EvaluatorTables;
    const T& t = detail::kEvaluatorTables;
    const uint64_t key = T::kSuitBias + t.cardKey[c[0].id()] + t.cardKey[c[1].id()] + t.cardKey[c[2].id()] +
                         t.cardKey[c[3].id()] + t.cardKey[c[4].id()] + t.cardKey[c[5].id()] + t.cardKey[c[6].id()];
    uint64_t mask = 0;
    if (key & T::kFlushBits) [[unlikely]] {
        for (int i = 0; i < 7; ++i) mask |= t.cardMask[c[i].id()];
    }
    return t.byKey(key, mask, t.seven);
}

}  // namespace zem::holdem
