#include "fairdeal/Hash.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <cstdio>
#include <cstdlib>

namespace zem::fair {

namespace {
// A library that cannot hash leaves no honest way to deal or check a hand.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "[fair] OpenSSL %s failed\n", what);
    std::abort();
}

EVP_MAC* hmacAlgorithm() {
    static EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    if (!mac) fail("HMAC fetch");
    return mac;
}
}  // namespace

Digest sha256(std::span<const uint8_t> data) {
    Digest d{};
    if (!SHA256(data.data(), data.size(), d.data())) fail("SHA-256");
    return d;
}

struct Hmac::Impl {
    EVP_MAC_CTX* ctx = nullptr;
};

Hmac::Hmac(std::span<const uint8_t> key) : impl_(std::make_unique<Impl>()) {
    impl_->ctx = EVP_MAC_CTX_new(hmacAlgorithm());
    if (!impl_->ctx) fail("HMAC context");
    char digest[] = "SHA256";
    OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                           OSSL_PARAM_construct_end()};
    if (EVP_MAC_init(impl_->ctx, key.data(), key.size(), params) != 1) fail("HMAC key");
}

Hmac::~Hmac() { EVP_MAC_CTX_free(impl_->ctx); }

Digest Hmac::mac(std::span<const uint8_t> message) {
    Digest d{};
    size_t n = 0;
    // A null key starts a new message under the key already set.
    if (EVP_MAC_init(impl_->ctx, nullptr, 0, nullptr) != 1 ||
        EVP_MAC_update(impl_->ctx, message.data(), message.size()) != 1 ||
        EVP_MAC_final(impl_->ctx, d.data(), &n, d.size()) != 1 || n != d.size())
        fail("HMAC");
    return d;
}

}  // namespace zem::fair
