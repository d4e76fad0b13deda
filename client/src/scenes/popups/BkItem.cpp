/*
 * Builds a row background that takes no touches from a fill and two edge lines, each a hundredth
 * of the row height but at least 1 thick.
 */
#include "scenes/popups/BkItem.h"

#include <algorithm>

BkItem::BkItem(float width, float height, int32_t c, int32_t e) {
    const float lineH = std::max(1.0f, height / 100);
    fill = zem::Quad::create(width, height, 0xFFFFFF);
    fill->setAlpha(0.1f);
    top = zem::Quad::create(width, lineH, 0x000000);
    top->setAlpha(0.1f);
    bottom = zem::Quad::create(width, lineH, 0x000000);
    bottom->setY(height - lineH);
    bottom->setAlpha(c == e ? 0.0f : 0.1f);
    addChild(fill);
    addChild(top);
    addChild(bottom);
    setTouchable(false);
}
