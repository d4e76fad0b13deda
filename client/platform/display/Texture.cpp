/*
 * Holds the pixels behind textures and works out what a renderer needs to draw them cheaply. A
 * TextureSource owns one bitmap and a version that rises with every pixel change, while Texture
 * objects are regions sharing that source by handle. Small writes are also logged as rectangles,
 * so a backend that remembers the version it last uploaded can fetch just those; replacing or
 * disposing the pixels empties the log and forces a full upload. Opacity is read from the pixels
 * when a Texture is built, and the opaque core on first request, after which both are kept.
 */
#include "display/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace zem {

namespace {
std::atomic<uint64_t> nextSourceId{1};

// The pixel bounds of a region inside a picture.
struct PixelBox {
    int x0, y0, x1, y1;
};
// Rounds outwards, so a pixel the region only partly covers still counts: x 2.5 with width 3 gives
// columns 2 up to but not including 6. Clamping keeps later reads inside the bitmap.
PixelBox pixelBox(const Bitmap& b, const Rect& r) {
    return {std::clamp(int(std::floor(r.x)), 0, b.width()), std::clamp(int(std::floor(r.y)), 0, b.height()),
            std::clamp(int(std::ceil(r.right())), 0, b.width()), std::clamp(int(std::ceil(r.bottom())), 0, b.height())};
}

// An empty box counts as not opaque. The row pointer starts on the fourth byte of a pixel, its
// alpha, and steps by whole pixels.
bool allOpaque(const Bitmap& b, PixelBox p) {
    if (p.x1 <= p.x0 || p.y1 <= p.y0) return false;
    for (int y = p.y0; y < p.y1; ++y) {
        const uint8_t* row = b.data() + (size_t(y) * b.width() + p.x0) * 4 + 3;
        for (int x = p.x0; x < p.x1; ++x, row += 4)
            if (*row != 255) return false;
    }
    return true;
}

// The largest rectangle of whole opaque blocks of kBlock pixels inside the region (region
// pixels), found as the largest rectangle under the histogram of each block row.
constexpr int kBlock = 8;
constexpr int kMinCoreArea = 128 * 128;
Rect opaqueCoreOf(const Bitmap& b, const Rect& region) {
    const PixelBox box = pixelBox(b, region);
    // Integer division leaves out a strip narrower than one block at the right and bottom edges.
    const int cols = (box.x1 - box.x0) / kBlock, rows = (box.y1 - box.y0) / kBlock;
    if (cols * rows * kBlock * kBlock < kMinCoreArea) return {};
    std::vector<int> heights(size_t(cols) + 1, 0), stack;
    stack.reserve(size_t(cols) + 1);
    int bestArea = 0, bx = 0, by = 0, bw = 0, bh = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const int px = box.x0 + c * kBlock, py = box.y0 + r * kBlock;
            // Counts the unbroken opaque blocks upwards from this row; a single block that isn't
            // opaque resets the column to 0.
            heights[size_t(c)] = allOpaque(b, {px, py, px + kBlock, py + kBlock}) ? heights[size_t(c)] + 1 : 0;
        }
        stack.clear();
        for (int c = 0; c <= cols; ++c) {  // heights[cols] stays 0 and empties the stack
            // The stack holds columns of rising height. A popped column's rectangle ends before c
            // and starts after the column now on top. With heights 2, 3, 1, reaching c = 2 pops 3
            // (area 3, left 1), then 2 (area 4, left 0), so the wider one wins.
            while (!stack.empty() && heights[size_t(stack.back())] >= heights[size_t(c)]) {
                const int h = heights[size_t(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (h * (c - left) > bestArea) {
                    bestArea = h * (c - left);
                    bx = left, bw = c - left, bh = h, by = r - h + 1;
                }
            }
            stack.push_back(c);
        }
    }
    if (bestArea * kBlock * kBlock < kMinCoreArea) return {};
    return {float(box.x0 + bx * kBlock) - region.x, float(box.y0 + by * kBlock) - region.y, float(bw * kBlock),
            float(bh * kBlock)};
}
}  // namespace

TextureSource::TextureSource(Bitmap pixels, bool bleed)
    : pixels_(std::move(pixels)), width_(pixels_.width()), height_(pixels_.height()), id_(nextSourceId++) {
    if (bleed) pixels_.bleedEdges();
}

TextureSource::~TextureSource() = default;

void TextureSource::update(Bitmap pixels) {
    pixels_ = std::move(pixels);
    pixels_.bleedEdges();
    width_ = pixels_.width();
    height_ = pixels_.height();
    disposed_ = false;
    ++version_;
    // With the log empty and its start moved to the new version, a backend holding an older
    // version is told to upload everything.
    changes_.clear();
    changesFrom_ = version_;
}

// Clips the picture to the page: at x = -3 the copy starts at page column 0 and picture column 3.
// A picture wholly outside changes nothing and leaves the version alone.
void TextureSource::write(int x, int y, const Bitmap& picture) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + picture.width()), y1 = std::min(height_, y + picture.height());
    if (x1 <= x0 || y1 <= y0 || pixels_.empty()) return;
    for (int row = y0; row < y1; ++row)
        std::memcpy(pixels_.data() + (size_t(row) * width_ + x0) * 4,
                    picture.data() + (size_t(row - y) * picture.width() + (x0 - x)) * 4, size_t(x1 - x0) * 4);
    ++version_;
    // A short log: a backend that fell further behind uploads the whole picture.
    constexpr size_t kKept = 64;
    if (changes_.size() == kKept) {
        // The dropped entry's version becomes the new start, since a backend already at that
        // version has the change. From version 1, writes 2 to 65 fill the log; write 66 drops 2,
        // so a backend at 2 can still catch up but one at 1 cannot.
        changesFrom_ = changes_.front().version;
        changes_.erase(changes_.begin());
    }
    changes_.push_back({version_, x0, y0, x1 - x0, y1 - y0});
}

// Width and height stay as they were, so texture coordinates remain computable. A later update()
// brings the source back to life.
void TextureSource::dispose() {
    disposed_ = true;
    pixels_ = Bitmap();
    backend_.clear();
    ++version_;
    changes_.clear();
    changesFrom_ = version_;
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
    : source_(std::move(source)), region_(region), frame_(frame) {
    if (!source_ || source_->pixels().empty()) return;
    const Bitmap& b = source_->pixels();
    opaque_ = allOpaque(b, pixelBox(b, region_));
    // A fully opaque region needs no core, so opaqueCore() returns its empty rectangle without
    // scanning.
    coreKnown_ = opaque_;
}

const Rect& Texture::opaqueCore() const {
    // Found on first use, while the pixels are still there (atlas pages themselves never ask).
    if (!coreKnown_ && source_ && !source_->pixels().empty()) core_ = opaqueCoreOf(source_->pixels(), region_);
    coreKnown_ = true;
    return core_;
}

Texture::Ptr Texture::fromBitmap(Bitmap pixels) {
    // The size must be read before the bitmap is moved into the source.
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
    // Offsets add up through nested regions: a parent at (100, 50) and a region at (10, 5) give
    // (110, 55) in the source.
    Rect r{parent->region_.x + region.x, parent->region_.y + region.y, region.width, region.height};
    return std::make_shared<Texture>(parent->source_, r, frame);
}

Texture::Ptr Texture::solid(int width, int height, uint32_t rgba) { return fromBitmap(Bitmap(width, height, rgba)); }

Point Texture::uv(float rx, float ry) const {
    // The minimum of 1 avoids dividing by zero for an empty source.
    float sw = source_ ? float(std::max(1, source_->width())) : 1,
          sh = source_ ? float(std::max(1, source_->height())) : 1;
    return {(region_.x + rx) / sw, (region_.y + ry) / sh};
}

}  // namespace zem
