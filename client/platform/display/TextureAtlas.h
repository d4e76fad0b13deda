#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/Texture.h"

namespace zem {

// One entry of an atlas description.
struct SubTextureInfo {
    std::string name;
    Rect region;
    std::optional<Rect> frame;
};

// Named sub-textures of one picture, read from
// <TextureAtlas imagePath="game.png"><SubTexture name=".." x=".." y=".." width=".." height=""
//   [frameX frameY frameWidth frameHeight]/>...</TextureAtlas>.
class TextureAtlas {
public:
    using Ptr = std::shared_ptr<TextureAtlas>;

    struct Description {
        std::string imagePath;
        std::vector<SubTextureInfo> subTextures;
    };
    // Reads the XML; std::nullopt with a message in *error when it is not an atlas. Entries
    // without a name or with a region outside the picture are left out when reading the atlas.
    static std::optional<Description> parse(std::string_view xml, std::string* error = nullptr);

    TextureAtlas(Texture::Ptr texture, const Description& description);
    // Loads the XML file and the picture it names (relative to the XML's folder).
    static Ptr load(const std::string& xmlPath, std::string* error = nullptr);

    // The sub-texture of that name, or nullptr.
    Texture::Ptr texture(const std::string& name) const;
    // Sub-textures whose names start with prefix, sorted by name.
    std::vector<Texture::Ptr> textures(const std::string& prefix = "") const;
    std::vector<std::string> names(const std::string& prefix = "") const;
    const Texture::Ptr& atlasTexture() const { return texture_; }
    void dispose();

private:
    Texture::Ptr texture_;
    std::map<std::string, Texture::Ptr> subs_;
};

}  // namespace zem
