#pragma once
#include <string>

namespace zem {

// Hands the player a text file the client made: on the desktop it is written into a folder
// (created when missing), in the browser the page offers it as a download.
class FileOffer {
public:
    // Where the file went: its path on the desktop, its name in the browser; empty when it
    // could not be written. name must be a plain file name (no folder parts).
    static std::string offer(const std::string& folder, const std::string& name, const std::string& text);
};

}  // namespace zem
