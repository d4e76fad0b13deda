/*
 * Finds the SVG files below the art root and decides from the top-level folder what becomes of
 * each one. scan() fills in folder, names and role, and outputPath() later builds the destination
 * from exactly these fields. A new folder has to be added to atlasNames() or pictureFolders(),
 * otherwise scan() refuses its files.
 */
#include "ArtSource.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace fs = std::filesystem;

namespace atlasgen {

namespace {
// Picture folders and where their files go; "@" stands for the resolution.
const std::map<std::string, std::string>& pictureFolders() {
    static const std::map<std::string, std::string> folders = {
        {"big", "assets/textures@/big"},         {"others", "assets/others@"},  {"items", "items/items@"},
        {"achievements", "items/achievements@"}, {"banners", "items/banners@"},
    };
    return folders;
}

// Replaces the first "@" only; a pattern without one comes back unchanged.
std::string withRes(std::string pattern, int res) {
    const auto at = pattern.find('@');
    if (at != std::string::npos) pattern.replace(at, 1, std::to_string(res));
    return pattern;
}
}  // namespace

const std::vector<std::string>& ArtSource::atlasNames() {
    static const std::vector<std::string> names = {"preloader", "popups", "game", "cards", "login"};
    return names;
}

std::string ArtSource::outputPath(int res) const {
    switch (role) {
        case ArtRole::Atlas: return {};
        case ArtRole::Picture:
            // at() finds the folder because scan() gives this role only to folders in the map. A
            // file "a.png" in banners at 1024 goes to "items/banners1024/a.png".
            return withRes(pictureFolders().at(folder), res) + "/" + (subDir.empty() ? "" : subDir + "/") + fileName;
        case ArtRole::Shared: return "items/" + (subDir.empty() ? "" : subDir + "/") + fileName;
    }
    return {};
}

std::vector<ArtSource> ArtSource::scan(const std::string& root) {
    std::vector<ArtSource> out;
    const auto& atlases = atlasNames();
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        const fs::path rel = fs::relative(entry.path(), root);
        auto it = rel.begin();
        // A path with a single component has no folder to take a role from.
        if (std::next(it) == rel.end()) continue;  // loose files at the root are not art
        ArtSource s;
        s.path = entry.path().string();
        s.folder = it->string();
        // For "share/a/b/x.svg" this gives "a/b"; a file directly in its folder gives ".", which
        // is cleared below.
        s.subDir = rel.parent_path().lexically_relative(s.folder).string();
        if (s.subDir == ".") s.subDir.clear();
        // The stem drops only ".svg", so "avatar.jpg.svg" keeps its inner extension and is written
        // as a JPEG name, while "card-back.svg" becomes "card-back.png".
        std::string file = rel.stem().string();  // "avatar.jpg" or "card-back"
        const std::string ext = fs::path(file).extension().string();
        if (ext == ".png" || ext == ".jpg") {
            s.fileName = file;
            s.name = fs::path(file).stem().string();
        } else {
            s.fileName = file + ".png";
            s.name = file;
        }
        if (std::find(atlases.begin(), atlases.end(), s.folder) != atlases.end()) {
            s.role = ArtRole::Atlas;
            // The atlas role has no output path that could keep a sub-folder.
            if (!s.subDir.empty()) throw std::runtime_error(s.path + ": atlas folders have no sub-folders");
        } else if (s.folder == "share") {
            s.role = ArtRole::Shared;
        } else if (pictureFolders().count(s.folder)) {
            s.role = ArtRole::Picture;
        } else {
            throw std::runtime_error(s.path + ": unknown art folder '" + s.folder + "'");
        }
        out.push_back(std::move(s));
    }
    // Directory iteration has no defined order; sorting makes the packing input and the index
    // order repeatable.
    std::sort(out.begin(), out.end(), [](const ArtSource& a, const ArtSource& b) {
        return a.folder != b.folder ? a.folder < b.folder : a.path < b.path;
    });
    return out;
}

}  // namespace atlasgen
