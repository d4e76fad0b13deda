/*
 * Draws a one-colour rectangle and finds its bounds by mapping the local rectangle through a
 * matrix.
 */
#include "display/Quad.h"

#include "display/Painter.h"

namespace zem {

Rect Quad::getBounds(const DisplayObject* targetSpace) const {
    return transformationMatrixTo(targetSpace).transformRect(contentBounds());
}

void Quad::render(Painter& painter) const { painter.drawColorQuad(0, 0, w_, h_, color_); }

}  // namespace zem
