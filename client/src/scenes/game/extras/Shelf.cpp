/*
 * Stands items side by side on a stretched shelf and centres the row at the end. addItem places
 * each item from the left and adds up the row's length; onInit then moves them all by the same
 * shift and lines the title up with the last one.
 */
#include "scenes/game/extras/Shelf.h"

#include "Settings.h"
#include "q/Q.h"
#include "scenes/gui/ExtrasKit.h"

double Shelf::WIDTH = 0;

Shelf::Shelf(const std::string& titleText) : yOffset(extras::u(-25)) {
    setTouchable(false);
    auto tex = Q::getTexture("background-shelf");
    const float tw = tex ? tex->width() : 0;
    // Caps of 50 pixels at both ends; the middle stretches.
    bk = zem::ThreeSliceImage::create(tex, tw > 0 ? 50.f / tw : 0.3f);
    if (tex) bk->setSize(float(WIDTH), tex->height());
    addChild(bk);
    // WIDTH is in screen units, so it is divided by the scale to give the text half the shelf in
    // design units.
    title = extras::text(WIDTH / 2 / Q::assetsScaleFactor, titleText,
                         extras::format(Settings::FONT_LIGHT, 30, 0x000000, zem::TextAlign::Right));
    title->setY(float(extras::u(60)));
    addChild(title);
}

void Shelf::addItem(const std::shared_ptr<zem::DisplayObject>& item) {
    if (!item) return;
    item->setTouchable(false);
    // yOffset is negative, so an item's foot stands that far below the shelf's top edge.
    item->setPosition(float(length_), float(-item->height() - yOffset));
    length_ += item->width() + gap;
    items.push_back(item);
    addChild(item);
}

void Shelf::onInit() {
    // Drops the gap after the last item; run this once only, as each call shifts again. Width 500,
    // two items of 100 and gap 20 give length 220 and shift 140, so they stand at 140 and 260.
    if (!items.empty()) length_ -= gap;
    const double shift = (WIDTH - length_) / 2;
    for (auto& item : items) item->setX(float(item->x() + shift));
    if (!items.empty()) {
        const auto& last = items.back();
        title->setX(float(last->x() + last->width() - title->width()));
    }
}
