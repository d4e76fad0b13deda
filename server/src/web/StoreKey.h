#pragma once
#include <memory>
#include <string>

namespace zem::server {

// The development store's RSA key pair. The private key lives in a PEM file of the data folder
// (readable by the owner only) and is made on first start; the public key is handed out as the
// Base64 text of its DER SubjectPublicKeyInfo. Signatures are RSASSA-PKCS1-v1_5 with SHA-256
// over the exact bytes of the purchase data, Base64-encoded.
class StoreKey {
public:
    // Loads the key from `pemPath`, or makes and writes a new 2048-bit one when the file is absent.
    static StoreKey loadOrCreate(const std::string& pemPath);
    // A fresh key held in memory only (tests).
    static StoreKey generate();
    StoreKey(StoreKey&&) noexcept;
    StoreKey& operator=(StoreKey&&) noexcept;
    ~StoreKey();

    std::string publicKeyBase64() const;
    std::string sign(const std::string& data) const;
    bool verify(const std::string& data, const std::string& signatureBase64) const;

private:
    struct Key;
    explicit StoreKey(std::unique_ptr<Key> key);
    std::unique_ptr<Key> key_;
};

}  // namespace zem::server
