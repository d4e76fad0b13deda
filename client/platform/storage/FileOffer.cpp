/*
 * Writes the text to folder/name, returning an empty string at the first step that fails.
 */
#include "storage/FileOffer.h"

#include "storage/AppPaths.h"
#include "storage/AtomicFile.h"

namespace zem {

std::string FileOffer::offer(const std::string& folder, const std::string& name, const std::string& text) {
    // Refused before the folder is created: "../x" or ".." would point outside it.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return {};
    if (!AppPaths::ensureDir(folder)) return {};
    const std::string path = folder + "/" + name;
    return AtomicFile::write(path, text) ? path : std::string();
}

}  // namespace zem
