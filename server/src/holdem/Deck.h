#pragma once
#include "holdem/Card.h"
#include "holdem/Rng.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>

namespace zem::holdem {

// 52 cards dealt from the top. A new deck is in card-id order; shuffle() randomises all of it.
class Deck {
public:
    Deck();
    // A stacked deck for tests and replays: the given cards on top in that order,
    // the rest below in card-id order. Repeated cards are ignored after their first place.
    static Deck stacked(std::span<const Card> top);
    static Deck stacked(std::initializer_list<Card> top) {
        return stacked(std::span<const Card>(top.begin(), top.size()));
    }

    // Fisher-Yates over the whole deck and back to the top.
    void shuffle(Rng& rng);
    // The next card. Dealing more than 52 cards is a programming error (asserts; returns the last card).
    Card deal();
    size_t remaining() const { return cards_.size() - next_; }
    // All 52 cards in dealing order.
    const std::array<Card, Card::kCount>& order() const { return cards_; }

private:
    std::array<Card, Card::kCount> cards_;
    size_t next_ = 0;
};

}  // namespace zem::holdem
