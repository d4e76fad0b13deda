#pragma once
#include <optional>
#include <string>

namespace zem {

// Whole-file reads and crash-safe writes: the text goes to a temporary file beside the target,
// is synced, and replaces the target with one rename, so a reader sees the old or the new file.
class AtomicFile {
public:
    static std::optional<std::string> read(const std::string& path);
    // mode applies to the new file (0600 for secrets).
    static bool write(const std::string& path, const std::string& contents, unsigned mode = 0644);
};

}  // namespace zem
