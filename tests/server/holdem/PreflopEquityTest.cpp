/*
 * Checks the preflop equity lookup from three sides. The first test builds ordered pairs of
 * distinct cards and follows each from classOf to example, the second compares of with the values
 * Equity calculates, and the third feeds it arguments that must give zero. The tests share no
 * state and may run in any order.
 */
#include "TestCards.h"
#include "holdem/Equity.h"
#include "holdem/PreflopEquity.h"

#include <gtest/gtest.h>

#include <set>

using namespace zem::holdem;
using test::card;

TEST(PreflopEquity, EveryStartingHandHasOneClassWhateverTheSuitsAndOrder) {
    std::set<int> classes;
    for (int a = 0; a < Card::kCount; ++a)
        for (int b = 0; b < Card::kCount; ++b) {
            // A hand cannot hold one card twice, so the diagonal is left out.
            if (a == b) continue;
            const Card x(static_cast<uint8_t>(a)), y(static_cast<uint8_t>(b));
            const int cls = PreflopEquity::classOf(x, y);
            ASSERT_EQ(cls, PreflopEquity::classOf(y, x));
            ASSERT_GE(cls, 0);
            ASSERT_LT(cls, PreflopEquity::kClasses);
            const auto ex = PreflopEquity::example(cls);
            // The class's example is the same kind of hand: the same ranks, suited or not.
            ASSERT_EQ(std::max(ex[0].rank(), ex[1].rank()), std::max(x.rank(), y.rank()));
            ASSERT_EQ(std::min(ex[0].rank(), ex[1].rank()), std::min(x.rank(), y.rank()));
            ASSERT_EQ(ex[0].suit() == ex[1].suit(), x.suit() == y.suit());
            classes.insert(cls);
        }
    // 13 pairs, 78 suited and 78 offsuit rank combinations make 169; a larger set would mean that
    // one kind of hand is split over several classes.
    EXPECT_EQ(classes.size(), 169u);
}

TEST(PreflopEquity, TheTableAgreesWithMonteCarlo) {
    struct Case {
        const char* a;
        const char* b;
        int opponents;
    };
    // Pairs, suited and offsuit hands, from heads-up to a full table; each in a suit of its own.
    const Case cases[] = {{"_AS", "_AD", 1}, {"_AC", "_AH", 4}, {"02D", "02C", 1}, {"07H", "02S", 1},
                          {"_KH", "_QH", 3}, {"_KD", "_QS", 3}, {"10C", "09C", 9}, {"_AS", "05D", 6},
                          {"_JH", "_JD", 9}, {"08S", "03S", 2}};
    for (const auto& c : cases) {
        const Card a = card(c.a), b = card(c.b);
        const double table = PreflopEquity::of(a, b, c.opponents);
        const double sampled = Equity::calculate({a, b}, {}, c.opponents, 100000, 7).equity;
        EXPECT_NEAR(table, sampled, 0.01) << c.a << c.b << " against " << c.opponents;
        // Both orders fall in one class, so no sampling tolerance is needed here.
        EXPECT_DOUBLE_EQ(table, PreflopEquity::of(b, a, c.opponents));
    }
    // Known odds: aces against one random hand about 85.2%, seven-deuce offsuit about 34.6%.
    EXPECT_NEAR(PreflopEquity::of(card("_AS"), card("_AD"), 1), 0.852, 0.005);
    EXPECT_NEAR(PreflopEquity::of(card("07H"), card("02S"), 1), 0.346, 0.006);
}

TEST(PreflopEquity, InvalidInputIsZero) {
    EXPECT_EQ(PreflopEquity::of(card("_AS"), card("_AS"), 1), 0);
    // Nine opponents are valid in the comparison above, so 0 and 10 lie just outside the accepted
    // range.
    EXPECT_EQ(PreflopEquity::of(card("_AS"), card("_KS"), 0), 0);
    EXPECT_EQ(PreflopEquity::of(card("_AS"), card("_KS"), 10), 0);
}
