/*
 * Derives password hashes with OpenSSL's PBKDF2 and packs them with their parameters into one
 * text, which verify takes apart to repeat the derivation. The iteration count and the salt come
 * from the stored text, so entries made with another count still verify after the default changes.
 */
#include "web/PasswordHasher.h"

#include "Integer.h"

#include "web/WebCrypto.h"

#include <openssl/evp.h>

#include <stdexcept>
#include <vector>

namespace zem::server {

namespace {
constexpr size_t kHashBytes = 32;

std::string derive(const std::string& password, const std::string& salt, int iterations) {
    std::string out(kHashBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), static_cast<int>(kHashBytes),
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        throw std::runtime_error("password hashing failed");
    return out;
}

std::vector<std::string> splitDollar(const std::string& s) {
    // Starting with one empty part, n dollar signs give n + 1 parts: "a$$b" gives "a", "" and "b".
    std::vector<std::string> parts(1);
    for (char c : s) {
        if (c == '$') parts.emplace_back();
        else parts.back().push_back(c);
    }
    return parts;
}
}  // namespace

std::string PasswordHasher::hash(const std::string& password) const {
    std::string salt = WebCrypto::randomBytes(16);
    return "pbkdf2_sha256$" + std::to_string(iterations_) + "$" + WebCrypto::base64(salt) + "$" +
           WebCrypto::base64(derive(password, salt, iterations_));
}

bool PasswordHasher::verify(const std::string& password, const std::string& stored) {
    auto parts = splitDollar(stored);
    if (parts.size() != 4 || parts[0] != "pbkdf2_sha256") return false;
    const int iterations = parseInteger<int>(parts[1]).value_or(0);
    std::string salt, expected;
    // A count that does not parse became 0 and is refused here. The upper bound limits the work
    // one stored text can demand; a hasher built with a higher count would store texts that fail
    // this check.
    if (iterations < 1 || iterations > 10000000 || !WebCrypto::unbase64(parts[2], salt) ||
        !WebCrypto::unbase64(parts[3], expected) || expected.size() != kHashBytes)
        return false;
    return WebCrypto::equalConstantTime(derive(password, salt, iterations), expected);
}

}  // namespace zem::server
