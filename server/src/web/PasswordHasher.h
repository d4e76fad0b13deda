#pragma once
#include <string>

namespace zem::server {

// PBKDF2-HMAC-SHA256 with a random 16-byte salt per password. The stored text carries the
// method, the iteration count, the salt and the hash: "pbkdf2_sha256$<n>$<salt>$<hash>" (Base64).
class PasswordHasher {
public:
    static constexpr int kDefaultIterations = 200000;
    explicit PasswordHasher(int iterations = kDefaultIterations) : iterations_(iterations) {}

    std::string hash(const std::string& password) const;
    // Compares in constant time; false for a stored text of another form.
    static bool verify(const std::string& password, const std::string& stored);

private:
    int iterations_;
};

}  // namespace zem::server
