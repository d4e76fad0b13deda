#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "storage/CredentialStore.h"

namespace zem {

// Credentials in a JSON file readable by its owner only (0600), written atomically. Used only
// when a setting asks for it: the file is not encrypted.
class FileCredentialStore final : public CredentialStore {
public:
    explicit FileCredentialStore(std::string path);
    std::optional<std::string> load(const std::string& key) override;
    bool save(const std::string& key, const std::string& value) override;
    bool remove(const std::string& key) override;
    std::string kind() const override { return "file"; }

private:
    nlohmann::json read() const;
    bool write(const nlohmann::json& doc) const;
    std::string path_;
};

}  // namespace zem
