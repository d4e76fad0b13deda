#pragma once
#include "holdem/Rng.h"

#include <array>
#include <cstddef>

namespace zem::holdem {

// Cryptographically secure words from OpenSSL's RAND_bytes, fetched in blocks.
// Used for every real deal. Aborts the process if the system generator fails:
// a table must never deal from a weak source.
class CsprngRng final : public Rng {
public:
    uint64_t next64() override;

private:
    void refill();

    static constexpr size_t kWords = 512;
    std::array<uint64_t, kWords> buffer_{};
    size_t next_ = kWords;
};

}  // namespace zem::holdem
