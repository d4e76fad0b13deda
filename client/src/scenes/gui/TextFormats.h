#pragma once
#include <cstdint>
#include <string>

#include "display/TextFormat.h"

// A text format of the app's fonts in one call.
inline zem::TextFormat makeFormat(const std::string& font, double size, uint32_t colour = 0xFFFFFF, bool bold = false,
                                  zem::TextAlign align = zem::TextAlign::Left) {
    zem::TextFormat f;
    f.font = font;
    f.size = static_cast<float>(size);
    f.color = colour;
    f.bold = bold;
    f.align = align;
    return f;
}
