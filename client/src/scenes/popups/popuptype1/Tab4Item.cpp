/*
 * Builds a report reason as a button that fetches both of its icon textures once, at construction,
 * then swaps icon, font weight and colour together whenever the selected state changes.
 */
#include "scenes/popups/popuptype1/Tab4Item.h"

#include "Settings.h"
#include "q/Q.h"
#include "scenes/gui/FitLabel.h"
#include "scenes/popups/PopupKit.h"

using K = PopupKit;

Tab4Item::Tab4Item(int32_t id, const std::string& normalIcon, const std::string& selectedIcon, const std::string& text)
    : QButton(0, nullptr, nullptr, nullptr, 0.3f, false, false),
      reason(id),
      normal_(Q::getTexture(normalIcon)),
      chosen_(Q::getTexture(selectedIcon)) {
    this->id = id;
    iconImage = zem::Image::create(normal_);
    setIcon(iconImage);
    setTextFormat(K::format(Settings::FONT_LIGHT, Settings::FONT_SIZE3, K::kCream));
    setHorizontalAlign("left");
    setPaddings(0, 0, 0, 0);
    setLabel(text);
    setSize(K::u(560), K::u(90));
    fitLabel(*this, static_cast<float>(Settings::FONT_SIZE3));
    setTouchable(true);
    setUseHandCursor(true);
}

void Tab4Item::setSelected(bool on) {
    selected_ = on;
    iconImage->setTexture(on ? chosen_ : normal_);
    setTextFormat(
        K::format(on ? Settings::FONT_BOLD : Settings::FONT_LIGHT, Settings::FONT_SIZE3, on ? 0xFFFFFF : K::kCream));
    // Bold and light text differ in width, so the new format is validated before the label is
    // fitted again, starting from the full font size.
    validate();
    fitLabel(*this, static_cast<float>(Settings::FONT_SIZE3));
}
