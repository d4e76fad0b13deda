/*
 * Checks purchase signatures with Mbed TLS. Each check parses the Base64 key afresh into an owned
 * context, hashes the purchase data and lets the library compare the signature; nothing is kept
 * between calls. Key and signature pass through the same strict Base64 decoder, and a failure at
 * any step gives false.
 */
#include "billing/StoreSignature.h"

#include <mbedtls/base64.h>
#include <mbedtls/pk.h>
#include <mbedtls/sha256.h>

#include <memory>

// The store's signature check in the browser: Mbed TLS in place of OpenSSL, the same rules.
namespace zem {

namespace {
// Owns one Mbed TLS context: freed on every return path, and not copyable because two copies would
// free the same key memory.
struct Key {
    mbedtls_pk_context pk;
    Key() { mbedtls_pk_init(&pk); }
    ~Key() { mbedtls_pk_free(&pk); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
};

std::unique_ptr<Key> readKey(const std::string& base64) {
    std::string der;
    if (!StoreSignature::decodeBase64(base64, der) || der.empty()) return nullptr;
    auto key = std::make_unique<Key>();
    if (mbedtls_pk_parse_public_key(&key->pk, reinterpret_cast<const unsigned char*>(der.data()), der.size()) != 0)
        return nullptr;
    // Other key types, such as elliptic-curve ones, can parse too, so the type is checked
    // separately.
    if (mbedtls_pk_get_type(&key->pk) != MBEDTLS_PK_RSA) return nullptr;
    return key;
}
}  // namespace

bool StoreSignature::decodeBase64(const std::string& in, std::string& out) {
    std::string text;
    for (char c : in)
        if (c != '\n' && c != '\r') text += c;
    if (text.empty() || text.size() % 4 != 0) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                        c == '/' || (c == '=' && i >= text.size() - 2);
        if (!ok) return false;
    }
    // '=' may fill the last two places, but "AB=C" passes the loop and is refused here.
    if (text[text.size() - 2] == '=' && text.back() != '=') return false;
    // Room for the unpadded case: 344 characters reserve 258 bytes, and with "==" at the end n
    // comes back as 256.
    out.assign(text.size() / 4 * 3, '\0');
    size_t n = 0;
    if (mbedtls_base64_decode(reinterpret_cast<unsigned char*>(out.data()), out.size(), &n,
                              reinterpret_cast<const unsigned char*>(text.data()), text.size()) != 0)
        return false;
    out.resize(n);
    return true;
}

bool StoreSignature::usableKey(const std::string& publicKeyBase64) { return readKey(publicKeyBase64) != nullptr; }

bool StoreSignature::verify(const std::string& publicKeyBase64, const std::string& data,
                            const std::string& signatureBase64) {
    auto key = readKey(publicKeyBase64);
    std::string sig;
    if (!key || !decodeBase64(signatureBase64, sig) || sig.empty()) return false;
    unsigned char hash[32];
    if (mbedtls_sha256_ret(reinterpret_cast<const unsigned char*>(data.data()), data.size(), hash, 0) != 0)
        return false;
    return mbedtls_pk_verify(&key->pk, MBEDTLS_MD_SHA256, hash, sizeof hash,
                             reinterpret_cast<const unsigned char*>(sig.data()), sig.size()) == 0;
}

}  // namespace zem
