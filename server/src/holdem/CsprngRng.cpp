/*
 * Serves random words from a 512-word block and refills it from OpenSSL once it is used up.
 */
#include "holdem/CsprngRng.h"

#include <openssl/rand.h>

#include <cstdio>
#include <cstdlib>

namespace zem::holdem {

uint64_t CsprngRng::next64() {
    // next_ starts at kWords, so the first call fills the buffer.
    if (next_ == kWords) refill();
    return buffer_[next_++];
}

void CsprngRng::refill() {
    if (RAND_bytes(reinterpret_cast<unsigned char*>(buffer_.data()), static_cast<int>(sizeof(buffer_))) != 1) {
        std::fputs("[holdem] RAND_bytes failed; refusing to deal from a weak generator\n", stderr);
        std::abort();
    }
    next_ = 0;
}

}  // namespace zem::holdem
