/*
 * Holds one RSA private key and uses it to sign data and to check signatures, with Base64 text at
 * the outer edge. The key is either generated in memory or read from a PEM file that is written on
 * first use. An object that has been moved from holds no key, so it must not be asked to sign,
 * verify or export.
 */
#include "web/StoreKey.h"

#include "web/WebCrypto.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace zem::server {

// Defined here so that the header needs no OpenSSL types. EVP_PKEY_free accepts null, so a Key
// whose loading failed can be destroyed as usual.
struct StoreKey::Key {
    EVP_PKEY* pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

StoreKey::StoreKey(std::unique_ptr<Key> key) : key_(std::move(key)) {}
// The moves and the destructor are defaulted here because unique_ptr needs the complete Key to
// delete it.
StoreKey::StoreKey(StoreKey&&) noexcept = default;
StoreKey& StoreKey::operator=(StoreKey&&) noexcept = default;
StoreKey::~StoreKey() = default;

StoreKey StoreKey::generate() {
    auto key = std::make_unique<Key>();
    key->pkey = EVP_RSA_gen(2048);
    if (!key->pkey) throw std::runtime_error("cannot make the store key");
    return StoreKey(std::move(key));
}

StoreKey StoreKey::loadOrCreate(const std::string& pemPath) {
    // An existing file that cannot be read or used is an error and is not replaced, since
    // signatures made with the old key would not verify under a new one.
    if (std::filesystem::exists(pemPath)) {
        FILE* f = std::fopen(pemPath.c_str(), "rb");
        if (!f) throw std::runtime_error("cannot read the store key " + pemPath);
        auto key = std::make_unique<Key>();
        key->pkey = PEM_read_PrivateKey(f, nullptr, nullptr, nullptr);
        std::fclose(f);
        if (!key->pkey || EVP_PKEY_get_base_id(key->pkey) != EVP_PKEY_RSA)
            throw std::runtime_error("the store key " + pemPath + " is not an RSA private key");
        return StoreKey(std::move(key));
    }
    StoreKey made = generate();
    // Written beside the target and then renamed, so an interrupted write leaves no half key under
    // pemPath. A leftover ".new" file is truncated by the next attempt.
    std::string tmp = pemPath + ".new";
    // The mode is given at creation, not set afterwards, so a new file starts out readable by its
    // owner only.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) throw std::runtime_error("cannot write the store key " + pemPath);
    FILE* f = fdopen(fd, "wb");
    bool ok = f && PEM_write_PrivateKey(f, made.key_->pkey, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // Once fdopen succeeds the stream owns the descriptor and fclose closes it. The result of
    // fclose counts too, because buffered bytes may fail to reach the file only then.
    if (f) ok = std::fclose(f) == 0 && ok;
    else ::close(fd);
    if (!ok) throw std::runtime_error("cannot write the store key " + pemPath);
    std::filesystem::rename(tmp, pemPath);
    return made;
}

std::string StoreKey::publicKeyBase64() const {
    unsigned char* der = nullptr;
    // With a null pointer i2d_PUBKEY allocates the buffer itself, which must go back through
    // OPENSSL_free.
    int n = i2d_PUBKEY(key_->pkey, &der);
    if (n <= 0) throw std::runtime_error("cannot encode the store key");
    std::string bytes(reinterpret_cast<const char*>(der), static_cast<size_t>(n));
    OPENSSL_free(der);
    return WebCrypto::base64(bytes);
}

std::string StoreKey::sign(const std::string& data) const {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    size_t len = 0;
    std::string sig;
    // The call with a null output only asks for the largest signature size; the second one signs
    // and sets the real length. A 2048-bit key gives 256 bytes, or 344 Base64 characters.
    bool ok = ctx && EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key_->pkey) == 1 &&
              EVP_DigestSign(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
    if (ok) {
        sig.resize(len);
        ok = EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &len,
                            reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
        sig.resize(len);
    }
    EVP_MD_CTX_free(ctx);
    if (!ok) throw std::runtime_error("signing failed");
    return WebCrypto::base64(sig);
}

bool StoreKey::verify(const std::string& data, const std::string& signatureBase64) const {
    std::string sig;
    // An empty text is valid Base64 for unbase64, so the empty signature is refused separately.
    if (!WebCrypto::unbase64(signatureBase64, sig) || sig.empty()) return false;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    bool ok = ctx && EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, key_->pkey) == 1 &&
              EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(sig.data()), sig.size(),
                               reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
    EVP_MD_CTX_free(ctx);
    return ok;
}

}  // namespace zem::server
