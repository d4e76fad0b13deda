// Credentials in the browser. A page has no protected storage: its own storage (localStorage,
// IndexedDB) is readable by any script of the origin and kept in the clear on disk. So the
// Secret Service is never available here, and CredentialStore::open keeps the saved login in
// memory for the page's life (the web start-up takes the user id and token from the page's
// configuration and does not need a saved login).
#include <cstdio>

#include "storage/FileCredentialStore.h"
#include "storage/MemoryCredentialStore.h"
#include "storage/SecretCredentialStore.h"

namespace zem {

SecretCredentialStore::SecretCredentialStore(std::string application) : application_(std::move(application)) {}

bool SecretCredentialStore::available(std::string* why) const {
    if (why) *why = "no Secret Service in the browser";
    return false;
}

std::optional<std::string> SecretCredentialStore::load(const std::string&) { return std::nullopt; }

bool SecretCredentialStore::save(const std::string&, const std::string&) { return false; }

bool SecretCredentialStore::remove(const std::string&) { return false; }

std::unique_ptr<CredentialStore> CredentialStore::open(const CredentialOptions& options) {
    auto log = options.log ? options.log : [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    std::string why = "disabled";
    if (options.useSecretService) SecretCredentialStore(options.application).available(&why);
    if (!options.fallbackFile.empty()) {
        log("[storage] no Secret Service (" + why + "); the saved login is kept in " + options.fallbackFile);
        return std::make_unique<FileCredentialStore>(options.fallbackFile);
    }
    log("[storage] no Secret Service (" + why + "); the saved login is kept in memory for this run only");
    return std::make_unique<MemoryCredentialStore>();
}

}  // namespace zem
