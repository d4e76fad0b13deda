/*
 * Checks the replay, which turns a finished hand record into a list of table states to step
 * through. The constructor works out all steps and compares the record's chips with its own sums;
 * ok() and error() tell how that went, and at() and last() give the states. The tests look at
 * states by index, so a change in the order or number of steps moves the indexes they use. Each
 * test changes its own copy of the side-pot hand.
 */
#include "HandFixtures.h"
#include "handhistory/Replay.h"

#include <gtest/gtest.h>

#include <functional>

namespace zem::handhistory {
namespace {

// Reduces the replay to the kinds of its steps, so that a whole hand's course can be compared at
// once.
std::vector<StepKind> kinds(const Replay& r) {
    std::vector<StepKind> out;
    for (const auto& s : r.steps()) out.push_back(s.kind);
    return out;
}

TEST(Replay, StepsThroughASidePotHand) {
    const Replay r(test::sidePotHand());
    ASSERT_TRUE(r.ok()) << r.error();
    using K = StepKind;
    // Counting from 0, the board steps are 5, 8 and 11, the showdown is 14 and the two awards are
    // 15 and 16. The indexes below rest on this.
    EXPECT_EQ(kinds(r), (std::vector<K>{K::Deal, K::Action, K::Action, K::Action, K::Action, K::Board, K::Action,
                                        K::Action, K::Board, K::Action, K::Action, K::Board, K::Action, K::Action,
                                        K::Showdown, K::Award, K::Award}));
    // The blinds are already posted in the first step: seat 7 has 500 - 20 = 480 left, and the pot
    // of 30 counts the bets still in front of the players.
    const TableState& deal = r.at(0);
    EXPECT_EQ(deal.seat(5)->bet, 10);
    EXPECT_EQ(deal.seat(7)->stack, 480);
    EXPECT_EQ(deal.toAct, 2);
    EXPECT_EQ(deal.totalPot(), 30);

    const TableState& shove = r.at(2);
    EXPECT_TRUE(shove.seat(5)->allIn);
    EXPECT_EQ(shove.seat(5)->stack, 0);
    EXPECT_EQ(shove.toAct, 7);

    // The flop gathers 3 x 60 into the main pot; nobody is left to win a side pot yet.
    const TableState& flop = r.at(5);
    EXPECT_EQ(flop.board.size(), 3u);
    ASSERT_EQ(flop.pots.size(), 1u);
    EXPECT_EQ(flop.pots[0].amount, 180);
    // The order counts here: it runs round the table from the seat after the button.
    EXPECT_EQ(flop.pots[0].eligible, (std::vector<int>{5, 7, 2}));
    // Seat 5 would be first after the button, but it is all-in and is passed over.
    EXPECT_EQ(flop.toAct, 7);
    EXPECT_EQ(flop.seat(2)->bet, 0);

    // The flop's bets make the side pot the all-in player cannot win.
    const TableState& turn = r.at(8);
    ASSERT_EQ(turn.pots.size(), 2u);
    EXPECT_EQ(turn.pots[1].amount, 200);
    EXPECT_EQ(turn.pots[1].eligible, (std::vector<int>{7, 2}));

    EXPECT_TRUE(r.at(14).seat(5)->cardsUp);
    // Each award step pays one pot. After the first, seat 5 has 0 + 180 and the 200 of the side
    // pot is still on the table.
    EXPECT_EQ(r.at(15).seat(5)->stack, 180);
    EXPECT_TRUE(r.at(15).pots[0].awarded);
    EXPECT_FALSE(r.at(15).pots[1].awarded);
    EXPECT_EQ(r.at(15).totalPot(), 200);
    EXPECT_TRUE(r.last().finished);
    EXPECT_EQ(r.last().seat(2)->stack, 1040);
    EXPECT_EQ(r.last().totalPot(), 0);

    // A street starts at the step that deals its cards, not at its first action.
    EXPECT_EQ(r.streetStart(Street::Flop), 5u);
    EXPECT_EQ(r.streetStart(Street::River), 11u);
}

TEST(Replay, GivesUncalledChipsBackAndEndsWithoutAShowdown) {
    HandRecord h = test::sidePotHand();
    // Seat 2 raises to 50 and both blinds fold: the 30 nobody called comes back.
    h.actions = {{Street::Preflop, 2, ActionKind::Raise, 50, 50, false},
                 {Street::Preflop, 5, ActionKind::Fold, 0, 0, false},
                 {Street::Preflop, 7, ActionKind::Fold, 0, 0, false}};
    h.board.clear();
    h.showdown = false;
    for (auto& s : h.seats) s.shown = false;
    // The final stacks must fit the new course of the hand, or the replay would refuse it: seat 2
    // wins the blinds, 1000 + 10 + 20, and the others lose 10 and 20.
    h.seats[0].endStack = 1030;
    h.seats[1].endStack = 50;
    h.seats[2].endStack = 480;
    h.pots = {{50, {2}, {{2, 50, "", {}}}}};
    const Replay r(h);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.size(), 5u);  // deal, three actions, the pot
    EXPECT_EQ(r.last().kind, StepKind::Award);
    EXPECT_EQ(r.last().seat(2)->won, 50);
    // Right after the raise the whole 50 still stands as the bet; the 30 goes back later, without
    // a step of its own.
    EXPECT_EQ(r.at(1).seat(2)->bet, 50);
    // A street that was never dealt gives the number of steps, one past the last valid index, so
    // check it before passing it to at().
    EXPECT_EQ(r.streetStart(Street::Flop), r.size());
}

TEST(Replay, EndsWhenTheBigBlindIsLeftAlone) {
    HandRecord h = test::sidePotHand();
    // No small blind (a dead one); everybody folds to the big blind, whose blind comes back whole.
    h.blinds = {{7, BlindKind::Big, 20}};
    h.actions = {{Street::Preflop, 2, ActionKind::Fold, 0, 0, false},
                 {Street::Preflop, 5, ActionKind::Fold, 0, 0, false}};
    h.board.clear();
    h.showdown = false;
    for (auto& s : h.seats) {
        s.shown = false;
        s.endStack = s.stack;
    }
    // Nobody matched any of the big blind, so there is no pot to award. The hand then closes with
    // an End step in place of an award.
    h.pots.clear();
    const Replay r(h);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.last().kind, StepKind::End);
    EXPECT_TRUE(r.last().finished);
    EXPECT_EQ(r.last().seat(7)->stack, 500);
    EXPECT_EQ(r.last().totalPot(), 0);
}

TEST(Replay, DealsARunOutStreetByStreet) {
    HandRecord h = test::sidePotHand();
    // Everybody all-in before the flop: the board comes a street at a time.
    h.seats[2].stack = 60;
    h.actions = {{Street::Preflop, 2, ActionKind::Raise, 1000, 1000, true},
                 {Street::Preflop, 5, ActionKind::Call, 50, 60, true},
                 {Street::Preflop, 7, ActionKind::Call, 40, 60, true}};
    // Seat 2 has just the 60 that the others could match at risk; the pot is 3 x 60 = 180 and no
    // side pot arises.
    h.seats[0].endStack = 1000 - 60;
    h.seats[1].endStack = 180;
    h.seats[2].endStack = 0;
    h.pots = {{180, {5, 7, 2}, {{5, 180, "One Pair", {}}}}};
    const Replay r(h);
    ASSERT_TRUE(r.ok()) << r.error();
    using K = StepKind;
    EXPECT_EQ(kinds(r), (std::vector<K>{K::Deal, K::Action, K::Action, K::Action, K::Board, K::Board, K::Board,
                                        K::Showdown, K::Award}));
    // The chips are back by the time the flop is shown, and having chips again takes away the
    // all-in mark.
    EXPECT_EQ(r.at(4).seat(2)->stack, 940);  // 940 of the raise nobody could call came back
    EXPECT_FALSE(r.at(4).seat(2)->allIn);
    EXPECT_EQ(r.at(5).board.size(), 4u);
}

TEST(Replay, FindsRecordsThatDoNotAddUp) {
    // Each change breaks one rule while the rest of the hand stays as it was. For instance, 600 is
    // more than seat 7 has, a bet of 100 from nothing cannot reach 120, and seat 5 is not among
    // the side pot's players, 7 and 2.
    const std::vector<std::pair<const char*, std::function<void(HandRecord&)>>> cases = {
        {"a call of more than the stack", [](HandRecord& h) { h.actions[2].amount = 600; }},
        {"a bet that does not reach its total", [](HandRecord& h) { h.actions[4].to = 120; }},
        {"a pot paid twice",
         [](HandRecord& h) {
             // The pot of 180 would now pay out 360.
             h.pots[0].winners.push_back({7, 180, "", {}});
         }},
        {"a pot to a player who folded out of it", [](HandRecord& h) { h.pots[1].winners[0].seat = 5; }},
        {"a side pot that is not there", [](HandRecord& h) { h.pots.pop_back(); }},
        {"a final stack off by one", [](HandRecord& h) { h.seats[2].endStack += 1; }},
        {"an action after folding",
         [](HandRecord& h) {
             // Seat 7 is made to fold before the flop, yet its bet on the flop, actions[4], is
             // still in the record.
             h.actions[2].kind = ActionKind::Fold;
             h.actions[2].amount = 0;
         }},
        {"the flop's action with no flop", [](HandRecord& h) { h.board.clear(); }},
        {"a street going back", [](HandRecord& h) { h.actions[6].street = Street::Preflop; }},
    };
    for (const auto& [what, spoil] : cases) {
        HandRecord h = test::sidePotHand();
        spoil(h);
        const Replay r(h);
        EXPECT_FALSE(r.ok()) << what;
        // Even a refused record leaves a first step, so at(0) can be used without asking ok().
        EXPECT_GE(r.size(), 1u) << what;  // still something to show
    }
}

}  // namespace
}  // namespace zem::handhistory
