/*
 * Turns an XML description and its picture into textures that can be looked up by name. load()
 * reads the file, parse() turns it into plain entries without touching the picture, and the
 * constructor then checks those entries against the real picture size and makes the sub-textures.
 * These all share the one picture's source, so nothing is copied and disposing the atlas affects
 * every handle already given out.
 */
#include "display/TextureAtlas.h"

#include <cmath>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zem {

// Only unreadable XML or a missing root fails the whole parse; a bad entry is just skipped. A
// missing number reads as 0, so an entry without x sits at the left edge.
std::optional<TextureAtlas::Description> TextureAtlas::parse(std::string_view xml, std::string* error) {
    pugi::xml_document doc;
    auto res = doc.load_buffer(xml.data(), xml.size());
    if (!res) {
        if (error) *error = std::string("atlas XML: ") + res.description();
        return std::nullopt;
    }
    pugi::xml_node root = doc.child("TextureAtlas");
    if (!root) {
        if (error) *error = "atlas XML: no TextureAtlas element";
        return std::nullopt;
    }
    Description d;
    d.imagePath = root.attribute("imagePath").as_string();
    for (pugi::xml_node n : root.children("SubTexture")) {
        SubTextureInfo s;
        s.name = n.attribute("name").as_string();
        s.region = {n.attribute("x").as_float(), n.attribute("y").as_float(), n.attribute("width").as_float(),
                    n.attribute("height").as_float()};
        // NaN and infinity are refused with the negative values: a region is four finite numbers >= 0.
        const auto usable = [](float v) { return std::isfinite(v) && v >= 0; };
        if (s.name.empty() || !usable(s.region.width) || !usable(s.region.height) || !usable(s.region.x) ||
            !usable(s.region.y))
            continue;
        auto fw = n.attribute("frameWidth"), fh = n.attribute("frameHeight");
        // The frame is taken only when both its sizes are present and positive; otherwise the
        // entry stays untrimmed. A missing frameX or frameY counts as 0.
        if (fw && fh && std::isfinite(fw.as_float()) && std::isfinite(fh.as_float()) && fw.as_float() > 0 &&
            fh.as_float() > 0 && std::isfinite(n.attribute("frameX").as_float()) &&
            std::isfinite(n.attribute("frameY").as_float()))
            s.frame =
                Rect{n.attribute("frameX").as_float(), n.attribute("frameY").as_float(), fw.as_float(), fh.as_float()};
        d.subTextures.push_back(std::move(s));
    }
    return d;
}

TextureAtlas::TextureAtlas(Texture::Ptr texture, const Description& description) : texture_(std::move(texture)) {
    if (!texture_) return;
    const Rect& whole = texture_->region();
    for (const auto& s : description.subTextures) {
        // In a picture 256 wide, an entry at x 200 with width 60 would end at 260 and is left out.
        if (s.region.right() > whole.width || s.region.bottom() > whole.height) continue;
        // When a name occurs twice, emplace keeps the first entry.
        subs_.emplace(s.name, Texture::subTexture(texture_, s.region, s.frame));
    }
}

TextureAtlas::Ptr TextureAtlas::load(const std::string& xmlPath, std::string* error) {
    std::ifstream in(xmlPath, std::ios::binary);
    if (!in) {
        if (error) *error = xmlPath + ": cannot open";
        return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    auto d = parse(ss.str(), error);
    if (!d) return nullptr;
    namespace fs = std::filesystem;
    // Only the file name of imagePath is used, so the picture is looked for beside the XML:
    // "art/game.png" named in "data/a.xml" becomes "data/game.png".
    fs::path image = fs::path(xmlPath).parent_path() / fs::path(d->imagePath).filename();
    auto tex = Texture::fromFile(image.string(), error);
    if (!tex) return nullptr;
    return std::make_shared<TextureAtlas>(tex, *d);
}

Texture::Ptr TextureAtlas::texture(const std::string& name) const {
    auto it = subs_.find(name);
    return it == subs_.end() ? nullptr : it->second;
}

std::vector<Texture::Ptr> TextureAtlas::textures(const std::string& prefix) const {
    std::vector<Texture::Ptr> out;
    // The map is sorted, so names sharing a prefix are neighbours: the walk starts at the first
    // candidate and stops at the first mismatch. An empty prefix matches every name.
    for (auto it = subs_.lower_bound(prefix); it != subs_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
         ++it)
        out.push_back(it->second);
    return out;
}

std::vector<std::string> TextureAtlas::names(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto it = subs_.lower_bound(prefix); it != subs_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
         ++it)
        out.push_back(it->first);
    return out;
}

// Handles obtained earlier remain valid objects, but their shared source has lost its pixels.
void TextureAtlas::dispose() {
    if (texture_) texture_->dispose();
    subs_.clear();
}

}  // namespace zem
