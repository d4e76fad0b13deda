/*
 * Draws DrawLists through an SDL_Renderer, caching the textures it makes with the texture sources
 * themselves. draw() and renderToBitmap() both go through drawCommands(), which asks textureFor()
 * for each textured command; that uploads, patches or filters pixels only when the cached copy
 * doesn't serve. Two members guard the cache: id_ is the key under which sources keep this
 * backend's copies, and alive_ tells those copies whether their renderer still exists. Whenever
 * the renderer or its textures are replaced, both must change together.
 */
#include "display/SdlRenderBackend.h"

#include <atomic>
#include <cstring>
#include <iostream>
#include <string_view>
#include <unordered_map>

#include "display/Texture.h"

namespace zem {

// drawCommands() casts the vertex array instead of converting it. This compares sizes only; the
// order and types of the members have to agree as well.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "DrawVertex must match SDL_Vertex");

namespace {
// Atomic, so backends made on different threads still get different ids. resize() and
// texturesLost() draw new ids from it too.
std::atomic<uint64_t> nextBackendId{1};

// The GPU copies of one texture source on one backend.
struct GpuTexture {
    SDL_Texture* base = nullptr;
    // The source version these copies were made from; textureFor() compares it with the current
    // one.
    uint64_t version = 0;
    // Colour-filtered variants, keyed by hashMatrix().
    std::unordered_map<size_t, SDL_Texture*> filtered;
    std::weak_ptr<bool> alive;  // textures die with their renderer; never destroy them twice

    // Once alive has expired this only forgets the pointers, since the textures themselves went,
    // or will go, with the renderer.
    void release() {
        if (!alive.expired() && base) SDL_DestroyTexture(base);
        base = nullptr;
        releaseFiltered();
    }
    void releaseFiltered() {
        if (!alive.expired())
            for (auto& [k, t] : filtered) SDL_DestroyTexture(t);
        filtered.clear();
    }
    ~GpuTexture() { release(); }
};

SDL_Texture* upload(SDL_Renderer* r, const Bitmap& b, bool smooth) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, b.width(), b.height());
    if (!t) {
        std::cerr << "display: texture upload failed: " << SDL_GetError() << "\n";
        return nullptr;
    }
    // RGBA32 means the byte order R, G, B, A on any platform, matching the bitmap's four bytes per
    // pixel with no padding between rows.
    SDL_UpdateTexture(t, nullptr, b.data(), b.width() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return t;
}

// Hashes the raw bytes, so bitwise equal matrices share one variant. 0.0 and -0.0 differ in their
// bits, which costs at most a second texture.
size_t hashMatrix(const ColorMatrixFilter::Matrix& m) {
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(m.data()), sizeof(m)));
}

// Applies four rows of five numbers: factors for R, G, B and A, then an offset on the 0 to 1
// scale. Example: red 200 with factor 0.5 and offset 0.2 gives 100 + 51 = 151.
Bitmap filtered(const Bitmap& src, const ColorMatrixFilter::Matrix& m) {
    Bitmap out(src.width(), src.height());
    const uint8_t* s = src.data();
    uint8_t* d = out.data();
    for (size_t i = 0; i < src.byteSize(); i += 4) {
        float in[4] = {s[i] / 255.0f, s[i + 1] / 255.0f, s[i + 2] / 255.0f, s[i + 3] / 255.0f};
        for (int row = 0; row < 4; ++row) {
            float v = m[row * 5 + 4] + m[row * 5] * in[0] + m[row * 5 + 1] * in[1] + m[row * 5 + 2] * in[2] +
                      m[row * 5 + 3] * in[3];
            // Clamping has to precede the conversion, because casting an out-of-range float to
            // uint8_t is undefined. Adding 0.5 rounds to the nearest value.
            v = v < 0 ? 0 : (v > 1 ? 1 : v);
            d[i + row] = uint8_t(v * 255 + 0.5f);
        }
    }
    return out;
}
}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface), id_(nextBackendId++), alive_(std::make_shared<bool>(true)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderBackend::~SdlRenderBackend() {
    alive_.reset();  // textures still held by sources are freed with the renderer below
    if (renderer_) SDL_DestroyRenderer(renderer_);
    // Freed after the renderer, which in the headless case draws into this surface.
    if (surface_) SDL_FreeSurface(surface_);
}

// A negative filter asks for the plain picture, otherwise it is an index into list.filters. The
// returned texture belongs to the cache and must not be destroyed by the caller. On nullptr
// drawCommands() skips the command.
SDL_Texture* SdlRenderBackend::textureFor(const TextureSource& src, int filter, const DrawList& list) {
    if (src.disposed() || src.pixels().empty()) return nullptr;
    // The cast is unchecked: whatever a source holds under id_ must be a GpuTexture.
    auto data = std::static_pointer_cast<GpuTexture>(src.backendData(id_));
    if (!data) {
        data = std::make_shared<GpuTexture>();
        data->alive = alive_;
        src.setBackendData(id_, data);
    }
    if (data->version != src.version()) {
        // Rectangles written into a shared page upload alone; anything else uploads anew.
        const Bitmap& px = src.pixels();
        const bool partial = data->base && src.forEachChangeSince(data->version, [&](const TextureSource::Change& c) {
            const SDL_Rect r{c.x, c.y, c.width, c.height};
            // The pitch is that of the whole picture, since the rectangle's rows lie that far
            // apart in it. For a picture 256 wide, a change at x 10, y 2 starts at byte (2 * 256 +
            // 10) * 4 = 2088.
            SDL_UpdateTexture(data->base, &r, px.data() + (size_t(c.y) * px.width() + c.x) * 4, px.width() * 4);
        });
        // Filtered variants were computed from the old pixels and are dropped either way; after a
        // partial update only the patched base stays.
        if (partial) data->releaseFiltered();
        else data->release();
        data->version = src.version();
    }
    if (filter < 0) {
        // base is null on first use, after release() and after a failed upload, which is therefore
        // tried again on the next call.
        if (!data->base) data->base = upload(renderer_, src.pixels(), src.smoothing());
        return data->base;
    }
    const auto& m = list.filters[filter];
    size_t key = hashMatrix(m);
    auto it = data->filtered.find(key);
    if (it != data->filtered.end()) return it->second;
    SDL_Texture* t = upload(renderer_, filtered(src.pixels(), m), src.smoothing());
    data->filtered[key] = t;
    return t;
}

// Clears and draws onto whatever render target is current, which lets renderToBitmap() reuse it.
void SdlRenderBackend::drawCommands(const DrawList& list) {
    // clearColor is packed with red in the top byte and alpha in the lowest: 0x336699FF is red
    // 0x33, green 0x66, blue 0x99, alpha 0xFF.
    SDL_SetRenderDrawColor(renderer_, uint8_t(list.clearColor >> 24), uint8_t(list.clearColor >> 16),
                           uint8_t(list.clearColor >> 8), uint8_t(list.clearColor));
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    drawCalls_ = 0;
    // Mirrors whether SDL holds a clip rectangle, so that unclipped commands in a row don't reset
    // it each time.
    bool clipping = false;
    for (const auto& cmd : list.commands) {
        // Also keeps the element accesses below from indexing empty arrays.
        if (cmd.indexCount == 0) continue;
        SDL_Texture* tex = nullptr;
        if (cmd.texture) {
            tex = textureFor(*cmd.texture, cmd.filter, list);
            if (!tex) continue;
        }
        if (cmd.clip.enabled) {
            SDL_Rect r{cmd.clip.x, cmd.clip.y, cmd.clip.width, cmd.clip.height};
            SDL_RenderSetClipRect(renderer_, &r);
            clipping = true;
        } else if (clipping) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipping = false;
        }
        // Opaque pictures are copied: no read of what is below, several times faster in software.
        const SDL_BlendMode mode = cmd.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        // SDL takes the blend mode from the texture when there is one and from the renderer
        // otherwise. A texture keeps its mode between calls, so it is set for each command: the
        // same picture may be drawn both opaque and blended.
        if (tex) SDL_SetTextureBlendMode(tex, mode);
        else SDL_SetRenderDrawBlendMode(renderer_, mode);
        // The vertex pointer is moved to firstVertex, so a command's indices count from its own
        // first vertex, not from the start of the list.
        SDL_RenderGeometry(renderer_, tex, reinterpret_cast<const SDL_Vertex*>(&list.vertices[cmd.firstVertex]),
                           int(cmd.vertexCount), &list.indices[cmd.firstIndex], int(cmd.indexCount));
        ++drawCalls_;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderBackend::draw(const DrawList& list) { drawCommands(list); }

void SdlRenderBackend::present() {
    if (!surface_) SDL_RenderPresent(renderer_);
}

Bitmap SdlRenderBackend::readFrame() {
    Bitmap b(outputWidth(), outputHeight());
    if (b.empty()) return b;
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, b.data(), b.width() * 4);
    return b;
}

Bitmap SdlRenderBackend::renderToBitmap(const DrawList& list) {
    Bitmap b(list.width, list.height);
    if (b.empty()) return b;
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, list.width, list.height);
    if (!target) {
        std::cerr << "display: no render target: " << SDL_GetError() << "\n";
        return {};
    }
    // The caller's target is put back at the end, so this can be called while another one is set.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    // drawCommands() restarts the counter; restoring it keeps the count of the last drawn frame.
    int calls = drawCalls_;
    drawCommands(list);
    drawCalls_ = calls;
    // Must come before the target is switched back, because SDL reads from the current one.
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, b.data(), b.width() * 4);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_DestroyTexture(target);
    return b;
}

int SdlRenderBackend::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderBackend::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// Acts only on the headless surface, and ignores an unchanged or non-positive size. The new
// surface and renderer are made first, so a failure leaves the old pair in use.
void SdlRenderBackend::resize(int width, int height) {
    if (!surface_ || (surface_->w == width && surface_->h == height) || width <= 0 || height <= 0) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    if (!r) {
        if (s) SDL_FreeSurface(s);
        return;
    }
    // Textures belong to the old renderer: drop them; they upload again on first use.
    alive_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    alive_ = std::make_shared<bool>(true);
    // Under a new id textureFor() finds no data from the old renderer and starts with an empty
    // cache.
    id_ = nextBackendId++;
    renderer_ = r;
    surface_ = s;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderBackend::texturesLost() {
    // Old copies stay with the renderer (it frees them when it goes); sources upload anew
    // under a fresh backend id.
    alive_ = std::make_shared<bool>(true);
    id_ = nextBackendId++;
}

// Sizes below 1 are raised to 1. The backend takes over both objects; when the renderer fails, the
// surface is freed here and nullptr returned.
std::unique_ptr<RenderBackend> RenderBackend::createHeadless(int width, int height) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return std::make_unique<SdlRenderBackend>(r, s);
}

}  // namespace zem
