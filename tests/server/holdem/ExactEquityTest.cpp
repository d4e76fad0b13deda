/*
 * Compares a heads-up enumerator with a brute-force count that deals every possible board and
 * evaluates both hands on each. Boards, wins and ties must match exactly, since both sides count
 * whole boards and no sampling is involved. The brute-force side fills in only those three counts,
 * so equity is checked separately against a known matchup. Invalid input is recognised by a board
 * count of zero.
 */
#include "TestCards.h"
#include "holdem/ExactEquity.h"
#include "holdem/HandEvaluator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace zem::holdem;
using test::card;
using test::cards;

namespace {

// Every board dealt, both hands evaluated: the plain count the enumerator must agree with.
ExactResult dealEveryBoard(std::array<Card, 2> a, std::array<Card, 2> b, const std::vector<Card>& known) {
    std::vector<Card> rest;
    for (int id = 0; id < 52; ++id) {
        const Card c(static_cast<uint8_t>(id));
        if (c != a[0] && c != a[1] && c != b[0] && c != b[1] && std::find(known.begin(), known.end(), c) == known.end())
            rest.push_back(c);
    }
    ExactResult r;
    // With no board, 48 unseen cards give 1,712,304 boards; a flop leaves 45 * 44 / 2 = 990, a
    // turn 44, and a full board just one. More than five known cards would overrun the array
    // below.
    const int draw = 5 - static_cast<int>(known.size());
    std::array<Card, 5> board{};
    std::copy(known.begin(), known.end(), board.begin());
    // The lambda receives itself as a parameter because it cannot name itself while being defined.
    // Each level starts after the card chosen above it, so a set of cards is dealt once and not
    // once per ordering.
    auto deal = [&](auto&& self, size_t from, int left) -> void {
        if (left == 0) {
            std::array<Card, 7> x{a[0], a[1], board[0], board[1], board[2], board[3], board[4]};
            std::array<Card, 7> y{b[0], b[1], board[0], board[1], board[2], board[3], board[4]};
            const HandRank ra = HandEvaluator::evaluate7(x.data()), rb = HandEvaluator::evaluate7(y.data());
            ++r.boards;
            r.wins += ra > rb;
            r.ties += ra == rb;
            return;
        }
        for (size_t i = from; i < rest.size(); ++i) {
            // Fills the slots after the known cards: with a flop, left runs 2, 1 and the slots are
            // 3, 4.
            board[static_cast<size_t>(5 - left)] = rest[i];
            self(self, i + 1, left - 1);
        }
    };
    deal(deal, 0, draw);
    return r;
}

}  // namespace

TEST(ExactEquity, CountsWhatDealingEveryBoardCounts) {
    struct Case {
        const char* first;
        const char* second;
        const char* board;
    };
    // Offsuit against a pair, both suited in one suit (flushes on both sides), the same hand in
    // other suits (mostly ties), suited connectors against aces, and boards from the flop on.
    const Case cases[] = {{"_AS _KD", "_QH _QC", ""},
                          {"_AH _KH", "_QH _JH", ""},
                          {"07S 02D", "07H 02C", ""},
                          {"05C 04C", "_AD _AS", ""},
                          {"_AS _KS", "10D 10C", "_QS 07S 02H"},
                          {"09H 08H", "_KC _KD", "10H 02H 03C _JS"},
                          {"_AS _AD", "_KS _KD", "_KH 05S 06S 07S 08C"}};
    // The four preflop cases dominate the running time, at about 1.7 million boards and two
    // evaluations per board each.
    for (const auto& c : cases) {
        const auto a = cards(c.first), b = cards(c.second);
        const auto known = std::string(c.board).empty() ? std::vector<Card>{} : cards(c.board);
        const ExactResult want = dealEveryBoard({a[0], a[1]}, {b[0], b[1]}, known);
        const ExactResult got = ExactEquity::headsUp({a[0], a[1]}, {b[0], b[1]}, known);
        EXPECT_EQ(got.boards, want.boards) << c.first << " v " << c.second << " " << c.board;
        EXPECT_EQ(got.wins, want.wins) << c.first << " v " << c.second << " " << c.board;
        EXPECT_EQ(got.ties, want.ties) << c.first << " v " << c.second << " " << c.board;
    }
    // Ace-king offsuit against queens: 1,712,304 boards, about 43% for the ace-king.
    const auto r = ExactEquity::headsUp({card("_AS"), card("_KD")}, {card("_QH"), card("_QC")}, {});
    EXPECT_EQ(r.boards, 1712304u);
    EXPECT_NEAR(r.equity, 0.43, 0.01);
}

TEST(ExactEquity, InvalidInputIsZero) {
    const std::array<Card, 2> a{card("_AS"), card("_KD")};
    EXPECT_EQ(ExactEquity::headsUp(a, {card("_AS"), card("02C")}, {}).boards, 0u);
    const auto two = cards("02H 03H");
    // A board of two cards matches no street, so nothing is counted.
    EXPECT_EQ(ExactEquity::headsUp(a, {card("_QH"), card("_QC")}, two).boards, 0u);
}
