/*
 * Tests a poker hand evaluator whose rank is one integer, higher for a stronger hand and 0 when
 * there are too few cards. Tables of chosen hands pin down the categories, the kickers and the
 * five cards picked. Two seeded random tests then look for errors the tables would miss: one
 * compares category frequencies with exact counts, the other compares each seven-card rank with
 * the best of its five-card subsets. The general entry point and the seven-card one are held to
 * the same ranks throughout.
 */
#include "TestCards.h"
#include "holdem/HandEvaluator.h"
#include "holdem/SeededRng.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace zem::holdem;
using test::cards;

namespace {
HandRank rankOf(const std::string& codes) { return HandEvaluator::evaluate(cards(codes)); }
}  // namespace

TEST(HoldemEvaluator, KnownHandsGetTheirCategory) {
    struct Case {
        const char* hand;
        HandCategory category;
        // Follows the category values, except that an ace-high straight flush gets 9 while other
        // straight flushes stay at 8.
        int handType;
    };
    const Case table[] = {
        {"_AS _KS _QS _JS 10S 02D 03C", HandCategory::StraightFlush, 9},
        {"09H _KH _QH _JH 10H _AD _AC", HandCategory::StraightFlush, 8},
        {"_AD 02D 03D 04D 05D _KS _KC", HandCategory::StraightFlush, 8},  // steel wheel
        {"07C 07D 07H 07S _AC _AD 02H", HandCategory::FourOfAKind, 7},
        {"_KC _KD _KH 02S 02C 02D 09H", HandCategory::FullHouse, 6},  // two trips
        {"_QC _QD _QH 05S 05C 09D 09H", HandCategory::FullHouse, 6},
        {"02H 07H 09H _JH _KH _KD _KS", HandCategory::Flush, 5},     // flush beats trips
        {"02H 07H 09H _JH _KH _QH 04H", HandCategory::Flush, 5},     // seven of a suit
        {"_AH 02D 03C 04S 05H 09D _KC", HandCategory::Straight, 4},  // wheel
        {"10H _JD _QC _KS _AH _AD _AC", HandCategory::Straight, 4},  // straight beats trips
        {"08C 08D 08H _AS 03C 05D 10H", HandCategory::ThreeOfAKind, 3},
        {"08C 08D 03H 03S _AC _AD 10H", HandCategory::TwoPair, 2},  // three pairs
        {"08C 08D 03H _KS _QC 05D 10H", HandCategory::OnePair, 1},
        {"02C 04D 06H 08S 10C _QD _AH", HandCategory::HighCard, 0},
        {"_AS _KS _QS _JS 10S", HandCategory::StraightFlush, 9},  // five cards
        {"_AS _KD _QS _JS 10S 10D", HandCategory::Straight, 4},   // six cards
    };
    for (const auto& c : table) {
        const HandRank r = rankOf(c.hand);
        ASSERT_GT(r, 0) << c.hand;
        EXPECT_EQ(HandEvaluator::category(r), c.category) << c.hand;
        EXPECT_EQ(HandEvaluator::handType(r), c.handType) << c.hand;
        // evaluate7 takes a bare pointer and no count, so it may be called only when seven cards
        // are really there.
        if (cards(c.hand).size() == 7) {
            EXPECT_EQ(HandEvaluator::evaluate7(cards(c.hand).data()), r) << c.hand;
        }
    }
    // The two ends of the scale: five-card hands fall into 7462 distinct strengths, from
    // seven-high at 1 up to the royal flush.
    EXPECT_EQ(rankOf("_AS _KS _QS _JS 10S"), 7462);
    EXPECT_EQ(rankOf("07S 05D 04C 03H 02S"), 1);
    EXPECT_EQ(HandEvaluator::evaluate(cards("_AS _KS _QS _JS")), 0);  // too few cards
}

TEST(HoldemEvaluator, OrdersHandsByStrengthAndKickers) {
    // Each pair: the first hand beats the second (or ties when marked).
    struct Case {
        const char* better;
        const char* worse;
        bool tie;
    };
    const Case table[] = {
        {"06H 02D 03C 04S 05H 09D _KC", "_AH 02D 03C 04S 05H 09D _KC", false},  // six-high over the wheel
        {"_AC _AD 09H 08S 05C 04D 02H", "_AC _AD 09H 08S 05C 04D 03H", true},   // only the best five count
        {"_KC _KD _KH 03S 03C _AD 02H", "_KC _KD _KH 02S 02C _AD 03H", false},
        {"08C 08D 03H 03S _KC 02D 04H", "08C 08D 03H 03S _QC _JD 10H", false},  // two-pair kicker
        {"_AH 09H 07H 05H 03H 02C 02D", "_KH _QH _JH 09H 07H 02C 02D", false},  // ace-high flush
        {"_AS _AD _KH _QS 09C 04D 03H", "_AS _AD _KH _QS 09C 04D 02H", true},   // sixth card never plays
        {"05C 05D 05H 05S 02C 03D 04H", "04C 04D 04H 04S _AC _KD _QH", false},
        {"_JC _JD _JH _AS 02C 03D 09H", "_JC _JD _JH _KS _QC 03D 09H", false},
    };
    for (const auto& c : table) {
        const HandRank a = rankOf(c.better), b = rankOf(c.worse);
        // A tie must give equal ranks, not merely close ones, because pots are split on equality.
        if (c.tie) {
            EXPECT_EQ(a, b) << c.better << " vs " << c.worse;
        } else {
            EXPECT_GT(a, b) << c.better << " vs " << c.worse;
        }
    }
}

TEST(HoldemEvaluator, BestFiveCardsAreTheWinningCombination) {
    struct Case {
        const char* seven;  // two hole cards, then the board
        const char* best;   // the five cards, in input order
        // Bit i is set when input card i is used. In the third row cards 0, 2, 3, 4 and 5 make
        // four sevens with an ace, which gives 0b0111101.
        uint8_t mask;
    };
    const Case table[] = {
        {"_AS _KS _QS _JS 10S 02D 03C", "_AS _KS _QS _JS 10S", 0b0011111},
        {"02D 03C _AS _KS _QS _JS 10S", "_AS _KS _QS _JS 10S", 0b1111100},
        {"07C 02H 07D 07H 07S _AC 03D", "07C 07D 07H 07S _AC", 0b0111101},
        {"_AH 02D 09C 03C 04S 05H _KC", "_AH 02D 03C 04S 05H", 0b0111011},
        {"02C 03C 08H 08D _KS _KD 04D", "08H 08D _KS _KD 04D", 0b1111100},  // the board plays
    };
    for (const auto& c : table) {
        const auto in = cards(c.seven);
        const BestHand b = HandEvaluator::best(in);
        EXPECT_EQ(b.rank, HandEvaluator::evaluate(in)) << c.seven;
        // The comparison is sensitive to order, so the chosen cards must keep their input order
        // and not be sorted by rank.
        EXPECT_EQ(std::vector<Card>(b.cards.begin(), b.cards.end()), cards(c.best)) << c.seven;
        EXPECT_EQ(b.usedMask, c.mask) << c.seven;
        EXPECT_EQ(HandEvaluator::evaluate(b.cards), b.rank);
    }
}

// Random seven-card hands fall into the categories as often as the exact counts say.
TEST(HoldemEvaluator, SampledCategoryFrequenciesMatchTheExactCounts) {
    constexpr double kTotal = 133784560.0;
    // Indexed by category value, from high card at 0 to straight flush at 8, royal flushes
    // included. The nine counts add up to kTotal, the number of seven-card hands from 52 cards.
    const double exact[9] = {23294460, 58627800, 31433400, 6461620, 6180020, 4047644, 3473184, 224848, 41584};
    constexpr int kSamples = 4000000;
    SeededRng rng(99);
    std::array<Card, 52> deck{};
    for (int i = 0; i < 52; ++i) deck[i] = Card(static_cast<uint8_t>(i));
    std::array<uint64_t, 9> seen{};
    for (int n = 0; n < kSamples; ++n) {
        // A partial shuffle: seven swaps are enough to draw seven cards. The deck need not be
        // reset between samples, because a uniform draw does not depend on the order it starts
        // from.
        for (int i = 0; i < 7; ++i) std::swap(deck[i], deck[i + rng.below(52 - i)]);
        ++seen[static_cast<int>(HandEvaluator::category(HandEvaluator::evaluate7(deck.data())))];
    }
    for (int c = 0; c < 9; ++c) {
        // Binomial mean and deviation. For straight flushes the mean is about 1243 and the
        // deviation about 35, so the count may be off by about 176.
        const double p = exact[c] / kTotal, mean = kSamples * p, sd = std::sqrt(kSamples * p * (1 - p));
        EXPECT_LT(std::abs(seen[c] - mean), 5 * sd) << "category " << c << ": " << seen[c] << " vs " << mean;
    }
}

// Every five-card subset of random hands agrees with the seven-card rank: the best of the 21
// choices is the seven-card rank.
TEST(HoldemEvaluator, SevenCardRankIsTheBestOfItsFiveCardChoices) {
    SeededRng rng(5);
    std::array<Card, 52> deck{};
    for (int i = 0; i < 52; ++i) deck[i] = Card(static_cast<uint8_t>(i));
    for (int n = 0; n < 20000; ++n) {
        for (int i = 0; i < 7; ++i) std::swap(deck[i], deck[i + rng.below(52 - i)]);
        HandRank best = 0;
        // a and b are the two cards left out, which gives 7 * 6 / 2 = 21 subsets.
        for (int a = 0; a < 7; ++a)
            for (int b = a + 1; b < 7; ++b) {
                std::array<Card, 5> five{};
                int k = 0;
                for (int i = 0; i < 7; ++i)
                    if (i != a && i != b) five[k++] = deck[i];
                best = std::max(best, HandEvaluator::evaluate(five));
            }
        ASSERT_EQ(HandEvaluator::evaluate7(deck.data()), best);
        const std::array<Card, 6> six{deck[0], deck[1], deck[2], deck[3], deck[4], deck[5]};
        // An extra card can only add choices, so seven cards never rank below six of them.
        ASSERT_GE(HandEvaluator::evaluate7(deck.data()), HandEvaluator::evaluate(six));
    }
}
