// Evaluator, equity and hand throughput.
#include "fairdeal/FairDeck.h"
#include "holdem/CsprngRng.h"
#include "holdem/Deck.h"
#include "holdem/Equity.h"
#include "holdem/Hand.h"
#include "holdem/HandEvaluator.h"
#include "holdem/SeededRng.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

using namespace zem::holdem;

namespace {

// Random seven-card hands, generated before timing (1M hands, 7 MB: larger than the caches, so
// the evaluator's own table reads are what is measured, as in a real workload).
const std::vector<Card>& randomHands() {
    // The lambda runs on the first call only; later callers share the same vector. Callers fetch
    // it before their timed loop, so the generation is not measured.
    static const std::vector<Card> hands = [] {
        constexpr int kHands = 1 << 20;
        std::vector<Card> out;
        out.reserve(kHands * 7);
        // The fixed seed gives the same hands on each run, which keeps results comparable.
        SeededRng rng(1);
        std::array<Card, 52> deck{};
        for (int i = 0; i < 52; ++i) deck[i] = Card(static_cast<uint8_t>(i));
        for (int n = 0; n < kHands; ++n) {
            // A partial Fisher-Yates shuffle: position i swaps with one from i to 51, so the first
            // seven cards are distinct. At i = 6, below(46) must stay within 0 to 45 to remain in
            // the deck. Swaps only reorder the cards, so the next hand can start from this order
            // without a reset.
            for (int i = 0; i < 7; ++i) std::swap(deck[i], deck[i + rng.below(52 - i)]);
            out.insert(out.end(), deck.begin(), deck.begin() + 7);
        }
        return out;
    }();
    return hands;
}

void BM_Evaluate7Random(benchmark::State& state) {
    const auto& hands = randomHands();
    // Called ahead of the loop so that its work is not counted as evaluation time.
    HandEvaluator::init();
    const size_t count = hands.size() / 7;
    uint64_t sum = 0;
    for (auto _ : state) {
        // One iteration covers the whole set, hence the item count of iterations times count
        // below. Hands lie flat, so hand i starts at i * 7.
        for (size_t i = 0; i < count; ++i) sum += HandEvaluator::evaluate7(&hands[i * 7]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
    state.SetLabel("evaluations");
}
BENCHMARK(BM_Evaluate7Random)->Unit(benchmark::kMillisecond);

void BM_BestFive(benchmark::State& state) {
    const auto& hands = randomHands();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HandEvaluator::best(std::span<const Card>(&hands[i * 7], 7)));
        // One hand per iteration, wrapping to the first after the last so the index stays in
        // range.
        i = (i + 1) % (hands.size() / 7);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_BestFive);

// Trials per second; a trial deals the unknown cards and evaluates every hand once.
void BM_Equity(benchmark::State& state) {
    const int opponents = static_cast<int>(state.range(0));
    const int boardCards = static_cast<int>(state.range(1));
    const std::array<Card, 2> hole{Card(14, Suit::Spades), Card(13, Suit::Spades)};
    const std::array<Card, 5> board{Card(12, Suit::Spades), Card(7, Suit::Hearts), Card(2, Suit::Clubs),
                                    Card(9, Suit::Diamonds), Card(5, Suit::Spades)};
    constexpr uint32_t kTrials = 100000;
    uint64_t seed = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Equity::calculate(hole, std::span<const Card>(board.data(), boardCards), opponents, kTrials, seed++));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kTrials));
    state.SetLabel("trials");
}
BENCHMARK(BM_Equity)->Args({1, 0})->Args({4, 0})->Args({9, 0})->Args({1, 3})->Args({4, 4})->Unit(
    benchmark::kMillisecond);

void BM_Shuffle(benchmark::State& state) {
    CsprngRng rng;
    Deck deck;
    for (auto _ : state) {
        // The deck is not rebuilt, so each shuffle starts from the order the previous one left.
        deck.shuffle(rng);
        benchmark::DoNotOptimize(deck.order());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_Shuffle);

// What a fair deal adds for each hand in place of the shuffle above: a server seed from the
// system's generator, its commitment, the mix of two players' seeds and the derived deck.
void BM_FairDeck(benchmark::State& state) {
    CsprngRng rng;
    std::array<zem::fair::Digest, 2> players{};
    players[0].fill(0x11);
    players[1].fill(0x22);
    for (auto _ : state) {
        zem::fair::Digest server;
        for (size_t w = 0; w < 4; ++w) {
            const uint64_t word = rng.next64();
            std::memcpy(server.data() + 8 * w, &word, 8);
        }
        benchmark::DoNotOptimize(zem::fair::commitment(server));
        const zem::fair::DeckOrder order = zem::fair::deriveDeck(server, zem::fair::mixSeeds(players));
        std::array<Card, 52> cards;
        for (size_t i = 0; i < cards.size(); ++i) cards[i] = Card(order[i]);
        Deck deck = Deck::stacked(cards);
        benchmark::DoNotOptimize(deck.order());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_FairDeck);

// A whole hand at a full table: shuffle, blinds, everybody calls down, showdown.
void BM_HandCallDown(benchmark::State& state) {
    CsprngRng rng;
    HandConfig cfg;
    cfg.stake = 10;
    // Results are not written back here, so each hand starts with full stacks and only the button
    // changes between hands.
    cfg.stacks.fill(1000);
    cfg.button = 0;
    for (auto _ : state) {
        Deck deck;
        deck.shuffle(rng);
        auto hand = Hand::start(cfg, deck);
        while (!hand->finished()) {
            const LegalActions la = hand->legalActions();
            // Legal actions are fetched again after each step, because both the seat to act and
            // its options change. Nobody folds or raises.
            hand->apply(la.seat, la.canCheck ? Action::check() : Action::call());
        }
        benchmark::DoNotOptimize(hand->result());
        cfg.button = Hand::nextButton(cfg.button, cfg.stacks);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_HandCallDown);

}  // namespace
