/*
 * Wraps OpenSSL so that callers can work with std::string, which carries raw bytes here as well as
 * text. The hex variants take the raw result of their byte-returning counterparts and pass it
 * through one shared converter. No state is kept between calls.
 */
#include "web/WebCrypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace zem::server {

std::string WebCrypto::base64(const std::string& bytes) {
    // Four characters for each started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock appends: 4 bytes need 4 * 2 + 1 = 9, and n comes back as 8.
    std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
    int n = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size()));
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(n));
}

bool WebCrypto::unbase64(const std::string& text, std::string& out) {
    if (text.size() % 4 != 0) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
                  (c == '=' && i + 2 >= text.size());
        if (!ok) return false;
    }
    if (text.size() >= 2 && text[text.size() - 2] == '=' && text.back() != '=') return false;
    std::vector<unsigned char> buf(text.size() / 4 * 3 + 1);
    int n =
        EVP_DecodeBlock(buf.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return false;
    // EVP_DecodeBlock counts padding as zero bytes, so "TQ==" gives n = 3; taking off the two "="
    // leaves the one real byte.
    size_t pad = 0;
    if (!text.empty() && text.back() == '=') ++pad;
    if (text.size() > 1 && text[text.size() - 2] == '=') ++pad;
    out.assign(reinterpret_cast<const char*>(buf.data()), static_cast<size_t>(n) - pad);
    return true;
}

std::string WebCrypto::randomBytes(size_t n) {
    std::string out(n, '\0');
    // Failure throws, so a caller never receives the zero-filled string as if it were random.
    if (n && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(n)) != 1)
        throw std::runtime_error("no random bytes");
    return out;
}

namespace {
std::string hex(const std::string& bytes) {
    static const char* d = "0123456789abcdef";
    std::string s;
    // Unsigned, so that the shift gives an index from 0 to 15: 0xA7 becomes 'a' then '7'.
    for (unsigned char c : bytes) {
        s.push_back(d[c >> 4]);
        s.push_back(d[c & 15]);
    }
    return s;
}
}  // namespace

std::string WebCrypto::randomHex(size_t bytes) { return hex(randomBytes(bytes)); }

std::string WebCrypto::sha256(const std::string& data) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(data.data(), data.size(), md, &len, EVP_sha256(), nullptr);
    return std::string(reinterpret_cast<const char*>(md), len);
}

std::string WebCrypto::sha256Hex(const std::string& data) { return hex(sha256(data)); }

bool WebCrypto::equalConstantTime(const std::string& a, const std::string& b) {
    // CRYPTO_memcmp reads the same length from both sides, so sizes must match first; only the
    // contents are compared in constant time.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace zem::server
