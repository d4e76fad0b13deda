/*
 * Expands a single 64-bit seed into the four state words, each one taken from the next step of the
 * splitmix sequence.
 */
#include "holdem/SeededRng.h"

namespace zem::holdem {

namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
}  // namespace

SeededRng::SeededRng(uint64_t seed) {
    for (auto& w : s_) w = splitmix(seed);
}

}  // namespace zem::holdem
