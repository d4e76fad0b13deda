// Our evaluator and exact enumerator beside OMPEval's, in one process, interleaved: each round
// times one side then the other (the order alternates), and each figure is the median of the
// rounds with its range. Run it pinned to one core (scripts/bench does).
//   peer_evaluators [ROUNDS]
// Prints "row<TAB>measurement<TAB>value<TAB>unit and notes" lines for scripts/bench.
#include "holdem/Card.h"
#include "holdem/ExactEquity.h"
#include "holdem/HandEvaluator.h"
#include "holdem/SeededRng.h"

#include "omp/EquityCalculator.h"
#include "omp/HandEvaluator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace zem::holdem;
using Clock = std::chrono::steady_clock;

namespace {

struct Spread {
    double median, low, high;
};
// Taking the samples by value lets the sort reorder a copy, so the caller keeps its rounds in the
// order they ran. The list must not be empty. An odd count gives the true middle (7 samples pick
// v[3]), an even one the upper of the two middle values (6 also pick v[3]).
Spread spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

double seconds(const std::function<void()>& fn) {
    const auto t0 = Clock::now();
    fn();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// A volatile store counts as visible behaviour, so the compiler cannot drop the evaluation loops
// whose sums end here.
volatile uint64_t sink;

}  // namespace

int main(int argc, char** argv) {
    // Without an argument there are 7 rounds. Text that atoi reads as 0, or any number below 5, is
    // raised to 5, so the medians always have samples.
    const int rounds = std::max(5, argc > 1 ? std::atoi(argv[1]) : 7);

    // 1M random seven-card hands as card indices (rank-major, as both evaluators number them).
    constexpr size_t kHands = 1 << 20;
    std::vector<Card> hands;
    hands.reserve(kHands * 7);
    SeededRng rng(1);
    std::array<Card, 52> deck{};
    for (int i = 0; i < 52; ++i) deck[static_cast<size_t>(i)] = Card(static_cast<uint8_t>(i));
    for (size_t n = 0; n < kHands; ++n) {
        // A partial shuffle: position i swaps with itself or a later position, so the first seven
        // cards are always distinct. The deck is not put back in order between hands, as each
        // shuffle can start from any arrangement.
        for (int i = 0; i < 7; ++i)
            std::swap(deck[static_cast<size_t>(i)], deck[static_cast<size_t>(i) + rng.below(52 - i)]);
        hands.insert(hands.end(), deck.begin(), deck.begin() + 7);
    }
    // Called ahead of the first evaluate7 and outside the timed lambdas, so its cost does not
    // enter the rates.
    HandEvaluator::init();
    omp::HandEvaluator omp;
    constexpr int kPasses = 10;
    auto ours = [&] {
        uint64_t sum = 0;
        // Ten passes over 1,048,576 hands make 10,485,760 evaluations in each timing.
        for (int p = 0; p < kPasses; ++p)
            for (size_t i = 0; i < kHands; ++i) sum += HandEvaluator::evaluate7(&hands[i * 7]);
        sink = sum;
    };
    auto theirs = [&] {
        uint64_t sum = 0;
        for (int p = 0; p < kPasses; ++p)
            for (size_t i = 0; i < kHands; ++i) {
                const Card* c = &hands[i * 7];
                omp::Hand h = omp::Hand::empty();
                // The omp::Hand is built from the seven card ids inside the timed loop, so the
                // conversion from a card array counts towards this side's time.
                for (int k = 0; k < 7; ++k) h += omp::Hand(c[k].id());
                sum += omp.evaluate(h);
            }
        sink = sum;
    };
    // AsKd against QhQc before the flop, every board.
    const std::array<Card, 2> a{Card(14, Suit::Spades), Card(13, Suit::Diamonds)};
    const std::array<Card, 2> b{Card(12, Suit::Hearts), Card(12, Suit::Clubs)};
    constexpr int kCalls = 20;
    double ourEquity = 0, theirEquity = 0;
    auto enumerateOurs = [&] {
        for (int k = 0; k < kCalls; ++k) ourEquity = ExactEquity::headsUp(a, b, {}).equity;
    };
    auto enumerateTheirs = [&] {
        for (int k = 0; k < kCalls; ++k) {
            omp::EquityCalculator eq;
            // The true asks for full enumeration instead of random sampling, and the last argument
            // limits the work to one thread.
            eq.start({omp::CardRange("AsKd"), omp::CardRange("QhQc")}, 0, 0, true, 5e-5, nullptr, 0.2, 1);
            // start() leaves the work to a background thread, so the results are final only after
            // this wait.
            eq.wait();
            theirEquity = eq.getResults().equity[0];
        }
    };

    std::vector<double> evalOurs, evalTheirs, enumOurs, enumTheirs;
    for (int r = 0; r < rounds; ++r) {
        const bool oursFirst = r % 2 == 0;
        const double evals = static_cast<double>(kHands) * kPasses / 1e6;
        // The comma operator finishes its left side first, so the two timings never overlap. The
        // rate is in millions: 10.49 million evaluations in 0.02 s give about 524.
        if (oursFirst) evalOurs.push_back(evals / seconds(ours)), evalTheirs.push_back(evals / seconds(theirs));
        else evalTheirs.push_back(evals / seconds(theirs)), evalOurs.push_back(evals / seconds(ours));
        // Milliseconds for one call: 0.4 s for the 20 calls is stored as 20.
        if (oursFirst)
            enumOurs.push_back(seconds(enumerateOurs) * 1e3 / kCalls),
                enumTheirs.push_back(seconds(enumerateTheirs) * 1e3 / kCalls);
        else
            enumTheirs.push_back(seconds(enumerateTheirs) * 1e3 / kCalls),
                enumOurs.push_back(seconds(enumerateOurs) * 1e3 / kCalls);
    }
    auto print = [&](const char* name, const Spread& s, const char* unit, const std::string& more) {
        std::printf("row\t%s\t%.3g\t%s  median of %d, range %.3g-%.3g%s\n", name, s.median, unit, rounds, s.low, s.high,
                    more.c_str());
    };
    const Spread eo = spread(evalOurs), et = spread(evalTheirs), no = spread(enumOurs), nt = spread(enumTheirs);
    char ratio[96];
    // A rate ratio, so above 1 means ours is faster. The buffer can be used again below because
    // print has written the text out before it returns.
    std::snprintf(ratio, sizeof ratio, "; ours / OMPEval %.2f", eo.median / et.median);
    print("evaluator, ours (7-card arrays)", eo, "M evaluations/s", ratio);
    print("evaluator, OMPEval (card-array path)", et, "M evaluations/s", "");
    // This one divides times, so here a value below 1 means ours is faster.
    std::snprintf(ratio, sizeof ratio, "; ours / OMPEval time %.2f; equity %.5f", no.median / nt.median, ourEquity);
    print("exact equity AsKd v QhQc, ours", no, "ms", ratio);
    std::snprintf(ratio, sizeof ratio, "; equity %.5f, one thread", theirEquity);
    print("exact equity AsKd v QhQc, OMPEval", nt, "ms", ratio);
    return 0;
}
