// The fairness of the derivation over a million decks, card by position (about two seconds).
#include "FairDeckStats.h"

#include <gtest/gtest.h>

#include <cstdio>

TEST(FairDeckMillion, CardPositionsFitTheUniformDistributionOverAMillionDecks) {
    const auto fit = zem::fair::fairdeckFit(1000000, 7);
    std::printf("scaled chi-square %.1f (2601 degrees of freedom), p = %.4f\n", fit.statistic, fit.p);
    EXPECT_GT(fit.p, 0.01);
}
