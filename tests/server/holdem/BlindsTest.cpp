// Dead-button blinds: where the button and the blinds go from one hand to the next.
#include "HandFixture.h"
#include "holdem/Blinds.h"

#include <gtest/gtest.h>

#include <random>

using namespace zem::holdem;

namespace {

std::array<Chips, kMaxSeats> seats(std::initializer_list<int> dealtIn) {
    std::array<Chips, kMaxSeats> s{};
    for (int i : dealtIn) s[static_cast<size_t>(i)] = 1000;
    return s;
}

BlindSeats placed(int button, int small, int big) {
    BlindSeats b;
    b.button = button;
    b.smallBlind = b.smallPosition = small;
    b.bigBlind = big;
    return b;
}

struct BlindCase {
    const char* what;
    BlindSeats previous;
    std::initializer_list<int> dealtIn;
    int button, small, big;  // small -1: a dead small blind
};

}  // namespace

TEST(Blinds, TheButtonAndTheBlindsFollowTheDeadButtonRules) {
    const BlindCase cases[] = {
        {"first hand: the button on the first seat, the blinds after it", BlindSeats{}, {2, 5, 7}, 2, 5, 7},
        {"first hand heads-up: the button posts the small blind", BlindSeats{}, {4, 8}, 4, 4, 8},
        {"nobody came or went: everything moves one seat on", placed(0, 1, 2), {0, 1, 2, 3}, 1, 2, 3},
        {"the big blind left: no small blind, the next player posts the big blind",
         placed(0, 1, 2),
         {0, 1, 3, 4},
         1,
         -1,
         3},
        {"the small blind busted: the big blind goes to the next player, the button stays on the empty seat",
         placed(0, 1, 2),
         {0, 2, 3},
         1,
         2,
         3},
        {"the button left: the blinds move on as if nothing happened", placed(0, 1, 2), {1, 2, 3}, 1, 2, 3},
        {"to heads-up, the button left: the last big blind posts the small blind", placed(0, 1, 2), {1, 2}, 2, 2, 1},
        {"to heads-up, the small blind left: the last big blind posts the small blind",
         placed(0, 1, 2),
         {0, 2},
         2,
         2,
         0},
        {"to heads-up, the big blind left: the big blind moves to the next player", placed(0, 1, 2), {0, 1}, 1, 1, 0},
        {"heads-up goes on: the blinds swap", placed(4, 4, 8), {4, 8}, 8, 8, 4},
        {"from heads-up to three: the newcomer before the small blind takes the button",
         placed(1, 1, 5),
         {1, 3, 5},
         3,
         5,
         1},
        {"from heads-up to three: a newcomer after the big blind posts the next big blind",
         placed(1, 1, 5),
         {1, 5, 7},
         1,
         5,
         7},
        {"a newcomer right after the big blind posts the big blind at once", placed(0, 1, 2), {0, 1, 2, 3, 6}, 1, 2, 3},
        {"a newcomer between the button and the small blind is dealt in without a blind",
         placed(0, 3, 5),
         {0, 3, 4, 5, 7},
         3,
         5,
         7},
        {"a lone survivor of the blinds: the big blind moves past the empty seats",
         placed(0, 1, 2),
         {2, 6, 9},
         1,
         2,
         6},
    };
    for (const auto& c : cases) {
        const BlindSeats b = nextBlinds(c.previous, seats(c.dealtIn));
        EXPECT_EQ(b.button, c.button) << c.what;
        EXPECT_EQ(b.smallBlind, c.small) << c.what;
        EXPECT_EQ(b.bigBlind, c.big) << c.what;
    }
    EXPECT_FALSE(nextBlinds(placed(0, 1, 2), seats({4})).valid());
}

// Players come, go and bust at random over many hands: nobody posts the big blind twice in a
// row, nobody who stays skips it, the button never sits on a blind, and heads-up the button
// posts the small blind.
TEST(Blinds, OverThousandsOfHandsNobodyPostsTheBigBlindTwiceInARowOrSkipsIt) {
    std::mt19937 rng(11);
    std::array<int, kMaxSeats> owner{};  // player id per seat, 0 for empty
    std::array<int, kMaxSeats> since{};  // hands in a row the seat's player has been dealt in without the big blind
    int nextId = 1;
    for (int s : {0, 3, 6}) owner[static_cast<size_t>(s)] = nextId++;
    BlindSeats last;
    int lastBigOwner = 0, hands = 0, headsUp = 0;
    for (int hand = 0; hand < 20000; ++hand) {
        // Somebody sits down or leaves now and then.
        const int seat = static_cast<int>(rng() % kMaxSeats);
        if (rng() % 3 == 0) {
            owner[static_cast<size_t>(seat)] = owner[static_cast<size_t>(seat)] ? 0 : nextId++;
            since[static_cast<size_t>(seat)] = 0;
        }
        std::array<Chips, kMaxSeats> stacks{};
        int players = 0;
        for (int i = 0; i < kMaxSeats; ++i)
            if (owner[static_cast<size_t>(i)]) stacks[static_cast<size_t>(i)] = 1000, ++players;
        const BlindSeats b = nextBlinds(last, stacks);
        if (players < 2) {
            ASSERT_FALSE(b.valid());
            continue;
        }
        ASSERT_TRUE(b.valid());
        ++hands;
        const int bigOwner = owner[static_cast<size_t>(b.bigBlind)];
        ASSERT_NE(bigOwner, 0);
        ASSERT_NE(bigOwner, lastBigOwner) << "hand " << hand << ": the same player posts the big blind twice";
        ASSERT_NE(b.button, b.bigBlind);
        if (b.smallBlind >= 0) {
            ASSERT_NE(owner[static_cast<size_t>(b.smallBlind)], 0);
            ASSERT_NE(b.smallBlind, b.bigBlind);
        }
        if (players == 2) {
            ++headsUp;
            ASSERT_EQ(b.button, b.smallBlind);
        } else {
            ASSERT_NE(b.button, b.smallBlind);
        }
        for (int i = 0; i < kMaxSeats; ++i) {
            if (!owner[static_cast<size_t>(i)]) continue;
            auto& n = since[static_cast<size_t>(i)];
            n = i == b.bigBlind ? 0 : n + 1;
            // The big blind moves one player on each hand: it comes to everyone who stays.
            ASSERT_LT(n, kMaxSeats) << "hand " << hand << ": seat " << i << " skipped the big blind";
        }
        lastBigOwner = bigOwner;
        last = b;
    }
    EXPECT_GT(hands, 15000);
    EXPECT_GT(headsUp, 500);
}

// A hand on a dead button with a dead small blind: only the big blind posts, the player after it
// opens, and after the flop the first player left of the empty button seat acts first.
TEST(Blinds, AHandPlaysFromADeadButtonWithoutASmallBlind) {
    HandConfig cfg;
    cfg.stake = 10;
    cfg.stacks[0] = cfg.stacks[3] = cfg.stacks[4] = 1000;
    BlindSeats b;
    b.button = 1;
    b.smallPosition = 2;
    b.bigBlind = 3;
    cfg.button = b.button;
    cfg.blinds = b;
    auto h = Hand::start(cfg, Deck::stacked({}));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->button(), 1);
    EXPECT_EQ(h->smallBlindSeat(), -1);
    EXPECT_EQ(h->bigBlindSeat(), 3);
    EXPECT_EQ(h->totalPot(), 10);
    EXPECT_EQ(h->seat(3).forcedBet, 10);
    EXPECT_EQ(h->toAct(), 4);
    test::act(*h, 4, Action::call());
    test::act(*h, 0, Action::call());
    EXPECT_EQ(h->toAct(), 3);
    const auto out = test::act(*h, 3, Action::check());
    EXPECT_EQ(out.cardsDealt, 3);
    EXPECT_EQ(h->toAct(), 3);  // first left of the button
    EXPECT_EQ(h->totalPot(), 30);

    // Placed blinds must be seats dealt in.
    b.smallBlind = 2;
    cfg.blinds = b;
    EXPECT_FALSE(Hand::start(cfg, Deck::stacked({})));
    b.smallBlind = b.bigBlind = 3;
    cfg.blinds = b;
    EXPECT_FALSE(Hand::start(cfg, Deck::stacked({})));
}
