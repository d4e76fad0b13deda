/*
 * Keeps a picture's pixels once in a TextureSource and hands out light Texture handles that each
 * name a region of it. Textures cut from one another share the source, so an update or a dispose
 * reaches all of them at once. Both raise the version, by which a render backend can tell that its
 * stored copy is stale.
 */
#include "display/Texture.h"

#include <algorithm>
#include <atomic>

namespace zem {

namespace {
std::atomic<uint64_t> nextSourceId{1};
}

TextureSource::TextureSource(Bitmap pixels)
    : pixels_(std::move(pixels)), width_(pixels_.width()), height_(pixels_.height()), id_(nextSourceId++) {
    pixels_.bleedEdges();
}

TextureSource::~TextureSource() = default;

void TextureSource::update(Bitmap pixels) {
    pixels_ = std::move(pixels);
    pixels_.bleedEdges();
    width_ = pixels_.width();
    height_ = pixels_.height();
    disposed_ = false;
    ++version_;
}

// Width and height keep their old values, so uv() still works on a disposed source, and a later
// update() brings it back into use.
void TextureSource::dispose() {
    disposed_ = true;
    pixels_ = Bitmap();
    backend_.clear();
    ++version_;
}

std::shared_ptr<void> TextureSource::backendData(uint64_t backendId) const {
    for (auto& [id, data] : backend_)
        if (id == backendId) return data;
    return nullptr;
}

void TextureSource::setBackendData(uint64_t backendId, std::shared_ptr<void> data) const {
    for (auto& entry : backend_) {
        if (entry.first == backendId) {
            entry.second = std::move(data);
            return;
        }
    }
    backend_.emplace_back(backendId, std::move(data));
}

Texture::Texture(std::shared_ptr<TextureSource> source, Rect region, std::optional<Rect> frame)
    : source_(std::move(source)), region_(region), frame_(frame) {}

Texture::Ptr Texture::fromBitmap(Bitmap pixels) {
    // The size is read here because pixels is moved from in the next statement.
    float w = float(pixels.width()), h = float(pixels.height());
    return std::make_shared<Texture>(std::make_shared<TextureSource>(std::move(pixels)), Rect{0, 0, w, h});
}

Texture::Ptr Texture::fromFile(const std::string& path, std::string* error) {
    Bitmap b = Bitmap::load(path, error);
    if (b.empty()) return nullptr;
    return fromBitmap(std::move(b));
}

Texture::Ptr Texture::subTexture(const Ptr& parent, Rect region, std::optional<Rect> frame) {
    if (!parent) return nullptr;
    // Offsets add up, so cuts can be nested: a parent at x 100 and a region at x 10 give 110 in
    // the source. Nothing is clipped to the parent.
    Rect r{parent->region_.x + region.x, parent->region_.y + region.y, region.width, region.height};
    return std::make_shared<Texture>(parent->source_, r, frame);
}

Texture::Ptr Texture::solid(int width, int height, uint32_t rgba) { return fromBitmap(Bitmap(width, height, rgba)); }

Point Texture::uv(float rx, float ry) const {
    // At least 1, so an empty source causes no division by zero. Region x 64 plus rx 32 over a
    // source 256 wide gives 0.375.
    float sw = source_ ? float(std::max(1, source_->width())) : 1, sh = source_ ? float(std::max(1, source_->height())) : 1;
    return {(region_.x + rx) / sw, (region_.y + ry) / sh};
}

}  // namespace zem
