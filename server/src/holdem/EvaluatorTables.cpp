#include "holdem/EvaluatorTables.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace zem::holdem::detail {

namespace {

// Score of a five-card hand before ranks are made dense: category in bits 20..23, then up to
// five rank indexes (0 = deuce .. 12 = ace) by significance.
uint32_t score(int category, std::initializer_list<int> ranks) {
    uint32_t s = static_cast<uint32_t>(category) << 20;
    int shift = 16;
    for (int r : ranks) {
        s |= static_cast<uint32_t>(r) << shift;
        shift -= 4;
    }
    return s;
}

// Highest card of the best straight in a 13-bit rank mask, -1 when there is none.
int straightTop(uint32_t mask) {
    const uint32_t m = (mask << 1) | (mask >> 12 & 1);  // ace also below the deuce
    for (int top = 12; top >= 3; --top)
        if (((m >> (top - 3)) & 0x1f) == 0x1f) return top;
    return -1;
}

// The n highest ranks of a mask.
std::vector<int> topRanks(uint32_t mask, int n) {
    std::vector<int> out;
    for (int r = 12; r >= 0 && static_cast<int>(out.size()) < n; --r)
        if (mask >> r & 1) out.push_back(r);
    return out;
}

uint32_t flushScore(uint32_t mask) {
    const int top = straightTop(mask);
    if (top >= 0) return score(8, {top});
    const auto t = topRanks(mask, 5);
    return score(5, {t[0], t[1], t[2], t[3], t[4]});
}

// Best hand of 5..7 cards ignoring suits (the flush tables cover flushes).
uint32_t plainScore(const std::array<int, 13>& count) {
    uint32_t mask = 0;
    int quad = -1;
    std::vector<int> trips, pairs;
    for (int r = 12; r >= 0; --r) {
        if (count[r]) mask |= 1u << r;
        if (count[r] == 4) quad = r;
        else if (count[r] == 3) trips.push_back(r);
        else if (count[r] == 2) pairs.push_back(r);
    }
    if (quad >= 0) return score(7, {quad, topRanks(mask & ~(1u << quad), 1)[0]});
    if (!trips.empty() && (trips.size() > 1 || !pairs.empty())) {
        const int pair = std::max(trips.size() > 1 ? trips[1] : -1, pairs.empty() ? -1 : pairs[0]);
        return score(6, {trips[0], pair});
    }
    const int top = straightTop(mask);
    if (top >= 0) return score(4, {top});
    if (!trips.empty()) {
        const auto k = topRanks(mask & ~(1u << trips[0]), 2);
        return score(3, {trips[0], k[0], k[1]});
    }
    if (pairs.size() >= 2) {
        const auto k = topRanks(mask & ~(1u << pairs[0]) & ~(1u << pairs[1]), 1);
        return score(2, {pairs[0], pairs[1], k[0]});
    }
    if (pairs.size() == 1) {
        const auto k = topRanks(mask & ~(1u << pairs[0]), 3);
        return score(1, {pairs[0], k[0], k[1], k[2]});
    }
    const auto k = topRanks(mask, 5);
    return score(0, {k[0], k[1], k[2], k[3], k[4]});
}

// Calls f(count) for every multiset of `size` ranks with at most four of each.
template <class F>
void forEachMultiset(int size, F&& f) {
    std::array<int, 13> count{};
    auto rec = [&](auto&& self, int rank, int left) -> void {
        if (rank == 13) {
            if (left == 0) f(count);
            return;
        }
        for (int c = 0; c <= std::min(4, left); ++c) {
            count[rank] = c;
            self(self, rank + 1, left - c);
        }
        count[rank] = 0;
    };
    rec(rec, 0, size);
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "[holdem] evaluator tables: %s\n", what);
    std::abort();
}

}  // namespace

EvaluatorTables kEvaluatorTables;

namespace {
[[maybe_unused]] const bool kBuiltAtStart = EvaluatorTables::build();
}  // namespace

// The per-rank numbers of kRankKeys are, for each rank in turn, the smallest number above the
// previous one that keeps the sums over all multisets of up to seven ranks distinct; the check
// below confirms the property on every start.
bool EvaluatorTables::build() {
    static const bool done = [] {
        fill(kEvaluatorTables);
        return true;
    }();
    return done;
}

void EvaluatorTables::fill(EvaluatorTables& t) {
    for (int id = 0; id < 52; ++id) {
        const int rank = id / 4, suit = id % 4;
        t.cardKey[id] = EvaluatorTables::kRankKeys[rank] + (1ULL << (32 + 4 * suit));
        t.cardMask[id] = 1ULL << (16 * suit + rank);
    }

    // Dense ranks: every distinct five-card score, in order, numbered from 1.
    std::vector<uint32_t> scores;
    forEachMultiset(5, [&](const std::array<int, 13>& c) {
        if (std::all_of(c.begin(), c.end(), [](int n) { return n <= 1; })) return;  // counted below
        scores.push_back(plainScore(c));
    });
    for (uint32_t m = 0; m < 8192; ++m) {
        if (__builtin_popcount(m) != 5) continue;
        std::array<int, 13> c{};
        for (int r = 0; r < 13; ++r) c[r] = m >> r & 1;
        scores.push_back(plainScore(c));  // the same ranks without a flush
        scores.push_back(flushScore(m));
    }
    std::sort(scores.begin(), scores.end());
    scores.erase(std::unique(scores.begin(), scores.end()), scores.end());
    if (scores.size() != 7462) fail("wrong number of distinct hands");
    auto dense = [&](uint32_t s) {
        const auto it = std::lower_bound(scores.begin(), scores.end(), s);
        if (it == scores.end() || *it != s) fail("unknown hand score");
        return static_cast<uint16_t>(it - scores.begin() + 1);
    };
    for (size_t i = 0; i < scores.size(); ++i) t.categoryOf[i + 1] = static_cast<uint8_t>(scores[i] >> 20);

    for (uint32_t m = 0; m < 8192; ++m)
        if (__builtin_popcount(m) >= 5) t.flushRank[m] = dense(flushScore(m));

    // Rank sums of every multiset of 5..7 cards, with their ranks.
    std::vector<std::pair<uint32_t, uint16_t>> entries[2];
    for (int size = 5; size <= 7; ++size)
        forEachMultiset(size, [&](const std::array<int, 13>& c) {
            uint32_t sum = 0;
            for (int r = 0; r < 13; ++r) sum += static_cast<uint32_t>(c[r]) * EvaluatorTables::kRankKeys[r];
            entries[size == 7].emplace_back(sum, dense(plainScore(c)));
        });
    auto all = entries[0];
    all.insert(all.end(), entries[1].begin(), entries[1].end());
    std::sort(all.begin(), all.end());
    for (size_t i = 1; i < all.size(); ++i)
        if (all[i].first == all[i - 1].first) fail("rank keys are not unique");
    pack(std::move(entries[1]), t.seven);
    pack(std::move(entries[0]), t.fewer);
}

void EvaluatorTables::pack(std::vector<std::pair<uint32_t, uint16_t>> entries, RankHash& hash) {
    std::sort(entries.begin(), entries.end());
    // Row displacement: rows of 2^kRowShift columns, the fullest rows placed first, each at the
    // lowest offset where none of its columns hits a used slot.
    const uint32_t rows = (entries.back().first >> kRowShift) + 1;
    std::vector<std::vector<uint32_t>> columns(rows);
    for (const auto& e : entries) columns[e.first >> kRowShift].push_back(e.first & kColumnMask);
    std::vector<uint32_t> order(rows);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return columns[a].size() > columns[b].size(); });
    // `used` is a bit set of taken slots; 64 offsets are tried at once.
    std::vector<uint64_t> used((entries.size() * 4 + 2 * kColumnMask) / 64 + 2, 0);
    auto window = [&](uint32_t pos) {  // bits pos .. pos + 63 of `used`
        const uint32_t w = pos / 64, b = pos % 64;
        return b == 0 ? used[w] : (used[w] >> b) | (used[w + 1] << (64 - b));
    };
    size_t tableSize = 0;
    if (rows > kRows) fail("row count");
    for (uint32_t row : order) {
        const auto& cols = columns[row];
        if (cols.empty()) break;
        for (uint32_t base = 0;; base += 64) {
            if ((base + kColumnMask) / 64 + 3 >= used.size()) used.resize(used.size() * 2, 0);
            uint64_t free = ~0ULL;  // bit i: offset base + i fits so far
            for (uint32_t c : cols) {
                free &= ~window(c + base);
                if (!free) break;
            }
            if (!free) continue;
            const uint32_t off = base + static_cast<uint32_t>(__builtin_ctzll(free));
            hash.rowOffset[row] = off;
            for (uint32_t c : cols) {
                used[(c + off) / 64] |= 1ULL << ((c + off) % 64);
                tableSize = std::max<size_t>(tableSize, c + off + 1);
            }
            break;
        }
    }
    if (tableSize > kTableCapacity) fail("table too small");
    hash.size = static_cast<uint32_t>(tableSize);
    for (const auto& e : entries) hash.rank[(e.first & kColumnMask) + hash.rowOffset[e.first >> kRowShift]] = e.second;
}

}  // namespace zem::holdem::detail
