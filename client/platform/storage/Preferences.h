#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace zem {

// A named key-value store that survives restarts (the saved preferences). Values are JSON
// values; set() changes memory only and flush() writes. The base keeps the values in memory.
class Preferences {
public:
    virtual ~Preferences() = default;

    std::optional<nlohmann::json> get(const std::string& key) const;
    std::optional<std::string> getString(const std::string& key) const;
    std::optional<bool> getBool(const std::string& key) const;
    std::optional<double> getNumber(const std::string& key) const;
    void set(const std::string& key, nlohmann::json value);
    void remove(const std::string& key);
    void clear();
    bool has(const std::string& key) const { return values_.contains(key); }
    const nlohmann::json& values() const { return values_; }

    // Writes the store. minBytes is the space the caller wants to be sure of: when the disk
    // has less free, nothing is written and false comes back.
    virtual bool flush(size_t minBytes = 0) = 0;

protected:
    nlohmann::json values_ = nlohmann::json::object();
};

// The test store: flush() keeps nothing but counts.
class MemoryPreferences final : public Preferences {
public:
    bool flush(size_t) override {
        ++flushes;
        return true;
    }
    int flushes = 0;
};

// The real store: <folder>/<name>.json, read when opened, written atomically by flush().
// A file that does not parse is moved aside to <name>.json.bad and the store starts empty.
class FilePreferences final : public Preferences {
public:
    using Log = std::function<void(const std::string&)>;
    // name: letters, digits, '.', '_' and '-' only; anything else is replaced by '_'.
    FilePreferences(const std::string& folder, const std::string& name, Log log = {});
    // In the client's config folder.
    explicit FilePreferences(const std::string& name) : FilePreferences(defaultFolder(), name) {}

    bool flush(size_t minBytes = 0) override;
    const std::string& path() const { return path_; }
    static std::string defaultFolder();

private:
    std::string folder_;
    std::string path_;
    Log log_;
};

}  // namespace zem
