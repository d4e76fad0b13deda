/*
 * Keeps each credential as one libsecret item and picks the client's credential backend. Saving,
 * loading and removing all use the same schema and the same application and key attributes, which
 * is how an item saved earlier is found again. The calls are synchronous, so the calling thread
 * waits for the service. open() probes the service once and settles on one backend; a later
 * failure shows only in that call's result and does not switch to another store.
 */
#include "storage/SecretCredentialStore.h"

#include <libsecret/secret.h>

#include <cstdio>

#include "storage/FileCredentialStore.h"
#include "storage/MemoryCredentialStore.h"

namespace zem {

namespace {
// Static, so the returned pointer stays valid. The null name ends the attribute list. With
// SECRET_SCHEMA_NONE the schema name takes part in matching, so renaming it would hide logins
// already saved.
const SecretSchema* schema() {
    static const SecretSchema s = {"io.zempoker.Credential",
                                   SECRET_SCHEMA_NONE,
                                   {{"application", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                   0,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr};
    return &s;
}
}  // namespace

SecretCredentialStore::SecretCredentialStore(std::string application) : application_(std::move(application)) {}

bool SecretCredentialStore::available(std::string* why) const {
    // A lookup of a key nobody stores: no error means the service answered.
    GError* error = nullptr;
    gchar* v = secret_password_lookup_sync(schema(), nullptr, &error, "application", application_.c_str(), "key",
                                           "\x01probe", nullptr);
    if (v) secret_password_free(v);
    if (error) {
        // The message is copied here because freeing the error frees its text.
        if (why) *why = error->message;
        g_error_free(error);
        return false;
    }
    return true;
}

std::optional<std::string> SecretCredentialStore::load(const std::string& key) {
    GError* error = nullptr;
    gchar* v = secret_password_lookup_sync(schema(), nullptr, &error, "application", application_.c_str(), "key",
                                           key.c_str(), nullptr);
    // An error and a missing key look the same to the caller: both give nullopt.
    if (error) g_error_free(error);
    if (!v) return std::nullopt;
    std::string out(v);
    // The buffer belongs to libsecret and needs its own free function, so the text is copied out
    // first.
    secret_password_free(v);
    return out;
}

bool SecretCredentialStore::save(const std::string& key, const std::string& value) {
    GError* error = nullptr;
    // The label is only what a keyring viewer shows, "zempoker token" for a key "token"; lookups
    // go by the attributes. Saving a key again updates its item.
    std::string label = application_ + " " + key;
    gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), nullptr,
                                             &error, "application", application_.c_str(), "key", key.c_str(), nullptr);
    if (error) g_error_free(error);
    return ok;
}

bool SecretCredentialStore::remove(const std::string& key) {
    GError* error = nullptr;
    secret_password_clear_sync(schema(), nullptr, &error, "application", application_.c_str(), "key", key.c_str(),
                               nullptr);
    // Success is read from the error and not from the call's result, which is also false when
    // nothing matched; removing an absent key therefore returns true.
    bool ok = error == nullptr;
    if (error) g_error_free(error);
    return ok;
}

std::unique_ptr<CredentialStore> CredentialStore::open(const CredentialOptions& options) {
    auto log = options.log ? options.log : [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    // Stays "disabled" when the options turn the service off; otherwise a failed probe overwrites
    // it with the service's message for the log line.
    std::string why = "disabled";
    if (options.useSecretService) {
        auto secret = std::make_unique<SecretCredentialStore>(options.application);
        if (secret->available(&why)) return secret;
    }
    if (!options.fallbackFile.empty()) {
        log("[storage] no Secret Service (" + why + "); the saved login is kept in " + options.fallbackFile);
        return std::make_unique<FileCredentialStore>(options.fallbackFile);
    }
    log("[storage] no Secret Service (" + why + "); the saved login is kept in memory for this run only");
    return std::make_unique<MemoryCredentialStore>();
}

}  // namespace zem
