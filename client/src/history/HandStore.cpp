/*
 * Appends hands to a text file and reads them back, opening the file by its path for each
 * operation, so no hands are cached between calls. Both append and load read through lines(),
 * which knows nothing of JSON: append counts raw lines to decide when to trim, while load drops
 * unusable lines before it applies the limit.
 */
#include "history/HandStore.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "storage/AppPaths.h"
#include "storage/AtomicFile.h"

// A capacity of 0 becomes 1; with 0 the trim in append would empty the file after every hand.
HandStore::HandStore(std::string path, size_t capacity) : path_(std::move(path)), capacity_(capacity ? capacity : 1) {}

std::string HandStore::fileFor(const std::string& folder, const std::string& uid) {
    // A guest's id is negative.
    const bool guest = !uid.empty() && uid[0] == '-';
    const std::string digits = guest ? uid.substr(1) : uid;
    bool plain = !digits.empty() && digits.size() <= 20;
    for (char c : digits) plain = plain && c >= '0' && c <= '9';
    if (!plain) return folder + "/hands-0.jsonl";
    return folder + "/hands-" + (guest ? "guest" : "") + digits + ".jsonl";
}

std::vector<std::string> HandStore::lines() const {
    std::vector<std::string> out;
    std::ifstream in(path_, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) out.push_back(std::move(line));
    }
    return out;
}

bool HandStore::append(const nlohmann::json& hand) {
    const auto parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty() && !zem::AppPaths::ensureDir(parent.string())) return false;
    // Indent -1 keeps the value on one line, as the format needs; invalid UTF-8 is replaced
    // instead of making dump throw.
    std::string text = hand.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // A line left without its end by a crash is closed first, so that it does not swallow this one.
    bool closeLast = false;
    {
        std::ifstream last(path_, std::ios::binary | std::ios::ate);
        if (last && last.tellg() > 0) {
            last.seekg(-1, std::ios::end);
            closeLast = last.get() != '\n';
        }
    }
    {
        std::ofstream out(path_, std::ios::binary | std::ios::app);
        if (!out) return false;
        if (closeLast) out << '\n';
        out << text << '\n';
        out.flush();
        if (!out) return false;
    }
    auto all = lines();
    // With capacity 300, the append that makes 600 lines cuts the file to 300, so most appends
    // skip the rewrite. A false from the rewrite comes after the hand was already appended.
    if (all.size() < 2 * capacity_) return true;
    std::string kept;
    for (size_t i = all.size() - capacity_; i < all.size(); ++i) kept += all[i] + '\n';
    return zem::AtomicFile::write(path_, kept);
}

std::vector<nlohmann::json> HandStore::load() const {
    std::vector<nlohmann::json> out;
    for (const auto& line : lines()) {
        auto value = nlohmann::json::parse(line, nullptr, false);
        if (value.is_discarded() || !value.is_object()) continue;
        out.push_back(std::move(value));
    }
    if (out.size() > capacity_) out.erase(out.begin(), out.end() - static_cast<std::ptrdiff_t>(capacity_));
    return out;
}

bool HandStore::clear() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    return !ec;
}
