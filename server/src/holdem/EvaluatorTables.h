#pragma once
#include <array>
#include <cstdint>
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

    std::array<uint64_t, 52> cardKey{};   // rank word + one suit counter step
    std::array<uint64_t, 52> cardMask{};  // bit 16 * suit + rank index
    std::array<uint16_t, 8192> flushRank{};
    std::vector<uint32_t> rowOffset;      // per row of the rank sum
    std::vector<uint16_t> rankTable;      // indexed by column + row offset
    std::array<uint8_t, 7463> categoryOf{};

    uint16_t byKey(uint64_t key, uint64_t mask) const {
        const uint64_t flush = key & kFlushBits;
        if (flush) {
            const int suit = (__builtin_ctzll(flush) - 35) >> 2;
            return flushRank[(mask >> (16 * suit)) & 0x1fff];
        }
        const uint32_t sum = static_cast<uint32_t>(key);
        return rankTable[(sum & kColumnMask) + rowOffset[sum >> kRowShift]];
    }

    static const EvaluatorTables& get() {
        static const EvaluatorTables tables = build();
        return tables;
    }

private:
    static EvaluatorTables build();
};

}  // namespace zem::holdem::detail
