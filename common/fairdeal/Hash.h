#pragma once
// SHA-256 and HMAC-SHA-256 for the dealing proofs. The desktop and the server use OpenSSL, the
// browser build Mbed TLS; both give the same bytes (the test vectors hold on either).
#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace zem::fair {

using Digest = std::array<uint8_t, 32>;

Digest sha256(std::span<const uint8_t> data);

// HMAC-SHA-256 under one key, for many messages: the key schedule is done once.
class Hmac {
public:
    explicit Hmac(std::span<const uint8_t> key);
    ~Hmac();
    Hmac(const Hmac&) = delete;
    Hmac& operator=(const Hmac&) = delete;

    Digest mac(std::span<const uint8_t> message);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zem::fair
