#pragma once
// Card-by-position chi-square of many shuffles, shared by the quick and the long fairness tests.
#include "holdem/Deck.h"

#include <boost/math/distributions/chi_squared.hpp>

#include <array>
#include <cstdint>
#include <functional>

namespace zem::holdem::test {

struct ShuffleFit {
    double statistic = 0;  // Pearson's statistic scaled by 51/52
    double p = 0;          // upper tail of chi-square with 51 * 51 degrees of freedom
};

// Shuffles a fresh deck `decks` times with `shuffle` and counts which card lands where.
// Each deck fills its row as a permutation, so every cell's variance is (51/52) of its mean;
// the scaled statistic then follows chi-square with 51^2 degrees of freedom.
inline ShuffleFit shuffleFit(uint64_t decks, const std::function<void(std::array<Card, 52>&)>& shuffle) {
    std::array<std::array<uint64_t, 52>, 52> seen{};
    std::array<Card, 52> cards{};
    for (uint64_t d = 0; d < decks; ++d) {
        for (int i = 0; i < 52; ++i) cards[i] = Card(static_cast<uint8_t>(i));
        shuffle(cards);
        for (int pos = 0; pos < 52; ++pos) ++seen[pos][cards[pos].id()];
    }
    const double expected = static_cast<double>(decks) / 52.0;
    double x = 0;
    for (const auto& row : seen)
        for (uint64_t o : row) x += (o - expected) * (o - expected) / expected;
    ShuffleFit fit;
    fit.statistic = x * 51.0 / 52.0;
    fit.p = boost::math::cdf(boost::math::complement(boost::math::chi_squared(51.0 * 51.0), fit.statistic));
    return fit;
}

// Runs Deck::shuffle with `rng` on the card array.
inline void deckShuffle(std::array<Card, 52>& cards, Rng& rng) {
    Deck deck = Deck::stacked(cards);
    deck.shuffle(rng);
    cards = deck.order();
}

}  // namespace zem::holdem::test
