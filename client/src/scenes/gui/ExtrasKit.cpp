/*
 * Builds text formats, text fields and buttons from sizes in design units, which `u` multiplies by
 * the art set's scale factor. At a factor of 0.5 the blue button's 250 units become 125.
 */
#include "scenes/gui/ExtrasKit.h"

#include "Settings.h"
#include "q/Q.h"

namespace extras {

double u(double designUnits) { return designUnits * Q::assetsScaleFactor; }

zem::TextFormat format(const char* font, double designSize, uint32_t colour, zem::TextAlign align) {
    zem::TextFormat f;
    f.font = font;
    f.size = float(u(designSize));
    f.color = colour;
    f.align = align;
    return f;
}

zem::TextField::Ptr text(double designWidth, const std::string& html, const zem::TextFormat& f, bool wrap) {
    auto t = zem::TextField::create(float(u(designWidth)), 0, "", f);
    t->setIsHtml(true);
    t->setWordWrap(wrap);
    // A field with a width keeps it and grows in height only; with width 0 it grows both ways.
    t->setAutoSize(designWidth > 0 ? zem::AutoSize::Vertical : zem::AutoSize::Both);
    t->setText(html);
    t->setTouchable(false);
    return t;
}

QButton::Ptr blueButton(const std::string& label) {
    auto b = std::make_shared<QButton>(float(u(250)), Q::getTexture("button-small-facebook"));
    b->setTextFormat(format(Settings::FONT_BOLD, 30, 0xFFFFFF, zem::TextAlign::Center));
    b->setLabel(label);
    return b;
}

QButton::Ptr greenButton(const std::string& label, double designWidth) {
    auto b = std::make_shared<QButton>(float(u(designWidth)), Q::getTexture("button-big-register"));
    zem::TextFormat f = format(Settings::FONT_BOLD, 0, 0xFFFFFF, zem::TextAlign::Center);
    // `FONT_SIZE3` is taken as it stands, without `u`; only the fallback of 34 is in design units.
    // The 0 given to `format` is just a placeholder.
    f.size = float(Settings::FONT_SIZE3 > 0 ? Settings::FONT_SIZE3 : u(34));
    b->setTextFormat(f);
    b->setLabel(label);
    return b;
}

void setActive(zem::DisplayObject& button, bool active) {
    button.setAlpha(active ? 1.f : 0.5f);
    button.setTouchable(active);
}

}  // namespace extras
