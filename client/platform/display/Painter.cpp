/*
 * Flattens a display tree into the vertices, indices and commands of a DrawList. paint() resets
 * the list and sets the base transform; renderChild() derives an object's state from its parent's,
 * calls its render() and puts the old state back, so siblings do not affect each other. Objects
 * call back into drawQuad(), which appends four vertices and opens a new command only when
 * texture, filter or clip differs from the last one. Quads stay in the order they were drawn.
 */
#include "display/Painter.h"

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
        // A mirroring transform gives edges in descending order. They are sorted for rounding and
        // swapped back, so each corner keeps its own texture coordinate.
        const bool flipped = hi < lo;
        if (flipped) std::swap(lo, hi);
        const float width = hi - lo;
        lo = std::round(lo);
        hi = std::round(hi);
        // Edges 3.1 and 3.3 both round to 3 and become 3..4, while a quad of exactly zero width
        // stays empty.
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
}  // namespace

namespace {
std::vector<ClipRect>& sharedClipStack() {
    static thread_local std::vector<ClipRect> stack;
    return stack;
}
}  // namespace

// Entries below clipBase_ belong to painters still alive on this thread, so nested painters must
// end in reverse order of creation.
Painter::Painter(DrawList& out) : out_(out), clipStack_(sharedClipStack()), clipBase_(clipStack_.size()) {}

// Drops clips this painter left pushed, without touching those of an outer one; the vector keeps
// its capacity.
Painter::~Painter() { clipStack_.resize(clipBase_); }

void Painter::paint(const DisplayObject& root, DrawList& out, int width, int height, uint32_t clearRgba,
                    const Matrix& base) {
    out.clear();
    out.width = width;
    out.height = height;
    out.clearColor = clearRgba;
    Painter p(out);
    p.state_.matrix = base;
    // A hidden root still leaves a valid list with its size and clear colour. renderChild() does
    // not test visibility itself.
    if (root.visible() && root.alpha() > 0) p.renderChild(root);
}

void Painter::renderChild(const DisplayObject& child) {
    State saved = state_;
    state_.matrix = state_.matrix * child.transformationMatrix();
    state_.alpha *= child.alpha();
    // An identity filter is skipped, as a new filter index would split the batch for no visible
    // change.
    if (const auto& f = child.filter(); f && !f->isIdentity()) state_.filter = composeFilter(state_.filter, f->matrix());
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

bool Painter::clippedOut() const {
    return state_.clip.enabled && (state_.clip.width <= 0 || state_.clip.height <= 0);
}

void Painter::drawQuad(float x0, float y0, float x1, float y1, const Texture* texture, float rx0, float ry0,
                       float rx1, float ry1, uint32_t color) {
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
    // Opacity is rounded to a byte: 255 at alpha 0.5 gives 128, and at 0.001 gives 0, which draws
    // nothing.
    auto a = static_cast<uint8_t>(std::lround((rgba & 0xFF) * state_.alpha));
    if (a == 0) return;

    if (out_.commands.empty() || out_.commands.back().texture != src || out_.commands.back().filter != filter ||
        !(out_.commands.back().clip == state_.clip)) {
        DrawCommand cmd;
        cmd.texture = src;
        if (src) {
            cmd.textureId = src->id();
            cmd.textureVersion = src->version();
        }
        cmd.filter = filter;
        cmd.clip = state_.clip;
        cmd.firstVertex = static_cast<uint32_t>(out_.vertices.size());
        cmd.firstIndex = static_cast<uint32_t>(out_.indices.size());
        out_.commands.push_back(cmd);
    }
    DrawCommand& cmd = out_.commands.back();
    const Matrix& m = state_.matrix;
    Point p[4] = {m.apply(x0, y0), m.apply(x1, y0), m.apply(x0, y1), m.apply(x1, y1)};
    if (m.b == 0 && m.c == 0) snapToPixels(p);
    Point t[4];
    if (texture) {
        t[0] = texture->uv(rx0, ry0);
        t[1] = texture->uv(rx1, ry0);
        t[2] = texture->uv(rx0, ry1);
        t[3] = texture->uv(rx1, ry1);
    }
    auto r = static_cast<uint8_t>(rgba >> 24), g = static_cast<uint8_t>(rgba >> 16), b = static_cast<uint8_t>(rgba >> 8);
    // Indices count from the command's first vertex: the second quad of a command has base 4 and
    // adds 4, 5, 7, 4, 7, 6.
    int base = static_cast<int>(cmd.vertexCount);
    for (int i = 0; i < 4; ++i) out_.vertices.push_back({p[i].x, p[i].y, r, g, b, a, t[i].x, t[i].y});
    // Split along the 0-3 diagonal: SDL's software renderer then sees an unrotated quad as a
    // rectangle and blits it, several times faster than two triangles.
    for (int idx : {0, 1, 3, 0, 3, 2}) out_.indices.push_back(base + idx);
    cmd.vertexCount += 4;
    cmd.indexCount += 6;
    ++out_.quads;
}

}  // namespace zem
