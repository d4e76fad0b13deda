#pragma once
// The card-by-position chi-square of the fair deck over many server seeds.
#include "ShuffleStats.h"
#include "fairdeal/FairDeck.h"

namespace zem::fair {

// A distinct server seed for each deck: the deck number and a run number, big-endian.
inline Digest seedNumber(uint64_t n, uint64_t run) {
    Digest d{};
    for (int i = 0; i < 8; ++i) {
        d[static_cast<size_t>(i)] = static_cast<uint8_t>(run >> (56 - 8 * i));
        d[static_cast<size_t>(24 + i)] = static_cast<uint8_t>(n >> (56 - 8 * i));
    }
    return d;
}

// Decks from `decks` server seeds (with one player seed each, so that the mix takes part too).
inline holdem::test::ShuffleFit fairdeckFit(uint64_t decks, uint64_t run) {
    uint64_t n = 0;
    return holdem::test::shuffleFit(decks, [&](std::array<holdem::Card, 52>& c) {
        const Digest server = seedNumber(n, run);
        const Digest player = seedNumber(n, run + 1000);
        ++n;
        const DeckOrder order = deriveDeck(server, mixSeeds(std::span<const Digest>(&player, 1)));
        for (size_t i = 0; i < 52; ++i) c[i] = holdem::Card(order[i]);
    });
}

}  // namespace zem::fair
