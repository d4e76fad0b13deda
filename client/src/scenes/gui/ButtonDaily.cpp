/*
 * Builds a button with bold tan text; only a width of exactly -1 is replaced by the scaled
 * default, other widths are used as given.
 */
#include "scenes/gui/ButtonDaily.h"

#include "Settings.h"
#include "q/Q.h"
#include "scenes/gui/TextFormats.h"

namespace {
constexpr uint32_t kTan = 0xF3D9A4;
}

ButtonDaily::ButtonDaily(float width, const std::string& align, bool setWidthFlag)
    : QButton(width == -1 ? static_cast<float>(670 * Q::assetsScaleFactor) : width,
              Q::getTexture("button-daily-bonus-big"), nullptr, nullptr, 0.3f, true, setWidthFlag) {
    setTextFormat(makeFormat(Settings::FONT_BOLD, Settings::FONT_SIZE4, kTan, true, zem::TextAlign::Center));
    // The format above already centres the text.
    if (align != "center") setAlign(align);
}
