#pragma once
#include <algorithm>

#include "ui/Button.h"

// Keeps a button's label on one line inside the button: a longer text gets smaller in proportion,
// down to minScale of baseSize. A button that sizes itself to its label is left as it is.
inline void fitLabel(zem::Button& button, float baseSize, float minScale = 0.7f) {
    button.setWordWrap(false);
    auto f = button.textFormat();
    f.size = baseSize;
    button.setTextFormat(f);
    const auto& field = *button.labelField();
    if (field.autoSize() != zem::AutoSize::None) return;
    const float room = field.getBounds(&field).width - 2;
    const float wide = field.textBounds().width;
    if (room <= 0 || wide <= room) return;
    f.size = std::max(baseSize * minScale, baseSize * room / wide);
    button.setTextFormat(f);
}
