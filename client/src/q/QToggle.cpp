/*
 * Builds a toggle from three-slice skins and swaps the thumb and on-track skins whenever the
 * selection changes. The constructor sets the label format and texts, then subscribes to CHANGE
 * and applies the skins once itself, so the initial state is dressed without waiting for a change.
 */
#include "q/QToggle.h"

#include "display/ThreeSliceImage.h"
#include "q/Q.h"
#include "ui/UiEvents.h"

namespace {
// A missing texture gives a null skin instead of reaching create.
zem::ThreeSliceImage::Ptr slice(zem::Texture::Ptr t, float region) {
    return t ? zem::ThreeSliceImage::create(std::move(t), region) : nullptr;
}
}  // namespace

QToggle::QToggle(zem::Texture::Ptr track, zem::Texture::Ptr thumb, const std::string& font, float size, uint32_t colour,
                 const std::string& onText, const std::string& offText, float region)
    : zem::ToggleSwitch(slice(track, region), slice(Q::getTexture("radio-background-inactive"), region),
                        slice(thumb, region)),
      region_(region) {
    zem::TextFormat f;
    f.font = font.empty() ? "OpenSans" : font;
    f.size = size > 0 ? size : 12;
    f.color = colour;
    f.align = zem::TextAlign::Center;
    f.verticalAlign = zem::VerticalAlign::Center;
    setTextFormat(f);
    onLabel()->setIsHtml(true);
    offLabel()->setIsHtml(true);
    setOnText(onText);
    setOffText(offText);
    on(zem::UiEvents::CHANGE, [this](zem::Event&) { applyStateSkins(); });
    applyStateSkins();
}

void QToggle::applyStateSkins() {
    const bool on = isSelected();
    // Read before the skins are replaced, so that the new track image can be stretched to the
    // present width instead of its texture's own. A texture that is not found leaves the current
    // skin in place.
    const float w = trackWidth();
    if (auto t = Q::getTexture(on ? "radio-circle-active" : "radio-circle-inactive")) setThumbSkin(slice(t, region_));
    if (auto t = Q::getTexture(on ? "radio-background-active" : "radio-background-inactive")) {
        auto s = slice(t, region_);
        if (w > 0) s->setWidth(w);
        setOnTrackSkin(s);
    }
}
