#pragma once
#include <string>

namespace zem {

// Checks the store's signatures: RSASSA-PKCS1-v1_5 with SHA-256 over the exact bytes of the
// purchase data, the signature and the public key (DER SubjectPublicKeyInfo) in Base64.
class StoreSignature {
public:
    // True when the key reads as an RSA public key.
    static bool usableKey(const std::string& publicKeyBase64);
    static bool verify(const std::string& publicKeyBase64, const std::string& data, const std::string& signatureBase64);
    // Standard Base64 with padding; false for anything else.
    static bool decodeBase64(const std::string& text, std::string& out);
};

}  // namespace zem
