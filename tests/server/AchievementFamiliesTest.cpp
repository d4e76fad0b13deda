// Achievement families, special hands and hand statistics, without a table.
#include "holdem/HandFixture.h"

#include "economy/Account.h"
#include "economy/Achievements.h"
#include "economy/HandStats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace zemtest {
namespace {

using namespace zem::server;
using zem::holdem::Action;
using zem::holdem::HandEvaluator;
using zem::holdem::test::cards;

bool contains(const std::vector<std::string>& v, const std::string& code) {
    return std::find(v.begin(), v.end(), code) != v.end();
}

// Each row is tried one below its milestone, at it and one above it. For WP3 that means 2
// knockouts give nothing, 3 give the code, and 4 give nothing more because the code is owned by
// then.
TEST(AchievementFamiliesTest, EachCountingFamilyIsReachedAtItsMilestoneAndOnlyOnce) {
    // Most families count something kept in the account, which set writes directly. The pot family
    // has no such field, so its set is null and pot is true.
    struct Case {
        const char* code;
        int64_t milestone;
        std::function<void(Account&, int64_t)> set;  // puts the family's count at a value
        bool pot = false;                            // the count is the pot just won
    };
    const std::vector<Case> cases = {
        {"WP3", 3, [](Account& a, int64_t v) { a.knockouts = int(v); }},
        {"WP9", 9, [](Account& a, int64_t v) { a.knockouts = int(v); }},
        {"PL1", 200, [](Account& a, int64_t v) { a.games = int(v); }},
        {"PL6", 10000, [](Account& a, int64_t v) { a.games = int(v); }},
        {"IV1", 5, [](Account& a, int64_t v) { a.invites = int(v); }},
        {"IV6", 30, [](Account& a, int64_t v) { a.invites = int(v); }},
        {"WN2", 100, [](Account& a, int64_t v) { a.wins = int(v); }},
        {"CS4", 10, [](Account& a, int64_t v) { a.wins_consec = int(v); }},
        {"AI1", 20, [](Account& a, int64_t v) { a.allins = int(v); }},
        {"AI6", 1000, [](Account& a, int64_t v) { a.allins = int(v); }},
        {"PT3", 50000, nullptr, true},
        {"CR2", 50000, [](Account& a, int64_t v) { a.total_funds = v; }},
        {"OP1", 20, [](Account& a, int64_t v) { a.rank_wins[0] = int(v); }},
        {"TP5", 400, [](Account& a, int64_t v) { a.rank_wins[1] = int(v); }},
        {"TK2", 35, [](Account& a, int64_t v) { a.rank_wins[2] = int(v); }},
        {"ST3", 60, [](Account& a, int64_t v) { a.rank_wins[3] = int(v); }},
        {"FL1", 10, [](Account& a, int64_t v) { a.rank_wins[4] = int(v); }},
        {"FH4", 80, [](Account& a, int64_t v) { a.rank_wins[5] = int(v); }},
        {"FK1", 4, [](Account& a, int64_t v) { a.rank_wins[6] = int(v); }},
        {"SF2", 5, [](Account& a, int64_t v) { a.rank_wins[7] = int(v); }},
        {"RL1", 1, [](Account& a, int64_t v) { a.rank_wins[8] = int(v); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // A fresh account for each row keeps the counts and codes of one family out of the next.
        Account a;
        // The value goes either into the account or into the pot argument, never both. For PT3 the
        // account stays untouched and 49999, 50000 and 50001 are passed as the pot; the other
        // families pass a pot of 0.
        auto reach = [&](int64_t v) {
            if (c.set) c.set(a, v);
            return Achievements::reached(a, c.pot ? v : 0);
        };
        EXPECT_FALSE(contains(reach(c.milestone - 1), c.code));
        EXPECT_TRUE(contains(reach(c.milestone), c.code));
        // The test records the code itself, and the next call then has to leave it out although
        // the count is still above the milestone.
        a.cheevz.push_back(c.code);
        EXPECT_FALSE(contains(reach(c.milestone + 1), c.code));  // earned once
    }
}

TEST(AchievementFamiliesTest, SpecialHandsFollowTheHoleCardsAndTheBestFive) {
    // Some codes depend on the two hole cards alone, others on the best five of seven, and one
    // hand can earn both kinds.
    struct Case {
        const char* hole;
        const char* board;  // empty: the hand was won without a showdown
        std::vector<std::string> codes;
    };
    // The results are compared as whole lists, so order matters and an unexpected extra code fails
    // too. An empty list, as for ace and ten, means that the hand earns nothing.
    const std::vector<Case> cases = {
        {"_AS _AH", "", {"HD1"}},
        {"_KS _KD", "", {"HD2"}},
        {"_QC _QD", "", {"HD3"}},
        {"_JC _JD", "", {"HD4"}},
        {"_KH _AD", "", {"HD5"}},
        {"_AD _QS", "", {"HD7"}},
        {"08C 08D", "", {"HD8"}},
        {"06C 06D", "", {"HD9"}},
        {"02C 02D", "", {"HDA"}},
        {"02C 07D", "", {"HDB"}},
        {"03C 03D", "", {"HDC"}},
        {"04C 04D", "", {"HDD"}},
        {"_AC 10D", "", {}},
        // Aces and eights: two pair, from the hole and the board.
        {"_AC 08D", "_AS 08S 03H 10C 02D", {"HD6"}},
        {"_AC _AD", "08S 08H 03H 10C 02D", {"HD1", "HD6"}},
        {"_AC _AD", "08S 08H 08C 10C 02D", {"HD1"}},  // a full house is no two pair
        {"_AC 02D", "03S 04H 05C _KC _KD", {"HDE"}},
        {"_AC _KD", "_QS _JH 10C 02C 02D", {"HD5", "HDF"}},
        {"_AH _KH", "_QH _JH 10H 02C 02D", {"HD5", "HDF"}},  // the royal flush is a straight too
        {"_AC 09D", "_QS _JH 10C 02C 02D", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hole) + " / " + c.board);
        Account a;
        auto hole = cards(c.hole);
        std::array<zem::holdem::Card, 2> pair{hole[0], hole[1]};
        // Stays at its default when there is no board, so a hand won without a showdown can earn
        // just the codes of its hole cards.
        zem::holdem::BestHand best;
        // Looks at the first character; an empty string has the terminating zero there.
        if (*c.board) {
            // Copies the hole cards and adds the five of the board, which gives the evaluator
            // seven cards to choose from.
            auto all = hole;
            for (auto card : cards(c.board)) all.push_back(card);
            best = HandEvaluator::best(all);
        }
        EXPECT_EQ(Achievements::special(a, pair, best), c.codes);
        // With the codes already owned, the same hand must yield nothing.
        a.cheevz = c.codes;
        EXPECT_TRUE(Achievements::special(a, pair, best).empty());
    }
}

TEST(HandStatsTest, AnAllInShowdownCountsTheAllInTheKnockoutTheRankWinAndExperience) {
    // Seat 1 (button, small blind heads-up) goes all-in with 500; seat 2 calls with 2000 and
    // makes a flush against a pair of kings. Seat 2, left of the button, is dealt first.
    auto h = zem::holdem::test::makeHand(100, 1, {{1, 500}, {2, 2000}}, "_AH 09H _KC _KD 02H 05H 07H _QS 03C");
    zem::holdem::test::act(h, 1, Action::allIn());
    zem::holdem::test::act(h, 2, Action::call());
    ASSERT_TRUE(h.finished());
    // Seat 1 had its whole 500 in the pot and lost it, so it is out, and the knockout is credited
    // to seat 2.
    auto ko = HandStats::knockouts(h);
    EXPECT_EQ(ko[2], 1);
    EXPECT_EQ(ko[1], 0);

    Account winner, loser;
    // Starts 5 points below the next level, so the 20 points for a won hand must cross it and
    // leave 15 over.
    winner.exp_current = Account::expNeededFor(1) - 5;  // this hand reaches level 2
    // The return value is the bonus of the level just reached, or 0 when no level was gained, as
    // for the loser.
    EXPECT_EQ(HandStats::record(winner, h, 2, ko[2]), Account::levelBonus(2));
    EXPECT_EQ(HandStats::record(loser, h, 1, ko[1]), 0);
    EXPECT_EQ(winner.games, 1);
    EXPECT_EQ(winner.wins, 1);
    EXPECT_EQ(winner.knockouts, 1);
    // The winner called 500 out of 2000 and kept chips, so this is no all-in for that seat.
    EXPECT_EQ(winner.allins, 0);
    EXPECT_EQ(winner.rank_wins[4], 1);  // a flush
    EXPECT_EQ(winner.exp_level, 2);
    EXPECT_EQ(winner.exp_current, 15);  // 20 points for a hand won, 5 of them into the level
    // Level and bonus are also kept in the account as pending, with the same values that record
    // has just reported.
    EXPECT_EQ(winner.pending_level, 2);
    EXPECT_EQ(winner.pending_bonus, Account::levelBonus(2));
    EXPECT_EQ(loser.allins, 1);
    EXPECT_EQ(loser.wins, 0);
    EXPECT_EQ(loser.exp_current, HandStats::kExpPlayed);
    // The loser's pair of kings must not be counted, since the ranks are counted for won hands;
    // all nine entries stay 0.
    EXPECT_EQ(std::count(loser.rank_wins.begin(), loser.rank_wins.end(), 0), 9);
}

TEST(LevelCurveTest, EachLevelNeedsMoreAndPaysMore) {
    // Compares neighbouring levels, the last pair being 49 and 50. An equal value would fail as
    // well, since the rise has to be strict.
    for (int level = 1; level < 50; ++level) {
        EXPECT_LT(Account::expNeededFor(level), Account::expNeededFor(level + 1));
        EXPECT_LT(Account::levelBonus(level), Account::levelBonus(level + 1));
    }
}

}  // namespace
}  // namespace zemtest
