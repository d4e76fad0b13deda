/*
 * Computes SHA-256 and HMAC-SHA-256 through Mbed TLS. The Hmac constructor sets the key once and
 * mac reuses that context for each message. A failing library call prints a line and aborts, so
 * callers get a digest and have no error to handle.
 */
#include "fairdeal/Hash.h"

#include <mbedtls/md.h>
#include <mbedtls/sha256.h>
#include <mbedtls/version.h>

#include <cstdio>
#include <cstdlib>

namespace zem::fair {

namespace {
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "[fair] Mbed TLS %s failed\n", what);
    std::abort();
}
}  // namespace

Digest sha256(std::span<const uint8_t> data) {
    Digest d{};
#if MBEDTLS_VERSION_MAJOR >= 3
    // The last argument, 0, selects SHA-256 instead of SHA-224.
    const int rc = mbedtls_sha256(data.data(), data.size(), d.data(), 0);
#else
    const int rc = mbedtls_sha256_ret(data.data(), data.size(), d.data(), 0);
#endif
    if (rc != 0) fail("SHA-256");
    return d;
}

struct Hmac::Impl {
    mbedtls_md_context_t ctx;
};

Hmac::Hmac(std::span<const uint8_t> key) : impl_(std::make_unique<Impl>()) {
    mbedtls_md_init(&impl_->ctx);
    const mbedtls_md_info_t* info = mbedtls_md_info_from_type(MBEDTLS_MD_SHA256);
    // The 1 asks for HMAC buffers in the context, which the hmac calls need.
    if (!info || mbedtls_md_setup(&impl_->ctx, info, 1) != 0 ||
        mbedtls_md_hmac_starts(&impl_->ctx, key.data(), key.size()) != 0)
        fail("HMAC key");
}

Hmac::~Hmac() { mbedtls_md_free(&impl_->ctx); }

Digest Hmac::mac(std::span<const uint8_t> message) {
    Digest d{};
    // Returns the context to its state just after keying, so nothing of the previous message
    // enters this one.
    if (mbedtls_md_hmac_reset(&impl_->ctx) != 0 ||
        mbedtls_md_hmac_update(&impl_->ctx, message.data(), message.size()) != 0 ||
        mbedtls_md_hmac_finish(&impl_->ctx, d.data()) != 0)
        fail("HMAC");
    return d;
}

}  // namespace zem::fair
