#include "HandFixture.h"
#include "holdem/SeededRng.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace zem::holdem;
using test::act;
using test::makeHand;

namespace {
Chips paidOut(const HandResult& r) {
    Chips total = 0;
    for (const auto& p : r.pots) total += std::accumulate(p.shares.begin(), p.shares.end(), Chips{0});
    return total;
}
}  // namespace

// Three all-ins of different sizes and a covering caller: a main pot and two side pots, each
// shown down among the seats that reached it.
TEST(HoldemPots, ThreeAllInsOfDifferentSizesMakeSidePots) {
    // Button 0; deal order 1, 2, 3, 0. Seat 1 (50) has the best hand, seat 2 (100) the second,
    // seat 3 (200) the third, seat 0 (500) the worst.
    Hand h = makeHand(10, 0, {{0, 500}, {1, 50}, {2, 100}, {3, 200}},
                      "_AS _AD _KS _KD _QS _QD 02C 07H  03D 08C 09S _JH 04D");
    act(h, 3, Action::allIn());                   // 200
    act(h, 0, Action::call());                    // 200
    act(h, 1, Action::allIn());                   // 50
    const auto out = act(h, 2, Action::allIn());  // 100: everybody is in, the board runs out
    EXPECT_TRUE(out.handEnded);
    EXPECT_EQ(out.cardsDealt, 5);
    const HandResult& r = h.result();
    EXPECT_TRUE(r.showdown);
    ASSERT_EQ(r.pots.size(), 3u);
    EXPECT_EQ(r.pots[0].amount, 200);
    EXPECT_EQ(r.pots[0].eligible, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(r.pots[0].winners, std::vector<int>{1});
    EXPECT_EQ(r.pots[1].amount, 150);
    EXPECT_EQ(r.pots[1].eligible, (std::vector<int>{2, 3, 0}));
    EXPECT_EQ(r.pots[1].winners, std::vector<int>{2});
    EXPECT_EQ(r.pots[2].amount, 200);
    EXPECT_EQ(r.pots[2].eligible, (std::vector<int>{3, 0}));
    EXPECT_EQ(r.pots[2].winners, std::vector<int>{3});
    EXPECT_EQ(r.pots[2].winningRank, r.best[3].rank);
    EXPECT_EQ(h.seat(1).stack, 200);
    EXPECT_EQ(h.seat(2).stack, 150);
    EXPECT_EQ(h.seat(3).stack, 200);
    EXPECT_EQ(h.seat(0).stack, 300);
    EXPECT_EQ(test::chipsOnTable(h), 850);
    EXPECT_EQ(r.best[1].category, HandCategory::OnePair);
    EXPECT_EQ(r.marks[1], (std::array<int, 7>{1, 1, 0, 1, 1, 1, 0}));  // A A and the board's 8 9 J
}

TEST(HoldemPots, SplitPotsGiveOddChipsFromTheLeftOfTheButton) {
    // The board is a broadway straight every seat plays, so each contested pot splits.
    const std::string board = "_AH _KC _QD _JS 10H";
    struct Case {
        int button;
        std::map<int, Chips> stacks;
        int folder;                // folds before the flop (-1: nobody)
        std::vector<int> winners;  // of the main pot, in payout order
        std::vector<Chips> shares;
    };
    const Case table[] = {
        // Button 0, SB 1 folds its 5: 25 between seats 2 and 0; seat 2 is nearer the button's left.
        {0, {{0, 100}, {1, 100}, {2, 100}}, 1, {2, 0}, {13, 12}},
        // Button 2, SB 0 folds: seats 1 and 2 share 25, seat 1 first.
        {2, {{0, 100}, {1, 100}, {2, 100}}, 0, {1, 2}, {13, 12}},
        // No fold: three ways, 30 splits evenly.
        {0, {{0, 100}, {1, 100}, {2, 100}}, -1, {1, 2, 0}, {10, 10, 10}},
    };
    for (const auto& c : table) {
        Hand h = makeHand(10, c.button, c.stacks, "02C 03D 02D 03S 02H 03H " + board);
        while (!h.finished()) {
            const int seat = h.toAct();
            if (seat == c.folder) act(h, seat, Action::fold());
            else act(h, seat, h.legalActions().canCheck ? Action::check() : Action::call());
        }
        const HandResult& r = h.result();
        ASSERT_EQ(r.pots.size(), 1u);
        EXPECT_EQ(r.pots[0].winners, c.winners) << "button " << c.button;
        EXPECT_EQ(r.pots[0].shares, c.shares) << "button " << c.button;
        EXPECT_EQ(test::chipsOnTable(h), 300);
    }
}

TEST(HoldemPots, ShortStackWinsTheMainPotAndTheOthersSplitTheSide) {
    // Seat 1 (30) holds aces; seats 2 and 0 both hold king-queen and split the side pot.
    Hand h = makeHand(10, 0, {{0, 100}, {1, 30}, {2, 100}}, "_AS _AD _KS _QD _KH _QC 02C 07H 09S 03D 04D");
    act(h, 0, Action::call());
    act(h, 1, Action::allIn());
    act(h, 2, Action::call());
    act(h, 0, Action::call());
    ASSERT_EQ(h.street(), Street::Flop);
    EXPECT_EQ(h.toAct(), 2);  // the all-in seat is skipped
    act(h, 2, Action::bet(35));
    act(h, 0, Action::call());
    ASSERT_EQ(h.pots().size(), 2u);
    EXPECT_EQ(h.pots()[1].amount, 70);
    while (!h.finished()) act(h, h.toAct(), Action::check());
    const HandResult& r = h.result();
    ASSERT_EQ(r.pots.size(), 2u);
    EXPECT_EQ(r.pots[0].amount, 90);
    EXPECT_EQ(r.pots[0].winners, std::vector<int>{1});
    EXPECT_EQ(r.pots[1].amount, 70);
    EXPECT_EQ(r.pots[1].winners, (std::vector<int>{2, 0}));
    EXPECT_EQ(r.pots[1].shares, (std::vector<Chips>{35, 35}));
    EXPECT_EQ(h.seat(1).stack, 90);
    EXPECT_EQ(h.seat(2).stack, 35 + 35);
    EXPECT_EQ(h.seat(0).stack, 35 + 35);
    EXPECT_EQ(paidOut(r), 160);
}

// Random legal play: chips are never created or lost, the pots pay out exactly what went in,
// stacks stay non-negative and every hand ends.
TEST(HoldemPots, RandomPlayConservesChips) {
    SeededRng rng(17);
    for (int n = 0; n < 3000; ++n) {
        HandConfig cfg;
        cfg.stake = 10;
        Chips before = 0;
        for (int s = 0; s < kMaxSeats; ++s)
            if (rng.below(3)) before += cfg.stacks[s] = 1 + static_cast<Chips>(rng.below(400));
        cfg.button = Hand::nextButton(static_cast<int>(rng.below(kMaxSeats)), cfg.stacks);
        Deck deck;
        deck.shuffle(rng);
        auto hand = Hand::start(cfg, deck);
        if (!hand) continue;
        Hand& h = *hand;
        for (int steps = 0; !h.finished(); ++steps) {
            ASSERT_LT(steps, 200);
            const LegalActions la = h.legalActions();
            std::vector<Action> options{Action::fold()};
            if (la.canCheck) options.push_back(Action::check());
            if (la.canCall) options.push_back(Action::call());
            if (la.canAllIn) options.push_back(Action::allIn());
            if (la.canBet || la.canRaise) {
                const Chips to =
                    la.minTo + static_cast<Chips>(rng.below(static_cast<uint64_t>(la.maxTo - la.minTo + 1)));
                options.push_back(la.canBet ? Action::bet(to) : Action::raise(to));
            }
            const Action a = options[rng.below(options.size())];
            ASSERT_TRUE(h.apply(la.seat, a).ok());
            ASSERT_EQ(test::chipsOnTable(h), before);
        }
        Chips after = 0;
        for (const auto& s : h.seats()) {
            ASSERT_GE(s.stack, 0);
            after += s.stack;
        }
        ASSERT_EQ(after, before);
        Chips pots = 0;
        for (const auto& p : h.result().pots) {
            pots += p.amount;
            ASSERT_FALSE(p.winners.empty());
        }
        ASSERT_EQ(paidOut(h.result()), pots);
    }
}
