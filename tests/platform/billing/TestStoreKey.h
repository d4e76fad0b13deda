/*
 * Generates an RSA key in memory and offers its public half and its SHA-256 signatures as base64
 * text, the form in which StoreSignature takes them.
 */
#pragma once
// A fresh RSA key pair for the store tests, and signing as the store signs.
#include <memory>
#include <string>

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

struct TestStoreKey {
    // Copies of this struct share one key, which is freed with the last of them.
    std::shared_ptr<EVP_PKEY> key{EVP_RSA_gen(2048), EVP_PKEY_free};

    static std::string base64(const std::string& bytes) {
        // Four characters for each started group of three bytes, plus one for the terminating NUL
        // that EVP_EncodeBlock writes: 294 bytes need 393, trimmed to 392 below.
        std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
        const int n =
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
        out.resize(static_cast<size_t>(n));
        return out;
    }
    std::string publicKey() const {
        unsigned char* der = nullptr;
        // With a null pointer, OpenSSL allocates the buffer itself, so it is copied and then
        // released with OPENSSL_free.
        const int n = i2d_PUBKEY(key.get(), &der);
        std::string bytes(reinterpret_cast<char*>(der), static_cast<size_t>(n));
        OPENSSL_free(der);
        return base64(bytes);
    }
    std::string sign(const std::string& data) const {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        size_t len = 0;
        EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get());
        // Without an output buffer this call just reports the largest signature size; the second
        // call signs and sets the real length.
        EVP_DigestSign(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(data.data()), data.size());
        std::string sig(len, '\0');
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(sig.data()), &len,
                       reinterpret_cast<const unsigned char*>(data.data()), data.size());
        sig.resize(len);
        return base64(sig);
    }
};
