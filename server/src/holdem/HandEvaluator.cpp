/*
 * Turns five to seven distinct cards into one comparable strength number and finds the five cards
 * behind it. evaluate() sums card keys for a lookup in kEvaluatorTables, and best() repeats it on
 * five-card choices until one equals the full hand's rank. The tables must be filled before either
 * is used.
 */
#include "holdem/HandEvaluator.h"

namespace zem::holdem {

using detail::EvaluatorTables;

void HandEvaluator::init() { EvaluatorTables::build(); }

HandRank HandEvaluator::evaluate(std::span<const Card> cards) {
    if (cards.size() < 5 || cards.size() > 7) return 0;
    const auto& t = detail::kEvaluatorTables;
    uint64_t key = EvaluatorTables::kSuitBias, mask = 0;
    for (Card c : cards) {
        key += t.cardKey[c.id()];
        mask |= t.cardMask[c.id()];
    }
    return t.byKey(key, mask, cards.size() == 7 ? t.seven : t.fewer);
}

HandCategory HandEvaluator::category(HandRank rank) {
    // Stops values outside the ranks before they index categoryOf, whose last entry is 7462.
    if (rank == 0 || rank > 7462) return HandCategory::HighCard;
    return static_cast<HandCategory>(detail::kEvaluatorTables.categoryOf[rank]);
}

int HandEvaluator::handType(HandRank rank) {
    if (rank == 7462) return 9;  // the best straight flush: ace high
    return static_cast<int>(category(rank));
}

BestHand HandEvaluator::best(std::span<const Card> cards) {
    BestHand out;
    const size_t n = cards.size();
    if (n < 5 || n > 7) return out;
    out.rank = evaluate(cards);
    out.category = category(out.rank);
    // Five-card choices in lexicographic order of their positions; the first that reaches the
    // hand's rank is the one shown.
    std::array<int, 5> idx{0, 1, 2, 3, 4};
    for (;;) {
        std::array<Card, 5> five{};
        for (int i = 0; i < 5; ++i) five[i] = cards[idx[i]];
        if (evaluate(five) == out.rank) {
            out.cards = five;
            out.usedMask = 0;
            for (int i : idx) out.usedMask |= static_cast<uint8_t>(1u << i);
            return out;
        }
        // Steps to the next choice: with seven cards, 0 1 2 5 6 has its last two positions at
        // their limits, so the 2 becomes 3 and the rest restart as 4 5.
        int i = 4;
        while (i >= 0 && idx[i] == static_cast<int>(n) - 5 + i) --i;
        if (i < 0) break;
        ++idx[i];
        for (int j = i + 1; j < 5; ++j) idx[j] = idx[j - 1] + 1;
    }
    return out;  // not reached for distinct cards
}

}  // namespace zem::holdem
