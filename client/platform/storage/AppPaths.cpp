/*
 * Works out the client's folders from the environment on each call, without touching the disk;
 * creating a folder is left to ensureDir().
 */
#include "storage/AppPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace zem {

namespace {
std::string base(const char* xdgVar, const char* homeRelative) {
    const char* xdg = std::getenv(xdgVar);
    // Relative values are to be ignored by the XDG rules.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/zempoker";
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset. With no usable variable at all, configDir() gives
    // /tmp/.config/zempoker.
    std::string h = home && home[0] ? home : "/tmp";
    return h + "/" + homeRelative + "/zempoker";
}
}  // namespace

std::string AppPaths::configDir() { return base("XDG_CONFIG_HOME", ".config"); }

std::string AppPaths::dataDir() { return base("XDG_DATA_HOME", ".local/share"); }

bool AppPaths::ensureDir(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    // create_directories also returns false when the folder appeared after the check above, so a
    // second look decides.
    if (!fs::create_directories(dir, ec)) return fs::is_directory(dir, ec);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    return true;
}

}  // namespace zem
