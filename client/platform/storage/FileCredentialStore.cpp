/*
 * Keeps all credentials in one JSON object and holds no copy in memory: every operation reads the
 * file again, and a change writes the whole document back.
 */
#include "storage/FileCredentialStore.h"

#include <sys/stat.h>

#include <filesystem>

#include "storage/AppPaths.h"
#include "storage/AtomicFile.h"

namespace zem {

FileCredentialStore::FileCredentialStore(std::string path) : path_(std::move(path)) {}

nlohmann::json FileCredentialStore::read() const {
    auto text = AtomicFile::read(path_);
    if (!text) return nlohmann::json::object();
    // Tighten a file someone widened, before anything else reads it.
    ::chmod(path_.c_str(), 0600);
    // With exceptions turned off, bad text gives a discarded value, which is not an object and so
    // counts as an empty store.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    return doc.is_object() ? doc : nlohmann::json::object();
}

bool FileCredentialStore::write(const nlohmann::json& doc) const {
    auto dir = std::filesystem::path(path_).parent_path().string();
    if (!dir.empty() && !AppPaths::ensureDir(dir)) return false;
    return AtomicFile::write(path_, doc.dump(), 0600);
}

std::optional<std::string> FileCredentialStore::load(const std::string& key) {
    auto doc = read();
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

bool FileCredentialStore::save(const std::string& key, const std::string& value) {
    auto doc = read();
    // Indexing by a string key needs an object, which read() returns in every case.
    doc[key] = value;
    return write(doc);
}

bool FileCredentialStore::remove(const std::string& key) {
    auto doc = read();
    // An absent key counts as removed, and the file is not rewritten.
    if (!doc.contains(key)) return true;
    doc.erase(key);
    return write(doc);
}

}  // namespace zem
