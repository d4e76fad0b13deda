#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/Bitmap.h"
#include "display/Geometry.h"

namespace zem {

// The pixels of one picture as the GPU sees it. The render backend uploads it on first use and
// again whenever version() changes; backend objects live in an opaque slot and go with it.
class TextureSource {
public:
    // bleed: give transparent pixels their neighbours' colour (see Bitmap::bleedEdges).
    explicit TextureSource(Bitmap pixels, bool bleed = true);
    ~TextureSource();
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }
    const Bitmap& pixels() const { return pixels_; }
    // Replaces the pixels (a re-rendered label); bumps the version.
    void update(Bitmap pixels);
    // Copies a picture into the pixels at (x, y) (a label on a shared page); bumps the version,
    // and only that rectangle uploads again.
    void write(int x, int y, const Bitmap& picture);
    // A rectangle of pixels changed by write().
    struct Change {
        uint64_t version;
        int x, y, width, height;
    };
    // Calls f(change) for each rectangle written after version `since`, oldest first; false when
    // the changes since then are not all known (the whole picture is to upload again).
    template <class F>
    bool forEachChangeSince(uint64_t since, F&& f) const {
        if (since < changesFrom_) return false;
        for (const auto& c : changes_)
            if (c.version > since) f(c);
        return true;
    }
    // Frees the pixels and GPU copies; the texture then draws nothing.
    void dispose();
    bool disposed() const { return disposed_; }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v) { smoothing_ = v; }

    // Backend-owned data (GPU textures) keyed by backend id.
    std::shared_ptr<void> backendData(uint64_t backendId) const;
    void setBackendData(uint64_t backendId, std::shared_ptr<void> data) const;

private:
    Bitmap pixels_;
    int width_, height_;
    uint64_t id_;
    uint64_t version_ = 1;
    // The latest writes, and the version from which on they are all known.
    std::vector<Change> changes_;
    uint64_t changesFrom_ = 1;
    bool disposed_ = false, smoothing_ = true;
    mutable std::vector<std::pair<uint64_t, std::shared_ptr<void>>> backend_;
};

// A region of a texture source, shared by handle. An atlas sub-texture may be trimmed: frame
// says where the region sits inside the untrimmed picture (frame.x/y are zero or negative,
// frame.width/height the untrimmed size), so images keep their layout size.
class Texture {
public:
    using Ptr = std::shared_ptr<Texture>;

    Texture(std::shared_ptr<TextureSource> source, Rect region, std::optional<Rect> frame = std::nullopt);

    static Ptr fromBitmap(Bitmap pixels);
    // Loads a PNG/JPEG file; nullptr on failure (message in *error).
    static Ptr fromFile(const std::string& path, std::string* error = nullptr);
    // A sub-region of parent (region in parent's coordinates).
    static Ptr subTexture(const Ptr& parent, Rect region, std::optional<Rect> frame = std::nullopt);
    // A texture of one colour, for tests and placeholders.
    static Ptr solid(int width, int height, uint32_t rgba);

    // The size an image of this texture has: the untrimmed frame, else the region.
    float width() const { return frame_ ? frame_->width : region_.width; }
    float height() const { return frame_ ? frame_->height : region_.height; }
    const Rect& region() const { return region_; }
    const std::optional<Rect>& frame() const { return frame_; }
    const std::shared_ptr<TextureSource>& source() const { return source_; }
    // Texture coordinates (0..1) of a point given in region pixels.
    Point uv(float rx, float ry) const;
    // Whether every pixel of the region is fully opaque (such pictures draw without blending).
    bool opaque() const { return opaque_; }
    // For a large picture that is not opaque throughout: a rectangle of it (region pixels) that
    // is, drawn without blending while the rest blends; empty when there is none worth it.
    const Rect& opaqueCore() const;

    void dispose() {
        if (source_) source_->dispose();
    }

private:
    std::shared_ptr<TextureSource> source_;
    Rect region_;
    std::optional<Rect> frame_;
    bool opaque_ = false;
    mutable bool coreKnown_ = false;
    mutable Rect core_{};
};

}  // namespace zem
