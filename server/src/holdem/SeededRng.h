#pragma once
#include "holdem/Rng.h"

namespace zem::holdem {

// Fast deterministic generator (xoshiro256**, seeded through splitmix64) for tests,
// simulations and Monte Carlo equity. Not for real deals.
class SeededRng final : public Rng {
public:
    explicit SeededRng(uint64_t seed);
    uint64_t next64() override;

private:
    uint64_t s_[4];
};

}  // namespace zem::holdem
