#pragma once
#include <string>
#include <unordered_map>

#include "display/Texture.h"

namespace zem {

// Loads each picture file once and hands out shared handles to it.
class TextureCache {
public:
    // The texture of that file, loaded on first request; nullptr when it cannot be read.
    Texture::Ptr get(const std::string& path, std::string* error = nullptr);
    bool has(const std::string& path) const { return textures_.count(path) != 0; }
    void put(const std::string& path, Texture::Ptr t) { textures_[path] = std::move(t); }
    // Forgets and disposes one texture / all of them.
    void remove(const std::string& path);
    void clear();
    size_t size() const { return textures_.size(); }

private:
    std::unordered_map<std::string, Texture::Ptr> textures_;
};

}  // namespace zem
