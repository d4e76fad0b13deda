/*
 * Checks a seeded random-trial equity estimate against known preflop odds, a full count of the
 * opposing hands on a river board, and boards whose outcome is forced. The random checks allow a
 * tolerance; the forced ones are near exact because each trial must end the same way. The last
 * test covers the contract around the numbers: one seed repeats one result, and unusable input
 * comes back with zero trials.
 */
#include "TestCards.h"
#include "holdem/Equity.h"
#include "holdem/HandEvaluator.h"

#include <gtest/gtest.h>

using namespace zem::holdem;
using test::card;
using test::cards;

TEST(HoldemEquity, MatchesKnownPreflopOdds) {
    // Pocket aces against one random hand win about 85.2% of the pot; against four, about 55.9%.
    const auto one = Equity::calculate({card("_AS"), card("_AD")}, {}, 1, 200000, 1);
    EXPECT_NEAR(one.equity, 0.852, 0.006);
    const auto four = Equity::calculate({card("_AS"), card("_AD")}, {}, 4, 100000, 2);
    EXPECT_NEAR(four.equity, 0.559, 0.01);
    EXPECT_EQ(one.trials, 200000u);
    EXPECT_LE(one.win, one.equity);  // a tie counts for a share only
    EXPECT_LE(one.equity, one.win + one.tie);
}

TEST(HoldemEquity, RiverEquityAgreesWithFullEnumeration) {
    const auto board = cards("_KD 09C 05S 02H 07D");
    const std::array<Card, 2> hole{card("_QS"), card("_JS")};
    std::array<Card, 7> mine{hole[0], hole[1], board[0], board[1], board[2], board[3], board[4]};
    const HandRank my = HandEvaluator::evaluate7(mine.data());
    double exact = 0;
    int hands = 0;
    std::vector<Card> rest;
    for (int id = 0; id < 52; ++id) {
        const Card c(static_cast<uint8_t>(id));
        // Seven known cards leave 45, so the loops below cover 45 * 44 / 2 = 990 opposing hands.
        if (c != hole[0] && c != hole[1] && std::find(board.begin(), board.end(), c) == board.end()) rest.push_back(c);
    }
    for (size_t a = 0; a < rest.size(); ++a)
        for (size_t b = a + 1; b < rest.size(); ++b) {
            std::array<Card, 7> other{rest[a], rest[b], board[0], board[1], board[2], board[3], board[4]};
            const HandRank r = HandEvaluator::evaluate7(other.data());
            // A tie splits the pot two ways, so it counts as half a win.
            exact += my > r ? 1.0 : my == r ? 0.5 : 0.0;
            ++hands;
        }
    exact /= hands;
    const auto mc = Equity::calculate(hole, board, 1, 200000, 3);
    // With 200,000 trials the standard error is at most 0.5 / sqrt(200000), about 0.0011, so 0.005
    // leaves room for more than four of them.
    EXPECT_NEAR(mc.equity, exact, 0.005);

    // A royal flush that needs both hole cards cannot be matched, so win stays at 1 even against
    // five opponents.
    const auto nuts = Equity::calculate({card("_AS"), card("_KS")}, cards("_QS _JS 10S 02D 03C"), 5, 1000, 4);
    EXPECT_DOUBLE_EQ(nuts.equity, 1.0);
    EXPECT_DOUBLE_EQ(nuts.win, 1.0);
    // The board plays for everyone: every trial is a tie among all players.
    const auto board5 = Equity::calculate({card("02C"), card("03D")}, cards("_AS _KS _QS _JS 10S"), 2, 1000, 5);
    EXPECT_DOUBLE_EQ(board5.tie, 1.0);
    EXPECT_NEAR(board5.equity, 1.0 / 3.0, 1e-9);
}

TEST(HoldemEquity, SeededAndValidated) {
    const std::array<Card, 2> hole{card("_QS"), card("_JS")};
    const auto flop = cards("_KS 09S 05D");
    const auto a = Equity::calculate(hole, flop, 3, 5000, 11), b = Equity::calculate(hole, flop, 3, 5000, 11),
               c = Equity::calculate(hole, flop, 3, 5000, 12);
    // Exact equality is intended: the same seed must replay the same trials.
    EXPECT_EQ(a.equity, b.equity);
    EXPECT_NE(a.equity, c.equity);
    EXPECT_EQ(Equity::calculate(hole, cards("_QS 09S 05D"), 1, 100, 1).trials, 0u);  // duplicate card
    EXPECT_EQ(Equity::calculate(hole, cards("_KS 09S"), 1, 100, 1).trials, 0u);      // two board cards
    // Zero or ten opponents and zero trials are refused in the same way as bad cards.
    EXPECT_EQ(Equity::calculate(hole, flop, 0, 100, 1).trials, 0u);
    EXPECT_EQ(Equity::calculate(hole, flop, 10, 100, 1).trials, 0u);
    EXPECT_EQ(Equity::calculate(hole, flop, 1, 0, 1).trials, 0u);
    EXPECT_EQ(Equity::calculate({card("_QS"), card("_QS")}, {}, 1, 100, 1).trials, 0u);
}
