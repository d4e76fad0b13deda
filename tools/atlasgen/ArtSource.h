#pragma once
#include <string>
#include <vector>

namespace atlasgen {

// What becomes of the pictures of one top-level art folder.
enum class ArtRole {
    Atlas,    // packed into textures<R>/<folder>.png/.xml
    Picture,  // one file per source under a folder of the art set
    Shared,   // one file at design size, same place in both sets (folder layout kept)
};

// One SVG source below the art root: <root>/<folder>/<sub/dirs>/<file>.svg
struct ArtSource {
    std::string path;      // full path of the SVG
    std::string folder;    // top-level folder: atlas name or picture group
    std::string subDir;    // folders between `folder` and the file ("" for most)
    std::string fileName;  // output file name: "card-back.png", "avatar.jpg"
    std::string name;      // texture name: file name without extension
    ArtRole role = ArtRole::Picture;

    // Output path relative to the application root for resolution res (1024 or 2048);
    // empty for atlas members, which land in their atlas.
    std::string outputPath(int res) const;

    // Every SVG below root whose top-level folder is known, sorted by folder and name.
    // Throws std::runtime_error on a file in an unknown folder.
    static std::vector<ArtSource> scan(const std::string& root);

    // The atlases the art set is packed into.
    static const std::vector<std::string>& atlasNames();
};

}  // namespace atlasgen
