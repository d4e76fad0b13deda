/*
 * Keeps one texture per path string; removing an entry disposes the shared source, so handles
 * still held elsewhere lose their pixels too.
 */
#include "display/TextureCache.h"

namespace zem {

Texture::Ptr TextureCache::get(const std::string& path, std::string* error) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    auto t = Texture::fromFile(path, error);
    // Failed loads are not stored, so the next request tries the file again.
    if (t) textures_[path] = t;
    return t;
}

void TextureCache::remove(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) {
        it->second->dispose();
        textures_.erase(it);
    }
}

void TextureCache::clear() {
    for (auto& [path, t] : textures_) t->dispose();
    textures_.clear();
}

}  // namespace zem
