#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zem {

// How the saved login is to be kept.
struct CredentialOptions {
    // Names the entries in the Secret Service.
    std::string application = "zempoker";
    // Where no Secret Service answers: a 0600 file at this path when set, else memory for the run.
    std::string fallbackFile;
    bool useSecretService = true;
    std::function<void(const std::string&)> log;
};

// Protected storage for credentials. Values are never logged by any backend.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    virtual std::optional<std::string> load(const std::string& key) = 0;
    virtual bool save(const std::string& key, const std::string& value) = 0;
    virtual bool remove(const std::string& key) = 0;
    // "secret-service", "file" or "memory".
    virtual std::string kind() const = 0;

    // The Secret Service when it answers; otherwise the fallback file when the options name
    // one, otherwise memory only, with one log line saying so.
    static std::unique_ptr<CredentialStore> open(const CredentialOptions& options);
};

}  // namespace zem
