#pragma once
#include <cstdint>

namespace zem::holdem {

// Source of random 64-bit words for shuffles and simulations.
class Rng {
public:
    virtual ~Rng() = default;
    // A uniformly distributed 64-bit word.
    virtual uint64_t next64() = 0;
    // A uniform integer in [0, bound), bound > 0, by rejection sampling (no modulo bias).
    uint64_t uniform(uint64_t bound);
};

}  // namespace zem::holdem
