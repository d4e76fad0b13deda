/*
 * Typed access to a JSON object in memory, plus the store that loads it from a file once, in its
 * constructor, and writes it whole in flush(). Changes made after the last successful flush() are
 * lost when the object goes.
 */
#include "storage/Preferences.h"

#include <sys/statvfs.h>

#include <cstdio>
#include <filesystem>

#include "storage/AppPaths.h"
#include "storage/AtomicFile.h"

namespace zem {

std::optional<nlohmann::json> Preferences::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return *it;
}

std::optional<std::string> Preferences::getString(const std::string& key) const {
    auto v = get(key);
    // Nothing is converted: a stored 5 gives nullopt here, not "5".
    if (!v || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

std::optional<bool> Preferences::getBool(const std::string& key) const {
    auto v = get(key);
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

std::optional<double> Preferences::getNumber(const std::string& key) const {
    auto v = get(key);
    // Integers and fractions both pass, so a stored 3 comes back as 3.0; a boolean does not.
    if (!v || !v->is_number()) return std::nullopt;
    return v->get<double>();
}

void Preferences::set(const std::string& key, nlohmann::json value) { values_[key] = std::move(value); }

void Preferences::remove(const std::string& key) { values_.erase(key); }

void Preferences::clear() { values_ = nlohmann::json::object(); }

std::string FilePreferences::defaultFolder() { return AppPaths::configDir(); }

FilePreferences::FilePreferences(const std::string& folder, const std::string& name, Log log)
    : folder_(folder), log_(std::move(log)) {
    if (!log_) log_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    std::string safe = name.empty() ? "preferences" : name;
    for (auto& c : safe)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')) c = '_';
    // A leading dot would make a hidden file. The name "../a b" first becomes ".._a_b" and then
    // "_._a_b". The index is valid because an empty name was replaced above.
    if (safe[0] == '.') safe[0] = '_';
    path_ = folder_ + "/" + safe + ".json";

    auto text = AtomicFile::read(path_);
    if (!text) return;
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_object()) {
        values_ = std::move(parsed);
        return;
    }
    std::error_code ec;
    // The error code form keeps a failed rename from throwing; values_ is still the empty object
    // either way.
    std::filesystem::rename(path_, path_ + ".bad", ec);
    log_("[storage] preferences file " + path_ + " is unreadable; moved aside to .bad, starting empty");
}

bool FilePreferences::flush(size_t minBytes) {
    if (!AppPaths::ensureDir(folder_)) {
        log_("[storage] cannot create " + folder_);
        return false;
    }
    if (minBytes > 0) {
        struct statvfs fs {};
        // Free space is the blocks open to ordinary users times the fragment size: 1000 blocks of
        // 4096 bytes make 4096000, so a minBytes of 5000000 is refused, without a log line. When
        // statvfs itself fails, the write is tried anyway.
        if (::statvfs(folder_.c_str(), &fs) == 0 &&
            static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize < minBytes)
            return false;
    }
    // A failed write leaves values_ untouched, so a later flush() can try again.
    if (!AtomicFile::write(path_, values_.dump(2) + "\n")) {
        log_("[storage] cannot write " + path_);
        return false;
    }
    return true;
}

}  // namespace zem
