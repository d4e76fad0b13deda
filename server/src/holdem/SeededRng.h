#pragma once
#include "holdem/Rng.h"

namespace zem::holdem {

// Fast deterministic generator (xoshiro256**, seeded through splitmix64) for tests,
// simulations and Monte Carlo equity. Not for real deals.
class SeededRng final : public Rng {
public:
    explicit SeededRng(uint64_t seed);
    uint64_t next64() override {
        const uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }
    // A uniform integer in [0, bound), bound > 0, by multiply-and-reject (no division on the
    // usual path, no bias).
    uint64_t below(uint64_t bound) {
        unsigned __int128 m = static_cast<unsigned __int128>(next64()) * bound;
        uint64_t low = static_cast<uint64_t>(m);
        if (low < bound) {
            const uint64_t threshold = (0 - bound) % bound;
            while (low < threshold) {
                m = static_cast<unsigned __int128>(next64()) * bound;
                low = static_cast<uint64_t>(m);
            }
        }
        return static_cast<uint64_t>(m >> 64);
    }

private:
    static constexpr uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t s_[4];
};

}  // namespace zem::holdem
