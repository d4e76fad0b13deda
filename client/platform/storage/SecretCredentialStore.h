#pragma once
#include <string>

#include "storage/CredentialStore.h"

namespace zem {

// Credentials in the desktop's Secret Service through libsecret, one item per key, found by
// the attributes "application" and "key".
class SecretCredentialStore final : public CredentialStore {
public:
    explicit SecretCredentialStore(std::string application);
    // True when a Secret Service answers on the session bus.
    bool available(std::string* why = nullptr) const;

    std::optional<std::string> load(const std::string& key) override;
    bool save(const std::string& key, const std::string& value) override;
    bool remove(const std::string& key) override;
    std::string kind() const override { return "secret-service"; }

private:
    std::string application_;
};

}  // namespace zem
