#include "display/Painter.h"

#include <algorithm>
#include <cmath>

#include "display/ColorMatrixFilter.h"
#include "display/DisplayObject.h"
#include "display/Texture.h"

namespace zem {

namespace {
// An unrotated quad gets whole-pixel edges, each edge rounded on its own: quads that share an
// edge (the parts of a sliced skin, tiles) then meet exactly, with no seam and no overlap, at
// any scale. A quad thinner than a pixel keeps one pixel rather than vanishing.
void snapToPixels(Point (&p)[4]) {
    auto snapPair = [](float& lo, float& hi) {
        const bool flipped = hi < lo;
        if (flipped) std::swap(lo, hi);
        const float width = hi - lo;
        lo = std::round(lo);
        hi = std::round(hi);
        if (hi == lo && width > 0) hi = lo + 1;
        if (flipped) std::swap(lo, hi);
    };
    float x0 = p[0].x, x1 = p[1].x, y0 = p[0].y, y1 = p[2].y;
    snapPair(x0, x1);
    snapPair(y0, y1);
    p[0] = {x0, y0};
    p[1] = {x1, y0};
    p[2] = {x0, y1};
    p[3] = {x1, y1};
}

// At most this many earlier quads are looked at for overlaps before a quad starts a command of
// its own: keeps the batching linear in scenes of thousands of quads.
constexpr int kOverlapBudget = 1024;

struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    void unite(const Box& o) {
        x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0), x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
    }
};

// Whether the filter leaves alpha as it is (an opaque picture stays opaque through it).
bool keepsAlpha(const ColorMatrixFilter::Matrix& m) {
    return m[15] == 0 && m[16] == 0 && m[17] == 0 && m[18] == 1 && m[19] == 0;
}
}  // namespace

// What quads must share to be one command.
struct Painter::Key {
    const TextureSource* texture = nullptr;
    uint64_t textureId = 0;
    int filter = -1;
    ClipRect clip;
    bool blend = true;
    bool operator==(const Key&) const = default;
};

struct Painter::Scratch {
    struct Quad {
        Box box;
        uint32_t firstVertex;
        int next;  // the next quad of its command, -1 at the end
    };
    struct Group {
        Key key;
        uint64_t version;  // the texture's latest pixel version among the quads
        Box box;
        int head, tail, count;
    };
    std::vector<DrawVertex> vertices;
    std::vector<Quad> quads;
    std::vector<Group> groups;
    bool busy = false;

    void clear() {
        vertices.clear();
        quads.clear();
        groups.clear();
    }
};

namespace {
std::vector<ClipRect>& sharedClipStack() {
    static thread_local std::vector<ClipRect> stack;
    return stack;
}
}  // namespace

Painter::Painter(DrawList& out) : out_(out), clipStack_(sharedClipStack()), clipBase_(clipStack_.size()) {
    static thread_local Scratch shared;
    if (shared.busy) {  // a paint inside a paint: a scratch of its own
        scratch_ = new Scratch;
        ownScratch_ = true;
    } else {
        scratch_ = &shared;
    }
    scratch_->busy = true;
    scratch_->clear();
}

Painter::~Painter() {
    finish();
    clipStack_.resize(clipBase_);
    scratch_->busy = false;
    if (ownScratch_) delete scratch_;
}

void Painter::paint(const DisplayObject& root, DrawList& out, int width, int height, uint32_t clearRgba,
                    const Matrix& base) {
    out.clear();
    out.width = width;
    out.height = height;
    out.clearColor = clearRgba;
    Painter p(out);
    p.state_.matrix = base;
    if (root.visible() && root.alpha() > 0) p.renderChild(root);
    p.finish();
}

void Painter::finish() {
    if (finished_) return;
    finished_ = true;
    Scratch& s = *scratch_;
    for (const auto& g : s.groups) {
        DrawCommand cmd;
        cmd.texture = g.key.texture;
        cmd.textureId = g.key.textureId;
        cmd.textureVersion = g.version;
        cmd.filter = g.key.filter;
        cmd.clip = g.key.clip;
        cmd.blend = g.key.blend;
        cmd.firstVertex = static_cast<uint32_t>(out_.vertices.size());
        cmd.firstIndex = static_cast<uint32_t>(out_.indices.size());
        for (int q = g.head; q >= 0; q = s.quads[size_t(q)].next) {
            const DrawVertex* v = &s.vertices[s.quads[size_t(q)].firstVertex];
            const int base = static_cast<int>(cmd.vertexCount);
            out_.vertices.insert(out_.vertices.end(), v, v + 4);
            // Split along the 0-3 diagonal: SDL's software renderer then sees an unrotated quad as
            // a rectangle and blits it, several times faster than two triangles.
            for (int idx : {0, 1, 3, 0, 3, 2}) out_.indices.push_back(base + idx);
            cmd.vertexCount += 4;
            cmd.indexCount += 6;
        }
        out_.commands.push_back(cmd);
    }
    s.clear();
}

void Painter::renderChild(const DisplayObject& child) {
    State saved = state_;
    state_.matrix = state_.matrix * child.transformationMatrix();
    state_.alpha *= child.alpha();
    if (const auto& f = child.filter(); f && !f->isIdentity())
        state_.filter = composeFilter(state_.filter, f->matrix());
    child.render(*this);
    state_ = saved;
}

int Painter::composeFilter(int outer, const ColorMatrixFilter::Matrix& inner) {
    ColorMatrixFilter::Matrix m = outer < 0 ? inner : ColorMatrixFilter::compose(out_.filters[outer], inner);
    // Siblings with equal filters in a row get the same index, so their quads can share a command.
    // Only the last filter is compared.
    if (!out_.filters.empty() && out_.filters.back() == m) return static_cast<int>(out_.filters.size()) - 1;
    out_.filters.push_back(m);
    return static_cast<int>(out_.filters.size()) - 1;
}

void Painter::pushClip(const Rect& local) {
    clipStack_.push_back(state_.clip);
    Rect r = state_.matrix.transformRect(local);
    // Edges are rounded one by one, as in snapToPixels(), so a clip lines up with an unrotated
    // quad of the same rectangle: 10.4..20.6 becomes 10..21. A rotated rectangle clips to its
    // bounds.
    int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    int x1 = static_cast<int>(std::lround(r.right())), y1 = static_cast<int>(std::lround(r.bottom()));
    if (state_.clip.enabled) {
        x0 = std::max(x0, state_.clip.x);
        y0 = std::max(y0, state_.clip.y);
        x1 = std::min(x1, state_.clip.x + state_.clip.width);
        y1 = std::min(y1, state_.clip.y + state_.clip.height);
    }
    // Clips that do not overlap give zero size but stay enabled, which clippedOut() reads as
    // nothing visible.
    state_.clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0), true};
}

void Painter::popClip() {
    // A pop without a matching push is ignored, so it cannot take an outer painter's clip.
    if (clipStack_.size() <= clipBase_) return;
    state_.clip = clipStack_.back();
    clipStack_.pop_back();
}

bool Painter::clippedOut() const { return state_.clip.enabled && (state_.clip.width <= 0 || state_.clip.height <= 0); }

void Painter::drawQuad(float x0, float y0, float x1, float y1, const Texture* texture, float rx0, float ry0, float rx1,
                       float ry1, uint32_t color) {
    if (clippedOut() || state_.alpha <= 0) return;
    const TextureSource* src = nullptr;
    if (texture) {
        src = texture->source().get();
        if (!src || src->disposed()) return;
    }
    int filter = state_.filter;
    uint32_t rgba = (color << 8) | 0xFF;
    if (!src && filter >= 0) {
        // A plain colour needs no filtered texture: filter the colour itself.
        rgba = ColorMatrixFilter(out_.filters[filter]).apply(rgba);
        filter = -1;
    }
    auto a = static_cast<uint8_t>(std::lround((rgba & 0xFF) * state_.alpha));
    if (a == 0) return;
    rgba = (rgba & 0xFFFFFF00u) | a;

    Key key;
    key.texture = src;
    key.textureId = src ? src->id() : 0;
    key.filter = filter;
    // Opaque when nothing below can show through: full alpha, an opaque picture (or none), and
    // a filter that keeps alpha as it is.
    const bool opaqueDraw = a == 255 && (filter < 0 || keepsAlpha(out_.filters[size_t(filter)]));
    key.blend = !(opaqueDraw && (!texture || texture->opaque()));

    const Matrix& m = state_.matrix;
    Point p[4] = {m.apply(x0, y0), m.apply(x1, y0), m.apply(x0, y1), m.apply(x1, y1)};
    if (m.b == 0 && m.c == 0) {
        snapToPixels(p);
        float sx0 = p[0].x, sx1 = p[1].x, sy0 = p[0].y, sy1 = p[2].y;
        if (sx0 == sx1 || sy0 == sy1) return;
        if (state_.clip.enabled) {
            // Cut to the clip: the edges move inside it and the region moves with them. A quad
            // shown at its own size (or a plain colour) is cut exactly; a scaled picture that
            // the clip cuts keeps the clip instead, as a cut one would sample its pixels a little
            // differently from the whole one. Quads inside the clip need neither.
            const ClipRect& c = state_.clip;
            const float cx0 = float(c.x), cx1 = float(c.x + c.width), cy0 = float(c.y), cy1 = float(c.y + c.height);
            const float lx = std::min(sx0, sx1), hx = std::max(sx0, sx1), ly = std::min(sy0, sy1),
                        hy = std::max(sy0, sy1);
            if (hx <= cx0 || lx >= cx1 || hy <= cy0 || ly >= cy1) return;
            const bool inside = lx >= cx0 && hx <= cx1 && ly >= cy0 && hy <= cy1;
            const bool exact = !texture || (std::fabs(rx1 - rx0) == hx - lx && std::fabs(ry1 - ry0) == hy - ly);
            if (!inside && !exact) {
                key.clip = c;
            } else if (!inside) {
                auto cut = [](float& s0, float& s1, float& r0, float& r1, float lo, float hi) {
                    const float n0 = std::clamp(s0, lo, hi), n1 = std::clamp(s1, lo, hi);
                    // An edge inside the clip keeps its region edge exactly (no rounding creeps in).
                    const float k = (r1 - r0) / (s1 - s0), o0 = r0;
                    if (n0 != s0) r0 = o0 + (n0 - s0) * k;
                    if (n1 != s1) r1 = o0 + (n1 - s0) * k;
                    s0 = n0;
                    s1 = n1;
                };
                cut(sx0, sx1, rx0, rx1, cx0, cx1);
                cut(sy0, sy1, ry0, ry1, cy0, cy1);
            }
        }
        if (texture && key.blend && opaqueDraw && sx1 - sx0 == rx1 - rx0 && sy1 - sy0 == ry1 - ry0) {
            // A large picture with an opaque middle (the felt inside its rail), drawn at its own
            // size: the middle is copied, only the border around it blends. Scaled pictures stay
            // whole, as pieces scaled apart would sample their pixels a little differently.
            const Rect& core = texture->opaqueCore();
            const float kx = (sx1 - sx0) / (rx1 - rx0), ky = (sy1 - sy0) / (ry1 - ry0);
            const float cx0 = std::ceil(sx0 + (std::max(core.x, rx0) - rx0) * kx);
            const float cx1 = std::floor(sx0 + (std::min(core.right(), rx1) - rx0) * kx);
            const float cy0 = std::ceil(sy0 + (std::max(core.y, ry0) - ry0) * ky);
            const float cy1 = std::floor(sy0 + (std::min(core.bottom(), ry1) - ry0) * ky);
            if (!core.empty() && cx1 > cx0 && cy1 > cy0) {
                auto rxAt = [&](float s) { return rx0 + (s - sx0) / kx; };
                auto ryAt = [&](float s) { return ry0 + (s - sy0) / ky; };
                Key opaqueKey = key;
                opaqueKey.blend = false;
                drawRect(cx0, cy0, cx1, cy1, texture, rxAt(cx0), ryAt(cy0), rxAt(cx1), ryAt(cy1), opaqueKey, rgba);
                if (cy0 > sy0) drawRect(sx0, sy0, sx1, cy0, texture, rx0, ry0, rx1, ryAt(cy0), key, rgba);
                if (sy1 > cy1) drawRect(sx0, cy1, sx1, sy1, texture, rx0, ryAt(cy1), rx1, ry1, key, rgba);
                if (cx0 > sx0) drawRect(sx0, cy0, cx0, cy1, texture, rx0, ryAt(cy0), rxAt(cx0), ryAt(cy1), key, rgba);
                if (sx1 > cx1) drawRect(cx1, cy0, sx1, cy1, texture, rxAt(cx1), ryAt(cy0), rx1, ryAt(cy1), key, rgba);
                return;
            }
        }
        drawRect(sx0, sy0, sx1, sy1, texture, rx0, ry0, rx1, ry1, key, rgba);
        return;
    }
    // Rotated or skewed: the clip stays a clip of the command.
    key.clip = state_.clip;
    Point t[4];
    if (texture) {
        t[0] = texture->uv(rx0, ry0);
        t[1] = texture->uv(rx1, ry0);
        t[2] = texture->uv(rx0, ry1);
        t[3] = texture->uv(rx1, ry1);
    }
    auto r = static_cast<uint8_t>(rgba >> 24), g = static_cast<uint8_t>(rgba >> 16),
         b = static_cast<uint8_t>(rgba >> 8);
    DrawVertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {p[i].x, p[i].y, r, g, b, a, t[i].x, t[i].y};
    addQuad(key, v);
}

void Painter::drawRect(float sx0, float sy0, float sx1, float sy1, const Texture* texture, float rx0, float ry0,
                       float rx1, float ry1, const Key& key, uint32_t rgba) {
    Point t[4];
    if (texture) {
        // Edges computed from a cut come out a rounding step past the picture at times; SDL
        // refuses texture coordinates outside 0..1 and would draw nothing.
        auto uv = [&](float rx, float ry) {
            const Point p = texture->uv(rx, ry);
            return Point{std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
        };
        t[0] = uv(rx0, ry0);
        t[1] = uv(rx1, ry0);
        t[2] = uv(rx0, ry1);
        t[3] = uv(rx1, ry1);
    }
    auto r = static_cast<uint8_t>(rgba >> 24), g = static_cast<uint8_t>(rgba >> 16),
         b = static_cast<uint8_t>(rgba >> 8), a = static_cast<uint8_t>(rgba);
    const DrawVertex v[4] = {{sx0, sy0, r, g, b, a, t[0].x, t[0].y},
                             {sx1, sy0, r, g, b, a, t[1].x, t[1].y},
                             {sx0, sy1, r, g, b, a, t[2].x, t[2].y},
                             {sx1, sy1, r, g, b, a, t[3].x, t[3].y}};
    addQuad(key, v);
}

void Painter::addQuad(const Key& key, const DrawVertex (&v)[4]) {
    Scratch& s = *scratch_;
    Box box{v[0].x, v[0].y, v[0].x, v[0].y};
    for (const auto& p : v) box.unite({p.x, p.y, p.x, p.y});
    const int index = static_cast<int>(s.quads.size());
    s.quads.push_back({box, static_cast<uint32_t>(s.vertices.size()), -1});
    s.vertices.insert(s.vertices.end(), std::begin(v), std::end(v));
    ++out_.quads;
    const uint64_t version = key.texture ? key.texture->version() : 0;

    // The earliest command of the same kind that nothing drawn after it covers where this quad
    // goes takes it: a quad of a command after that one overlapping this quad would otherwise be
    // drawn under what was meant to cover it. Taking the earliest leaves the later commands
    // free for the layers above.
    int budget = kOverlapBudget, target = -1;
    for (int gi = static_cast<int>(s.groups.size()) - 1; gi >= 0; --gi) {
        const auto& g = s.groups[size_t(gi)];
        if (g.key == key) target = gi;
        if (!g.box.overlaps(box)) continue;
        budget -= g.count;
        if (budget < 0) break;
        bool blocked = false;
        for (int q = g.head; q >= 0 && !blocked; q = s.quads[size_t(q)].next)
            blocked = s.quads[size_t(q)].box.overlaps(box);
        if (blocked) break;
    }
    if (target >= 0) {
        auto& g = s.groups[size_t(target)];
        s.quads[size_t(g.tail)].next = index;
        g.tail = index;
        ++g.count;
        g.box.unite(box);
        g.version = std::max(g.version, version);
        return;
    }
    s.groups.push_back({key, version, box, index, index, 1});
}

}  // namespace zem
