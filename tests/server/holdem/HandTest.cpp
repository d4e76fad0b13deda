/*
 * Plays scripted betting sequences through a hold'em hand and checks the state after the steps
 * that matter. Hands are built with chosen stacks; moves that must succeed go through act, while
 * refused ones call apply directly to read the error. Bet and raise amounts are totals for the
 * round, not chips added. When a round closes, the same call moves on to the next street or ends
 * the hand, so its outcome also reports the cards dealt. Sequences must follow the turn order,
 * because an action out of turn is refused.
 */
#include "HandFixture.h"

#include <gtest/gtest.h>

using namespace zem::holdem;
using test::act;
using test::makeHand;

TEST(HoldemHand, BlindsAndFirstToActByTableSize) {
    // Three-handed: button 0, small blind 1, big blind 2; the button opens.
    Hand h = makeHand(10, 0, {{0, 1000}, {1, 1000}, {2, 1000}});
    EXPECT_EQ(h.smallBlindSeat(), 1);
    EXPECT_EQ(h.bigBlindSeat(), 2);
    EXPECT_EQ(h.seat(1).forcedBet, 5);
    EXPECT_EQ(h.seat(2).forcedBet, 10);
    EXPECT_EQ(h.seat(1).stack, 995);
    EXPECT_EQ(h.toAct(), 0);
    const LegalActions la = h.legalActions();
    EXPECT_TRUE(la.canCall && la.canRaise && la.canFold && la.canAllIn);
    EXPECT_FALSE(la.canCheck || la.canBet);
    EXPECT_EQ(la.callAmount, 10);
    // The lowest raise is the blind of 10 plus one more stake; the highest is the whole stack, as
    // seat 0 has posted nothing.
    EXPECT_EQ(la.minTo, 20);
    EXPECT_EQ(la.maxTo, 1000);

    // Heads-up: the button posts the small blind, acts first before the flop and last after.
    Hand hu = makeHand(10, 7, {{3, 500}, {7, 500}});
    EXPECT_EQ(hu.smallBlindSeat(), 7);
    EXPECT_EQ(hu.bigBlindSeat(), 3);
    EXPECT_EQ(hu.toAct(), 7);
    act(hu, 7, Action::call());
    EXPECT_EQ(hu.toAct(), 3);  // the big blind's option
    EXPECT_TRUE(hu.legalActions().canCheck);
    // Posting the blind does not count as having acted, so the big blind may still raise when the
    // bet is only matched.
    EXPECT_TRUE(hu.legalActions().canRaise);
    const auto out = act(hu, 3, Action::check());
    EXPECT_TRUE(out.roundEnded);
    EXPECT_EQ(out.cardsDealt, 3);
    EXPECT_EQ(hu.street(), Street::Flop);
    EXPECT_EQ(hu.board().size(), 3u);
    EXPECT_EQ(hu.toAct(), 3);
    EXPECT_TRUE(hu.legalActions().canBet);
    EXPECT_EQ(hu.legalActions().minTo, 10);
    EXPECT_EQ(hu.pots().size(), 1u);
    EXPECT_EQ(hu.pots()[0].amount, 20);
}

TEST(HoldemHand, RefusedActionsChangeNothing) {
    Hand h = makeHand(10, 0, {{0, 1000}, {1, 1000}, {2, 1000}});
    struct Case {
        int seat;
        Action action;
        ActionError error;
    };
    // Seat 0 may raise to between 20 and 1000, so 19 and 1001 each miss by one.
    const Case table[] = {
        {1, Action::call(), ActionError::NotYourTurn},
        {5, Action::fold(), ActionError::NotYourTurn},
        {0, Action::check(), ActionError::NotAllowed},  // facing the big blind
        {0, Action::bet(40), ActionError::NotAllowed},  // a bet stands: raise instead
        {0, Action::raise(19), ActionError::AmountOutOfRange},
        {0, Action::raise(1001), ActionError::AmountOutOfRange},
        {0, Action{ActionType::None, 0}, ActionError::NotAllowed},
    };
    // All cases share one hand, so each relies on the refusals before it having left the turn and
    // the stacks alone.
    for (const auto& c : table) {
        const auto before = h.seats();
        const auto out = h.apply(c.seat, c.action);
        EXPECT_EQ(out.error, c.error) << "seat " << c.seat << " type " << int(c.action.type);
        EXPECT_EQ(h.toAct(), 0);
        for (int i = 0; i < kMaxSeats; ++i) {
            EXPECT_EQ(h.seat(i).stack, before[i].stack);
            EXPECT_EQ(h.seat(i).bet, before[i].bet);
            EXPECT_EQ(h.seat(i).lastAction, before[i].lastAction);
        }
    }
    act(h, 0, Action::call());
    act(h, 1, Action::call());
    EXPECT_EQ(h.apply(2, Action::call()).error, ActionError::NotAllowed);  // nothing to call
    act(h, 2, Action::check());
    // The calls and the check have closed the preflop round, so this is the flop with no bet
    // standing. The smallest bet is the stake, so 9 is one short.
    EXPECT_EQ(h.apply(1, Action::raise(20)).error, ActionError::NotAllowed);  // no bet yet: bet
    EXPECT_EQ(h.apply(1, Action::bet(9)).error, ActionError::AmountOutOfRange);
}

TEST(HoldemHand, MinimumRaiseFollowsTheLastFullRaise) {
    Hand h = makeHand(10, 0, {{0, 1000}, {1, 1000}, {2, 1000}});
    act(h, 0, Action::raise(30));  // raises by 20
    // The bet of 30 plus the last raise of 20.
    EXPECT_EQ(h.legalActions().minTo, 50);
    EXPECT_EQ(h.apply(1, Action::raise(49)).error, ActionError::AmountOutOfRange);
    const auto out = act(h, 1, Action::raise(80));  // raises by 50
    EXPECT_EQ(out.taken, ActionType::Raise);
    // Seat 1 already has its small blind of 5 in, so raising to 80 costs 75.
    EXPECT_EQ(out.paid, 75);
    EXPECT_EQ(out.betAfter, 80);
    // The last raise went from 30 to 80, so the next must reach 80 + 50. Seat 2 has 10 in and owes
    // 70.
    EXPECT_EQ(h.legalActions().minTo, 130);
    EXPECT_EQ(h.legalActions().callAmount, 70);
    act(h, 2, Action::call());
    act(h, 0, Action::call());
    // A new round starts again from the stake.
    EXPECT_EQ(h.street(), Street::Flop);
    EXPECT_EQ(h.toAct(), 1);
    act(h, 1, Action::bet(25));
    EXPECT_EQ(h.legalActions().minTo, 50);
}

TEST(HoldemHand, ShortAllInDoesNotReopenTheBettingUnlessRaisesAddUp) {
    // Flop: seat 1 bets 100, seat 2 goes all-in for 150 (a raise of 50 < 100).
    Hand h = makeHand(10, 0, {{0, 1000}, {1, 1000}, {2, 160}, {3, 1000}});
    act(h, 3, Action::call());
    act(h, 0, Action::call());
    act(h, 1, Action::call());
    act(h, 2, Action::check());
    ASSERT_EQ(h.street(), Street::Flop);
    act(h, 1, Action::bet(100));
    const auto allIn = act(h, 2, Action::allIn());
    EXPECT_EQ(allIn.taken, ActionType::AllIn);
    EXPECT_EQ(allIn.betAfter, 150);
    // Seat 3 has not acted on this round: it may raise, from 150 + 100.
    LegalActions la = h.legalActions();
    EXPECT_EQ(la.seat, 3);
    EXPECT_TRUE(la.canRaise);
    // The short all-in lifts the bet to match but not the raise size, which stays at the 100 of
    // the opening bet.
    EXPECT_EQ(la.minTo, 250);
    act(h, 3, Action::call());
    act(h, 0, Action::fold());
    // Seat 1 already acted at 100: only call or fold.
    la = h.legalActions();
    EXPECT_EQ(la.seat, 1);
    EXPECT_FALSE(la.canRaise);
    // Going all-in here would exceed the call and so be a raise, which is closed to seat 1 as
    // well.
    EXPECT_FALSE(la.canAllIn);
    EXPECT_EQ(la.callAmount, 50);
    EXPECT_EQ(h.apply(1, Action::raise(300)).error, ActionError::NotAllowed);
    EXPECT_EQ(h.apply(1, Action::allIn()).error, ActionError::NotAllowed);
    act(h, 1, Action::call());
    EXPECT_EQ(h.street(), Street::Turn);

    // Two short all-ins that together make a full raise reopen it: 100, then 150, then 200.
    Hand g = makeHand(10, 0, {{0, 1000}, {1, 1000}, {2, 160}, {3, 210}});
    act(g, 3, Action::call());
    act(g, 0, Action::call());
    act(g, 1, Action::call());
    act(g, 2, Action::check());
    act(g, 1, Action::bet(100));
    act(g, 2, Action::allIn());
    act(g, 3, Action::allIn());
    act(g, 0, Action::call());
    la = g.legalActions();
    EXPECT_EQ(la.seat, 1);
    // Since seat 1 acted, the bet has grown from 100 to 200. Neither all-in was a full raise, but
    // their sum equals the required 100, so seat 1 may raise again.
    EXPECT_TRUE(la.canRaise);
    EXPECT_EQ(la.minTo, 300);
}

TEST(HoldemHand, AllInCallForLessAndNoRaiseWhenNobodyCanAnswer) {
    Hand h = makeHand(10, 0, {{0, 1000}, {1, 300}});
    act(h, 0, Action::raise(500));
    LegalActions la = h.legalActions();
    EXPECT_EQ(la.seat, 1);
    EXPECT_EQ(la.callAmount, 290);  // the whole stack
    EXPECT_FALSE(la.canRaise);
    EXPECT_TRUE(la.canAllIn);
    const auto out = act(h, 1, Action::call());
    // A call that takes the last chip is reported as an all-in, not as a call.
    EXPECT_EQ(out.taken, ActionType::AllIn);
    EXPECT_TRUE(out.handEnded);  // nobody can bet: the board is dealt out
    EXPECT_EQ(out.cardsDealt, 5);
    // Seat 1 could match only 300 of the 500, so 200 goes back before the pot is awarded.
    EXPECT_EQ(h.result().returned[0], 200);
    EXPECT_TRUE(h.result().showdown);
    EXPECT_EQ(test::chipsOnTable(h), 1300);

    // Facing an all-in from the only other player, a big stack may call or fold, not raise.
    Hand g = makeHand(10, 0, {{0, 1000}, {1, 1000}, {2, 100}});
    act(g, 0, Action::fold());
    act(g, 1, Action::call());
    act(g, 2, Action::allIn());
    la = g.legalActions();
    EXPECT_EQ(la.seat, 1);
    EXPECT_FALSE(la.canRaise);
    // The all-in is to 100 and seat 1 has 10 in. Seat 0 has folded, so nobody could answer a
    // raise.
    EXPECT_EQ(la.callAmount, 90);
}

TEST(HoldemHand, ShortBlindsAndTheRunOut) {
    // The big blind cannot cover the stake: it posts 4, all-in; the small blind's extra chip goes back.
    Hand h = makeHand(10, 0, {{0, 100}, {1, 4}});
    EXPECT_EQ(h.seat(1).forcedBet, 4);
    EXPECT_TRUE(h.seat(1).allIn);
    // The hand is over as soon as it starts: with the big blind all-in and already covered, no
    // decision is left.
    EXPECT_TRUE(h.finished());
    EXPECT_EQ(h.result().returned[0], 1);
    EXPECT_EQ(h.board().size(), 5u);
    EXPECT_EQ(test::chipsOnTable(h), 104);

    // Three-handed with a short big blind the others still owe the full stake.
    Hand g = makeHand(10, 0, {{0, 100}, {1, 100}, {2, 4}});
    EXPECT_EQ(g.legalActions().callAmount, 10);
    act(g, 0, Action::call());
    act(g, 1, Action::call());
    EXPECT_EQ(g.street(), Street::Flop);
    ASSERT_EQ(g.pots().size(), 2u);
    // Seat 2's 4 chips are matched by both others, making 3 * 4 = 12; their remaining 6 each form
    // a side pot of 12 that seat 2 cannot win.
    EXPECT_EQ(g.pots()[0].amount, 12);
    EXPECT_EQ(g.pots()[1].amount, 12);
    EXPECT_EQ(g.pots()[1].eligible, (std::vector<int>{1, 0}));
}

TEST(HoldemHand, FoldWinAndTimeouts) {
    Hand h = makeHand(10, 0, {{0, 1000}, {1, 1000}, {2, 1000}});
    EXPECT_EQ(h.timeoutAction().type, ActionType::Fold);
    act(h, 0, Action::fold());
    const auto out = act(h, 1, Action::fold());
    EXPECT_TRUE(out.handEnded);
    EXPECT_EQ(out.cardsDealt, 0);
    const HandResult& r = h.result();
    EXPECT_FALSE(r.showdown);
    // Only 5 of the big blind was matched by the small blind. The other 5 is returned, not won,
    // which leaves a pot of 10 and a final stack of 1000 - 10 + 5 + 10 = 1005.
    EXPECT_EQ(r.returned[2], 5);
    ASSERT_EQ(r.pots.size(), 1u);
    EXPECT_EQ(r.pots[0].amount, 10);
    EXPECT_EQ(r.pots[0].winners, std::vector<int>{2});
    EXPECT_EQ(h.seat(2).stack, 1005);
    EXPECT_EQ(h.board().size(), 0u);
    // No showdown took place, so the winner's hand is left unranked.
    EXPECT_EQ(r.best[2].rank, 0);
    EXPECT_EQ(h.apply(2, Action::check()).error, ActionError::HandOver);
    EXPECT_EQ(h.toAct(), -1);

    Hand g = makeHand(10, 0, {{0, 1000}, {1, 1000}});
    act(g, 0, Action::call());
    // A timeout checks when checking is free and folds only when facing a bet.
    EXPECT_EQ(g.timeoutAction().type, ActionType::Check);
}

TEST(HoldemHand, ButtonMovesToTheNextSeatWithChips) {
    std::array<Chips, kMaxSeats> stacks{};
    stacks[2] = 100;
    stacks[5] = 100;
    stacks[9] = 100;
    // The search begins after the given seat and wraps around. Passing -1 therefore starts at seat
    // 0, and the given seat may itself be empty, as with 6. With no chips anywhere the answer is
    // -1.
    EXPECT_EQ(Hand::nextButton(-1, stacks), 2);
    EXPECT_EQ(Hand::nextButton(2, stacks), 5);
    EXPECT_EQ(Hand::nextButton(6, stacks), 9);
    EXPECT_EQ(Hand::nextButton(9, stacks), 2);
    EXPECT_EQ(Hand::nextButton(3, std::array<Chips, kMaxSeats>{}), -1);

    HandConfig cfg;
    cfg.stake = 10;
    cfg.button = 1;  // no chips there
    cfg.stacks = stacks;
    // A refused configuration gives an empty result. Each refusal here breaks one condition, and
    // the valid start in between shows that the remaining settings are acceptable.
    EXPECT_FALSE(Hand::start(cfg, Deck()));
    cfg.button = 2;
    cfg.stake = 1;
    EXPECT_FALSE(Hand::start(cfg, Deck()));
    cfg.stake = 10;
    EXPECT_TRUE(Hand::start(cfg, Deck()));
    cfg.stacks = {};
    cfg.stacks[2] = 100;
    EXPECT_FALSE(Hand::start(cfg, Deck()));  // one player
}

TEST(HoldemHand, DealsHoleCardsFromTheLeftOfTheButtonThenTheBoard) {
    Hand h = makeHand(10, 1, {{1, 100}, {4, 100}, {8, 100}}, "_AS _AD _KS _KD _QS _QD 02C 03C 04C 05C 07H");
    // Each seat gets both of its cards at once, starting left of the button: seat 4 takes the
    // aces, seat 8 the kings, and the button the queens.
    EXPECT_EQ(h.seat(4).hole[0], test::card("_AS"));
    EXPECT_EQ(h.seat(8).hole[1], test::card("_KD"));
    EXPECT_EQ(h.seat(1).hole[0], test::card("_QS"));
    // All five board cards are fixed from the start and readable here, while board() shows only
    // those already turned up.
    EXPECT_EQ(h.boardCards()[4], test::card("07H"));
    EXPECT_TRUE(h.board().empty());
}

TEST(HoldemHand, StreetsDealThreeThenOneThenOneAndEndAtTheRiver) {
    Hand h = makeHand(10, 0, {{0, 100}, {1, 100}, {2, 100}});
    act(h, 0, Action::raise(30));
    act(h, 1, Action::call());
    const auto flop = act(h, 2, Action::call());
    EXPECT_EQ(flop.cardsDealt, 3);
    EXPECT_EQ(h.totalPot(), 90);
    act(h, 1, Action::bet(10));
    // The total includes bets still in front of the players: 90 from before the flop plus the open
    // 10.
    EXPECT_EQ(h.totalPot(), 100);
    EXPECT_EQ(h.pots()[0].amount, 90);  // the open bet is not in the pots yet
    EXPECT_EQ(h.currentBet(), 10);
    act(h, 2, Action::fold());
    const auto turn = act(h, 0, Action::call());
    EXPECT_EQ(turn.cardsDealt, 1);
    EXPECT_EQ(h.street(), Street::Turn);
    // Seats are listed from the left of the button, so seat 1 comes before the button at 0.
    EXPECT_EQ(h.activeSeats(), (std::vector<int>{1, 0}));
    act(h, 1, Action::check());
    const auto river = act(h, 0, Action::check());
    EXPECT_EQ(river.cardsDealt, 1);
    EXPECT_EQ(h.board().size(), 5u);
    act(h, 1, Action::check());
    const auto end = act(h, 0, Action::check());
    EXPECT_TRUE(end.roundEnded);
    EXPECT_TRUE(end.handEnded);
    // Closing the river round ends the hand with no card left to deal.
    EXPECT_EQ(end.cardsDealt, 0);
    EXPECT_TRUE(h.result().showdown);
    EXPECT_EQ(h.result().best[2].rank, 0);  // folded: not shown
    EXPECT_GT(h.result().best[0].rank, 0);
    // The fold is still recorded after later streets, although the other seats have acted since.
    EXPECT_EQ(h.seat(2).lastAction, ActionType::Fold);
}
