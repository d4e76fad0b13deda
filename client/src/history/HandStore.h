#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The hands this device saw, kept between runs: one JSON value per line of a file in the data
// folder (the browser build keeps that folder in its own storage). A hand is appended when it
// ends; the file holds the newest `capacity` hands and is cut back to them, in one atomic
// rewrite, once it has grown to twice that. A line cut short by a crash is skipped on reading.
class HandStore {
public:
    static constexpr size_t kDefaultCapacity = 300;

    explicit HandStore(std::string path, size_t capacity = kDefaultCapacity);

    // The file of an account's hands in a folder: "hands-<uid>.jsonl", "hands-guest<n>.jsonl" for
    // a guest's negative id; a uid that is not a plain number keeps its hands in "hands-0.jsonl".
    static std::string fileFor(const std::string& folder, const std::string& uid);

    // Adds one hand at the end; false when the file cannot be written.
    bool append(const nlohmann::json& hand);
    // The newest hands, oldest first, at most `capacity`.
    std::vector<nlohmann::json> load() const;
    // Forgets every hand.
    bool clear();

    const std::string& path() const { return path_; }
    size_t capacity() const { return capacity_; }

private:
    std::vector<std::string> lines() const;
    std::string path_;
    size_t capacity_;
};
