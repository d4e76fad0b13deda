#pragma once
#include <cstdint>
#include <vector>

#include "display/DrawList.h"
#include "display/Geometry.h"

namespace zem {

class DisplayObject;
class Texture;

// Walks the display tree into a DrawList: full affine transforms, alpha multiplied down the
// tree, clip rectangles intersected, colour filters composed. Unrotated quads are cut to their
// clip here, so they need no clip of their own. Quads with the same texture, filter, clip and
// blending share one command, also when they are not neighbours in the tree: a quad joins the
// latest command of its kind unless something drawn after that command overlaps it, so the
// picture is the same as drawing each quad in tree order.
class Painter {
public:
    explicit Painter(DrawList& out);
    ~Painter();
    Painter(const Painter&) = delete;
    // Writes the gathered quads into the list as commands (the destructor does it otherwise).
    void finish();
    Painter& operator=(const Painter&) = delete;

    // Clears out and draws root (and its subtree) with base as the transform to output pixels.
    static void paint(const DisplayObject& root, DrawList& out, int width, int height, uint32_t clearRgba,
                      const Matrix& base = {});

    // Draws child inside the present state (used by containers).
    void renderChild(const DisplayObject& child);
    // Children drawn until popClip() are clipped to rect (in the current local space).
    void pushClip(const Rect& local);
    void popClip();
    // Whether everything drawn now would be clipped away.
    bool clippedOut() const;

    // A quad of local rectangle (x0,y0)-(x1,y1) showing the texture's region pixels
    // (rx0,ry0)-(rx1,ry1); texture nullptr draws the colour. color is 0xRRGGBB.
    void drawQuad(float x0, float y0, float x1, float y1, const Texture* texture, float rx0, float ry0, float rx1,
                  float ry1, uint32_t color);
    void drawColorQuad(float x0, float y0, float x1, float y1, uint32_t color) {
        drawQuad(x0, y0, x1, y1, nullptr, 0, 0, 0, 0, color);
    }

    const Matrix& matrix() const { return state_.matrix; }
    float alpha() const { return state_.alpha; }

private:
    struct State {
        Matrix matrix;
        float alpha = 1;
        ClipRect clip;
        int filter = -1;
    };
    int composeFilter(int outer, const ColorMatrixFilter::Matrix& inner);
    struct Key;
    struct Scratch;
    // An unrotated quad in output pixels (edges whole pixels) showing region pixels r*.
    void drawRect(float sx0, float sy0, float sx1, float sy1, const Texture* texture, float rx0, float ry0, float rx1,
                  float ry1, const Key& key, uint32_t rgba);
    // Adds one quad of four vertices (corners top-left, top-right, bottom-left, bottom-right).
    void addQuad(const Key& key, const DrawVertex (&v)[4]);

    DrawList& out_;
    State state_;
    // The clips of outer containers, on a stack shared by painters and kept from frame to frame
    // (a frame allocates nothing for it); this painter's entries start at clipBase_.
    std::vector<ClipRect>& clipStack_;
    size_t clipBase_;
    // The quads of this paint and their commands-to-be, kept from frame to frame.
    Scratch* scratch_;
    bool ownScratch_ = false, finished_ = false;
};

}  // namespace zem
