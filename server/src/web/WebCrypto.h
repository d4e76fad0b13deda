#pragma once
#include <string>

namespace zem::server {

// Small helpers over OpenSSL shared by the web services.
class WebCrypto {
public:
    static std::string base64(const std::string& bytes);
    // Standard Base64 with padding; false for anything else.
    static bool unbase64(const std::string& text, std::string& out);
    static std::string randomBytes(size_t n);
    static std::string randomHex(size_t bytes);
    static std::string sha256Hex(const std::string& data);
    static std::string sha256(const std::string& data);  // the 32 bytes of the digest
    static bool equalConstantTime(const std::string& a, const std::string& b);
};

}  // namespace zem::server
