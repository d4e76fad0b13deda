#include "holdem/ExactEquity.h"

#include "holdem/EvaluatorTables.h"

#include <algorithm>
#include <vector>

namespace zem::holdem {

using detail::EvaluatorTables;

namespace {

uint64_t choose(int n, int k) {
    if (k < 0 || k > n) return 0;
    uint64_t r = 1;
    for (int i = 1; i <= k; ++i) r = r * static_cast<uint64_t>(n - k + i) / static_cast<uint64_t>(i);
    return r;
}

// Wins and ties of the first hand, counted with weights (signed: corrections take away).
struct Tally {
    int64_t wins = 0, ties = 0, boards = 0;
    void add(uint16_t a, uint16_t b, int64_t weight) {
        boards += weight;
        if (a > b) wins += weight;
        else if (a == b) ties += weight;
    }
};

// Calls `fn(key, mask)` for every choice of `k` cards of `cards` from `from` on, with their keys
// and masks added to `key` and `mask`.
template <class Fn>
void eachChoice(const std::vector<uint8_t>& cards, size_t from, int k, uint64_t key, uint64_t mask, Fn&& fn) {
    if (k == 0) return fn(key, mask);
    const auto& t = detail::kEvaluatorTables;
    for (size_t i = from; i + static_cast<size_t>(k) <= cards.size(); ++i)
        eachChoice(cards, i + 1, k - 1, key + t.cardKey[cards[i]], mask | t.cardMask[cards[i]], fn);
}

}  // namespace

ExactResult ExactEquity::headsUp(std::array<Card, 2> first, std::array<Card, 2> second, std::span<const Card> board) {
    ExactResult out;
    const size_t known = board.size();
    if (known != 0 && (known < 3 || known > 5)) return out;
    std::array<bool, Card::kCount> dead{};
    auto take = [&](Card c) {
        if (c.id() >= Card::kCount || dead[c.id()]) return false;
        return dead[c.id()] = true;
    };
    for (Card c : first)
        if (!take(c)) return out;
    for (Card c : second)
        if (!take(c)) return out;
    for (Card c : board)
        if (!take(c)) return out;

    EvaluatorTables::build();
    const auto& t = detail::kEvaluatorTables;
    uint64_t keyA = EvaluatorTables::kSuitBias, maskA = 0, keyB = EvaluatorTables::kSuitBias, maskB = 0;
    for (Card c : board) keyA += t.cardKey[c.id()], maskA |= t.cardMask[c.id()];
    keyB = keyA, maskB = maskA;
    for (Card c : first) keyA += t.cardKey[c.id()], maskA |= t.cardMask[c.id()];
    for (Card c : second) keyB += t.cardKey[c.id()], maskB |= t.cardMask[c.id()];
    std::vector<uint8_t> rest;
    for (uint8_t id = 0; id < Card::kCount; ++id)
        if (!dead[id]) rest.push_back(id);
    const int draw = 5 - static_cast<int>(known);

    Tally tally;
    auto exact = [&](uint64_t key, uint64_t mask) {
        tally.add(t.byKey(keyA + key, maskA | mask, t.seven), t.byKey(keyB + key, maskB | mask, t.seven), 1);
    };
    if (draw < 5) {
        // From the flop on there are at most 1,081 boards: each is dealt.
        eachChoice(rest, 0, draw, 0, 0, exact);
    } else {
        // Without flushes the outcome depends on the ranks alone: every multiset of five board
        // ranks is looked up once, weighted by the boards that have it.
        std::array<int, 13> avail{};
        for (uint8_t id : rest) ++avail[Card(id).rank() - 2];
        const auto lowA = static_cast<uint32_t>(keyA), lowB = static_cast<uint32_t>(keyB);
        auto ranks = [&](auto&& self, int r, int left, uint32_t sum, int64_t weight) -> void {
            if (left == 0) return tally.add(t.seven[lowA + sum], t.seven[lowB + sum], weight);
            if (r == 13) return;
            for (int m = 0; m <= std::min(avail[static_cast<size_t>(r)], left); ++m)
                self(self, r + 1, left - m, sum + static_cast<uint32_t>(m) * EvaluatorTables::kRankKeys[r],
                     weight * static_cast<int64_t>(choose(avail[static_cast<size_t>(r)], m)));
        };
        ranks(ranks, 0, 5, 0, 1);
        // Then the boards on which a flush is possible for either hand, one by one: the rank
        // outcome counted for them is replaced by the real one. With five cards to come, no two
        // suits can both reach a flush on one board.
        for (int suit = 0; suit < 4; ++suit) {
            auto held = [&](const std::array<Card, 2>& h) {
                return static_cast<int>(
                    std::count_if(h.begin(), h.end(), [&](Card c) { return static_cast<int>(c.suit()) == suit; }));
            };
            const int needed = 5 - std::max(held(first), held(second));
            std::vector<uint8_t> suited, others;
            for (uint8_t id : rest) (static_cast<int>(Card(id).suit()) == suit ? suited : others).push_back(id);
            for (int j = needed; j <= 5; ++j)
                eachChoice(suited, 0, j, 0, 0, [&](uint64_t sk, uint64_t sm) {
                    eachChoice(others, 0, 5 - j, sk, sm, [&](uint64_t key, uint64_t mask) {
                        const auto low = static_cast<uint32_t>(key);
                        tally.add(t.seven[lowA + low], t.seven[lowB + low], -1);
                        exact(key, mask);
                    });
                });
        }
    }
    out.boards = static_cast<uint64_t>(tally.boards);
    out.wins = static_cast<uint64_t>(tally.wins);
    out.ties = static_cast<uint64_t>(tally.ties);
    if (out.boards) out.equity = (static_cast<double>(out.wins) + 0.5 * static_cast<double>(out.ties)) / out.boards;
    return out;
}

}  // namespace zem::holdem
