#include "holdem/Rng.h"

namespace zem::holdem {

uint64_t Rng::uniform(uint64_t bound) {
    // Reject the lowest (2^64 mod bound) words so that every residue is equally likely.
    const uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const uint64_t r = next64();
        if (r >= threshold) return r % bound;
    }
}

}  // namespace zem::holdem
