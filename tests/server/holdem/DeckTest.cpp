/*
 * Tests cards, random draws and the deck, building up from single values to the shuffle as a
 * whole. A scripted generator shows which words a bounded draw accepts, while seeded and system
 * generators are checked for repeatable and for varying output. The deck tests then rely on those
 * generators: a shuffle must keep all 52 cards, and its fit is measured over many decks from a
 * fixed seed, so the result is the same on every run.
 */
#include "ShuffleStats.h"
#include "holdem/CsprngRng.h"
#include "holdem/Deck.h"
#include "holdem/SeededRng.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <vector>

using namespace zem::holdem;

namespace {

// Hands out scripted words, to see exactly which ones a draw uses.
class ScriptedRng final : public Rng {
public:
    explicit ScriptedRng(std::vector<uint64_t> words) : words_(words.begin(), words.end()) {}
    // The script must hold every word the draw will take, rejected ones included, because reading
    // from an empty queue is undefined.
    uint64_t next64() override {
        const uint64_t w = words_.front();
        words_.pop_front();
        ++used;
        return w;
    }
    int used = 0;

private:
    std::deque<uint64_t> words_;
};

}  // namespace

TEST(HoldemCard, CodesRoundTripAndBadCodesAreRefused) {
    // A code is two characters of rank and one of suit: numbers are padded with a zero, letters
    // with an underscore. That is why AS, _1S and 11H are refused below.
    EXPECT_EQ(Card(10, Suit::Hearts).code(), "10H");
    EXPECT_EQ(Card(14, Suit::Spades).code(), "_AS");
    EXPECT_EQ(Card(2, Suit::Diamonds).code(), "02D");
    EXPECT_EQ(Card(11, Suit::Clubs).code(), "_JC");
    for (int id = 0; id < 52; ++id) {
        const Card c(static_cast<uint8_t>(id));
        ASSERT_EQ(Card::fromCode(c.code()), c) << c.code();
    }
    for (const char* bad : {"", "AS", "_AX", "01H", "11H", "_1S", "10HH", "_as"})
        EXPECT_FALSE(Card::fromCode(bad)) << bad;
}

TEST(HoldemRng, UniformRejectsTheBiasedLowWords) {
    // 2^64 mod 3 == 1: the word 0 would favour residue 0 and must be drawn again.
    ScriptedRng rng({0, 5});
    // 0 is rejected and 5 mod 3 gives 2, so two words are used.
    EXPECT_EQ(rng.uniform(3), 2u);
    EXPECT_EQ(rng.used, 2);
    // 1 is the lowest word accepted for this bound.
    ScriptedRng ok({1});
    EXPECT_EQ(ok.uniform(3), 1u);
    // Bound 2^63 + 1: every word below 2^63 - 1 is rejected.
    ScriptedRng big({10, (1ULL << 63) + 4});
    // 10 is rejected, and 2^63 + 4 less the bound 2^63 + 1 leaves 3.
    EXPECT_EQ(big.uniform((1ULL << 63) + 1), 3u);
    EXPECT_EQ(big.used, 2);
}

TEST(HoldemRng, SeededIsRepeatableAndCsprngVaries) {
    SeededRng a(42), b(42), c(43);
    for (int i = 0; i < 10; ++i) {
        const uint64_t x = a.next64();
        EXPECT_EQ(x, b.next64());
        EXPECT_NE(x, c.next64());
    }
    CsprngRng r;
    std::set<uint64_t> words;
    for (int i = 0; i < 2000; ++i) words.insert(r.next64());  // crosses several refills
    // Two equal words among 2000 random 64-bit values are so unlikely that a repeat points to a
    // refill handing out old output.
    EXPECT_EQ(words.size(), 2000u);
    SeededRng s(7);
    for (int i = 0; i < 1000; ++i) ASSERT_LT(s.below(52), 52u);
}

TEST(HoldemDeck, StackedDealsGivenCardsFirstAndShuffleKeepsAPermutation) {
    const Card as(14, Suit::Spades), kd(13, Suit::Diamonds);
    // The ace is given twice but dealt once: two distinct cards come first and 50 remain.
    Deck d = Deck::stacked({as, kd, as});
    EXPECT_EQ(d.deal(), as);
    EXPECT_EQ(d.deal(), kd);
    EXPECT_EQ(d.remaining(), 50u);
    std::set<uint8_t> rest;
    while (d.remaining()) rest.insert(d.deal().id());
    EXPECT_EQ(rest.size(), 50u);
    EXPECT_FALSE(rest.count(as.id()));

    CsprngRng rng;
    Deck s;
    s.shuffle(rng);
    std::set<uint8_t> all;
    for (Card c : s.order()) all.insert(c.id());
    EXPECT_EQ(all.size(), 52u);
    EXPECT_EQ(s.remaining(), 52u);
}

// The quick fairness check: the deck's shuffle passes, and the same check rejects the classic
// mistake of swapping every position with any position.
TEST(HoldemDeck, ShuffleFitPassesAndCatchesTheNaiveShuffle) {
    constexpr uint64_t kDecks = 60000;
    SeededRng rng(2024);
    const auto fair = test::shuffleFit(kDecks, [&](std::array<Card, 52>& c) { test::deckShuffle(c, rng); });
    EXPECT_GT(fair.p, 0.01) << "statistic " << fair.statistic;

    SeededRng rng2(2024);
    const auto naive = test::shuffleFit(kDecks, [&](std::array<Card, 52>& c) {
        // This makes 52^52 equally likely paths, which cannot spread evenly over 52! orders
        // because 52! has prime factors such as 47 that 52^52 lacks.
        for (int i = 0; i < 52; ++i) std::swap(c[i], c[rng2.uniform(52)]);
    });
    EXPECT_LT(naive.p, 1e-6) << "statistic " << naive.statistic;
}
