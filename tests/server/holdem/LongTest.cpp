// Exhaustive and large-sample checks, run with the long tests only.
#include "ShuffleStats.h"
#include "holdem/CsprngRng.h"
#include "holdem/HandEvaluator.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

using namespace zem::holdem;

// All 133,784,560 seven-card hands, counted by category, against the published counts.
TEST(HoldemLong, EnumerationOfAllSevenCardHandsMatchesThePublishedCounts) {
    // Indexed by the numeric value of HandCategory, matching the order of the published array
    // below.
    std::array<uint64_t, 9> seen{};
    std::array<Card, 7> c{};
    // The ids strictly increase from loop to loop, so each set of seven cards is visited once and
    // in one order only.
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            for (int d = b + 1; d < 52; ++d)
                for (int e = d + 1; e < 52; ++e)
                    for (int f = e + 1; f < 52; ++f)
                        for (int g = f + 1; g < 52; ++g)
                            for (int h = g + 1; h < 52; ++h) {
                                const int ids[7] = {a, b, d, e, f, g, h};
                                // One array is refilled for each hand, so the innermost loop
                                // allocates nothing.
                                for (int i = 0; i < 7; ++i) c[i] = Card(static_cast<uint8_t>(ids[i]));
                                ++seen[static_cast<int>(HandEvaluator::category(HandEvaluator::evaluate7(c.data())))];
                            }
    const std::array<uint64_t, 9> published = {23294460, 58627800, 31433400, 6461620, 6180020,
                                               4047644,  3473184,  224848,   41584};
    for (int i = 0; i < 9; ++i) {
        std::printf("category %d: %llu\n", i, static_cast<unsigned long long>(seen[i]));
        // The counts must match exactly, with no tolerance, as nothing here is sampled.
        EXPECT_EQ(seen[i], published[i]) << "category " << i;
    }
}

// The real deal: a million decks shuffled from OpenSSL's generator, card by position.
TEST(HoldemLong, CsprngShuffleIsUniformOverAMillionDecks) {
    CsprngRng rng;
    // A million decks put about 1000000 / 52 = 19231 cards in each card-and-position cell.
    const auto fit = test::shuffleFit(1000000, [&](std::array<Card, 52>& c) { test::deckShuffle(c, rng); });
    // The table has 52 by 52 cells with fixed row and column totals, which leaves 51 * 51 = 2601
    // degrees of freedom.
    std::printf("scaled chi-square %.1f (2601 degrees of freedom), p = %.4f\n", fit.statistic, fit.p);
    EXPECT_GT(fit.p, 0.01);
}
