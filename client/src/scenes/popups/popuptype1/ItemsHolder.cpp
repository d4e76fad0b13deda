/*
 * Lays tiles out on a two-row grid: addTile gives each tile the next index, and cell turns that
 * into a column and row.
 */
#include "scenes/popups/popuptype1/ItemsHolder.h"

#include "scenes/popups/PopupKit.h"

ItemsHolder::ItemsHolder(float width, float height) : zem::ScrollContainer(width, height, Direction::Horizontal) {}

// Tile 7 lands in column 2 of the bottom row when numItems is 10, but in column 3 when it is 11.
std::pair<int32_t, int32_t> ItemsHolder::cell(int32_t n) const {
    if (numItems <= 10) return n < 5 ? std::pair{n, 0} : std::pair{n - 5, 1};
    return {n / 2, n % 2};
}

void ItemsHolder::addTile(const std::shared_ptr<zem::DisplayObject>& tile) {
    const float gap = PopupKit::u(10);
    const auto [col, row] = cell(count_++);
    tile->setPosition(float(col) * (tile->width() + gap), float(row) * (tile->height() + gap));
    addItem(tile);
}

void ItemsHolder::removeItems() {
    content()->removeChildren(0, -1, true);
    count_ = 0;
    setHorizontalScrollPosition(0);
}
