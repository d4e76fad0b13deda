#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace zem::holdem::detail {

// Lookup tables of the hand evaluator.
//
// Every card has a 64-bit key: the low 32 bits are a per-rank number chosen so that the sum over
// any multiset of at most seven ranks (each rank at most four times) is unique; bits 32..47 hold
// four 4-bit suit counters. Summing the keys of a hand (starting from kSuitBias, which puts 3 in
// every counter) gives the rank multiset in the low word and sets bit 3 of a suit's counter
// exactly when five or more cards share that suit. Flush hands are then ranked by the 13-bit
// rank mask of the flush suit; the others by a row-displaced perfect hash of the rank sum.
struct EvaluatorTables {
    static constexpr uint64_t kSuitBias = 0x3333ULL << 32;
    static constexpr uint64_t kFlushBits = 0x8888ULL << 32;
    static constexpr int kRowShift = 11;
    static constexpr uint32_t kColumnMask = (1u << kRowShift) - 1;
    static constexpr uint32_t kRankKeys[13] = {1,     5,      24,     112,    521,     2247,   9244,
                                               30823, 103066, 250154, 667453, 1526359, 3453520};
    static constexpr uint32_t kMaxSum = 4 * kRankKeys[12] + 3 * kRankKeys[11];
    static constexpr uint32_t kRows = (kMaxSum >> kRowShift) + 1;
    static constexpr uint32_t kTableCapacity = 1u << 17;  // build() checks the packed size fits

    // Perfect hash of rank sums: slot = column + offset of the row.
    struct RankHash {
        std::array<uint32_t, kRows> rowOffset{};
        std::array<uint16_t, kTableCapacity> rank{};
        uint32_t size = 0;  // slots in use
        uint16_t operator[](uint32_t sum) const { return rank[(sum & kColumnMask) + rowOffset[sum >> kRowShift]]; }
    };

    std::array<uint64_t, 52> cardKey{};   // rank word + one suit counter step
    std::array<uint64_t, 52> cardMask{};  // bit 16 * suit + rank index
    std::array<uint16_t, 8192> flushRank{};
    RankHash seven;  // rank sums of seven cards: the hot table, kept apart so it stays small
    RankHash fewer;  // rank sums of five and six cards
    std::array<uint8_t, 7463> categoryOf{};

    // Rank of a hand from its summed keys and card masks; `hash` is `seven` or `fewer` by size.
    uint16_t byKey(uint64_t key, uint64_t mask, const RankHash& hash) const {
        const uint64_t flush = key & kFlushBits;
        if (flush) {
            const int suit = (__builtin_ctzll(flush) - 35) >> 2;
            return flushRank[(mask >> (16 * suit)) & 0x1fff];
        }
        return hash[static_cast<uint32_t>(key)];
    }

    // Fills the tables; true once done. Runs before main (see kEvaluatorTables).
    static bool build();

private:
    static void fill(EvaluatorTables& t);
    static void pack(std::vector<std::pair<uint32_t, uint16_t>> entries, RankHash& hash);
};

// The one set of tables, filled by a static initializer of the library before main. Code that
// runs in other static initializers must call HandEvaluator::init() before evaluating.
extern EvaluatorTables kEvaluatorTables;

}  // namespace zem::holdem::detail
