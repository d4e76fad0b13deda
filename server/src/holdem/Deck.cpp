/*
 * Keeps the deck as an array of 52 cards and a position that deal() advances and shuffle() resets.
 */
#include "holdem/Deck.h"

#include <cassert>
#include <utility>

namespace zem::holdem {

Deck::Deck() {
    for (int i = 0; i < Card::kCount; ++i) cards_[i] = Card(static_cast<uint8_t>(i));
}

Deck Deck::stacked(std::span<const Card> top) {
    Deck d;
    std::array<bool, Card::kCount> used{};
    size_t n = 0;
    for (Card c : top) {
        // Skipping bad ids and repeats keeps n within 52 and each card in the deck once.
        if (c.id() >= Card::kCount || used[c.id()]) continue;
        used[c.id()] = true;
        d.cards_[n++] = c;
    }
    for (int i = 0; i < Card::kCount; ++i)
        if (!used[i]) d.cards_[n++] = Card(static_cast<uint8_t>(i));
    return d;
}

void Deck::shuffle(Rng& rng) {
    // Each position i takes a card chosen uniformly from positions 0..i.
    for (size_t i = cards_.size() - 1; i > 0; --i) {
        // The bound i + 1 lets a card stay where it is, which a uniform shuffle needs.
        const size_t j = static_cast<size_t>(rng.uniform(i + 1));
        std::swap(cards_[i], cards_[j]);
    }
    next_ = 0;
}

Card Deck::deal() {
    assert(next_ < cards_.size());
    // Keeps the read in range when asserts are compiled out.
    if (next_ >= cards_.size()) return cards_.back();
    return cards_[next_++];
}

}  // namespace zem::holdem
