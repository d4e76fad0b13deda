/*
 * Checks the hand history text written from a record, the position names it gives to seats, and
 * the ranking of a hand's cards. The text tests first reduce the record to what its viewer may
 * see, then write it, split it into lines and look for whole lines. Apart from the first line, the
 * order of the lines is not checked. The position and ranking tests call their functions directly
 * with small tables of input.
 */
#include "HandFixtures.h"
#include "handhistory/HandCategory.h"
#include "handhistory/IgnitionText.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zem::handhistory {
namespace {

// Splits at "\n" and adds no empty entry for a final line break. A carriage return would stay at
// the end of its line and make the exact comparisons fail.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Matches the whole line, not a part of it, so a change of spacing or capitals fails the test.
bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(IgnitionText, WritesAHandAsTheFormatReadsIt) {
    HandRecord h = test::sidePotHand();
    h = viewedBy(h, h.viewer);
    const auto lines = split(IgnitionText::hand(h));
    ASSERT_FALSE(lines.empty());
    // The start time is in seconds since the epoch, and 10:00:00 is its time in UTC, so the text
    // must not follow the machine's time zone.
    EXPECT_EQ(lines[0], "Ignition Hand #41 TBL#7 HOLDEM No Limit - 2026-01-02 10:00:00");
    // Amounts are what the action adds, totals what the seat has in on that street: seat 5 adds 50
    // to its small blind of 10 and is all-in to 60, and seat 7 adds 40 to its 20. The total pot is
    // 180 + 200 = 380. Winners show their best five cards, while seat 7, which wins no pot, shows
    // its two hole cards.
    for (const char* want : {
             "Seat 2: Dealer [ME] ($1000 in chips)",
             "Seat 5: Small Blind ($60 in chips)",
             "Dealer [ME] : Set dealer [2]",
             "Small Blind : Small Blind $10",
             "Big Blind : Big blind $20",
             "*** HOLE CARDS ***",
             "Dealer [ME] : Card dealt to a spot [Kd Kh]",
             "Dealer [ME] : Raises $50 to $50",
             "Small Blind : All-in(raise) $50 to $60",
             "Big Blind : Calls $40",
             "*** FLOP *** [3s 8h Jc]",
             "Big Blind : Bets $100",
             "*** TURN *** [3s 8h Jc] [4d]",
             "*** RIVER *** [3s 8h Jc 4d] [9s]",
             "Small Blind : Showdown [As Ac Jc 9s 8h] (One pair)",
             "Big Blind : Showdown [7c 2d] (High Card)",
             "Small Blind : Hand result $180",
             "Dealer [ME] : Hand result-Side pot $200",
             "*** SUMMARY ***",
             "Total Pot($380)",
             "Board [3s 8h Jc 4d 9s]",
             "Seat+7: Big Blind lose with High Card [7c 2d]",
         })
        EXPECT_TRUE(has(lines, want)) << want;
}

TEST(IgnitionText, GivesBackTheBetNobodyCalled) {
    HandRecord h = test::sidePotHand();
    h.actions = {{Street::Preflop, 2, ActionKind::Raise, 50, 50, false},
                 {Street::Preflop, 5, ActionKind::Fold, 0, 0, false},
                 {Street::Preflop, 7, ActionKind::Fold, 0, 0, false}};
    h.board.clear();
    h.showdown = false;
    for (auto& s : h.seats) s.shown = false;
    // The pot holds what was matched: 20 from seat 2, the small blind of 10 and the big blind of
    // 20. The other 50 - 20 = 30 of the raise goes back to seat 2, as the returned bet below says.
    h.pots = {{50, {2}, {{2, 50, "", {}}}}};
    const auto lines = split(IgnitionText::hand(viewedBy(h, {101, 2, ViewerRole::Player})));
    EXPECT_TRUE(has(lines, "Dealer [ME] : Return uncalled portion of bet $30"));
    EXPECT_TRUE(has(lines, "Seat+5: Small Blind Folded before the FLOP"));
    EXPECT_TRUE(has(lines, "Seat+2: Dealer $50 [Does not show]"));
    // The others' cards were never seen.
    EXPECT_FALSE(has(lines, "Small Blind : Card dealt to a spot [As Ac]"));
}

TEST(IgnitionText, NamesSeatsByPosition) {
    // Builds a record with just the button, the seats and the blinds. An sb of 0 means that nobody
    // posted the small blind. Each pair is followed by a space, so the expected strings end with
    // one.
    auto table = [](int button, std::vector<int> seats, int sb, int bb) {
        HandRecord h;
        h.button = button;
        for (int s : seats) h.seats.push_back({s, 0, "", false, 100, {}, false, 100});
        if (sb) h.blinds.push_back({sb, BlindKind::Small, 10});
        h.blinds.push_back({bb, BlindKind::Big, 20});
        std::string out;
        for (const auto& [seat, name] : IgnitionText::positions(h)) out += std::to_string(seat) + "=" + name + " ";
        return out;
    };
    // Naming goes on after the big blind and wraps round the table: after seat 8 comes seat 1,
    // which is UTG.
    EXPECT_EQ(table(3, {1, 3, 5, 8}, 5, 8), "1=UTG 3=Dealer 5=Small Blind 8=Big Blind ");
    EXPECT_EQ(table(3, {3, 8}, 3, 8), "3=Dealer 8=Big Blind ");                           // heads-up: the dealer posts
    // Nobody sits at seat 4, so no seat is called Dealer, and seat 3 takes the next UTG name
    // instead.
    EXPECT_EQ(table(4, {1, 3, 5, 8}, 5, 8), "1=UTG 3=UTG+1 5=Small Blind 8=Big Blind ");  // a dead button
    EXPECT_EQ(table(3, {1, 3, 8}, 0, 8), "1=UTG 3=Dealer 8=Big Blind ");                  // a dead small blind
    // With ten players, seven seats lie between the big blind and the dealer, which takes the
    // names up to UTG+6.
    EXPECT_EQ(table(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 2, 3),
              "1=Dealer 2=Small Blind 3=Big Blind 4=UTG 5=UTG+1 6=UTG+2 7=UTG+3 8=UTG+4 9=UTG+5 10=UTG+6 ");
}

TEST(HandCategory, NamesTheBestFiveOfSevenCards) {
    // A higher number is a better hand, and the best one must win where several fit: the second
    // row holds an ace-high flush too but counts as a straight flush, and clubs with three kings
    // count as a flush. Fewer than five cards, a repeated card or an unreadable one gives -1.
    const std::vector<std::pair<std::vector<std::string>, int>> cases = {
        {{"As", "Ks", "Qs", "Js", "Ts", "2d", "3c"}, 9},
        {{"9h", "8h", "7h", "6h", "5h", "Ah", "Ad"}, 8},
        {{"Ah", "2h", "3h", "4h", "5h"}, 8},  // the wheel, suited
        {{"7c", "7d", "7h", "7s", "Ac", "Ad", "Ah"}, 7},
        {{"Kc", "Kd", "Kh", "2c", "2d", "2h", "9s"}, 6},  // two sets
        {{"Kc", "Kd", "Kh", "2c", "2d", "9h", "8s"}, 6},
        {{"2c", "7c", "9c", "Jc", "Kc", "Kd", "Kh"}, 5},
        {{"Ad", "2c", "3h", "4s", "5d", "Kc", "Kh"}, 4},  // the wheel
        {{"Tc", "Jd", "Qh", "Ks", "Ad"}, 4},
        {{"Qc", "Qd", "Qh", "2c", "7d", "9h", "Js"}, 3},
        {{"Qc", "Qd", "2h", "2c", "7d", "7h", "Js"}, 2},  // three pairs
        {{"Qc", "Qd", "2h", "5c", "7d", "9h", "Js"}, 1},
        {{"Ac", "Qd", "2h", "5c", "7d", "9h", "Js"}, 0},
        {{"Ac", "Qd", "2h", "5c"}, -1},
        {{"Ac", "Ac", "2h", "5c", "7d"}, -1},
        {{"Ac", "Qd", "2h", "5c", "7x"}, -1},
    };
    for (const auto& [cards, type] : cases) {
        std::string text;
        for (const auto& c : cards) text += c + " ";
        EXPECT_EQ(handCategory(cards), type) << text;
    }
}

}  // namespace
}  // namespace zem::handhistory
