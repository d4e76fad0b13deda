/*
 * Holds the values in a map that ends with the object, so a second instance starts empty.
 */
#pragma once
#include <map>

#include "storage/CredentialStore.h"

namespace zem {

// Credentials kept for the run only; also the test backend.
class MemoryCredentialStore final : public CredentialStore {
public:
    std::optional<std::string> load(const std::string& key) override {
        // find() is used because operator[] would add an empty entry for an unknown key.
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    bool save(const std::string& key, const std::string& value) override {
        values_[key] = value;
        return true;
    }
    // Succeeds for an absent key too, as the file store does.
    bool remove(const std::string& key) override {
        values_.erase(key);
        return true;
    }
    std::string kind() const override { return "memory"; }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace zem
