/*
 * Verifies purchase signatures with OpenSSL. Key and signature both pass through the strict Base64
 * decoder first, and whatever fails on the way, from decoding to the digest setup, makes the
 * answer false.
 */
#include "billing/StoreSignature.h"

#include <memory>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace zem {

namespace {
struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;

KeyPtr readKey(const std::string& base64) {
    std::string der;
    if (!StoreSignature::decodeBase64(base64, der) || der.empty()) return nullptr;
    // d2i_PUBKEY moves the pointer it is given past the bytes it read, so it gets a copy and not
    // the string's own pointer.
    auto p = reinterpret_cast<const unsigned char*>(der.data());
    KeyPtr key(d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size())));
    if (!key || EVP_PKEY_base_id(key.get()) != EVP_PKEY_RSA) return nullptr;
    return key;
}
}  // namespace

bool StoreSignature::decodeBase64(const std::string& in, std::string& out) {
    std::string text;
    for (char c : in)
        if (c != '\n' && c != '\r') text += c;
    // From here on the text has at least 4 characters, which the size() - 2 below relies on.
    if (text.empty() || text.size() % 4 != 0) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                        c == '/' || (c == '=' && i >= text.size() - 2);
        if (!ok) return false;
    }
    // Rejects a lone "=" before the last character, as in "AB=C".
    if (text[text.size() - 2] == '=' && text.back() != '=') return false;
    out.assign(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return false;
    // EVP_DecodeBlock counts padding as decoded zero bytes, so they are cut off here: 8 characters
    // ending in "==" give n = 6, less 2, so 4 bytes.
    size_t pad = 0;
    if (text.back() == '=') ++pad;
    if (text[text.size() - 2] == '=') ++pad;
    out.resize(static_cast<size_t>(n) - pad);
    return true;
}

bool StoreSignature::usableKey(const std::string& publicKeyBase64) { return readKey(publicKeyBase64) != nullptr; }

bool StoreSignature::verify(const std::string& publicKeyBase64, const std::string& data,
                            const std::string& signatureBase64) {
    KeyPtr key = readKey(publicKeyBase64);
    std::string sig;
    if (!key || !decodeBase64(signatureBase64, sig) || sig.empty()) return false;
    std::unique_ptr<EVP_MD_CTX, CtxFree> ctx(EVP_MD_CTX_new());
    // No padding mode is set, so an RSA key keeps OpenSSL's default, PKCS #1 v1.5.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1) return false;
    // Only 1 means a match; a mismatch gives 0 and other errors may be negative, so the result
    // must not be used as a plain truth value.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(sig.data()), sig.size(),
                            reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
}

}  // namespace zem
