#pragma once
#include <string>

namespace zem {

// Where the client keeps its files, after the XDG base-directory rules:
// $XDG_CONFIG_HOME (else ~/.config) and $XDG_DATA_HOME (else ~/.local/share), each + "/zempoker".
class AppPaths {
public:
    static std::string configDir();
    static std::string dataDir();
    // Creates the folder and its parents (mode 0700 for new ones); false when it cannot.
    static bool ensureDir(const std::string& dir);
};

}  // namespace zem
