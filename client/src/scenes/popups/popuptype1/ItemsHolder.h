#pragma once
#include <cstdint>
#include <memory>

#include "ui/ScrollContainer.h"

// A horizontally scrolling area that places tiles in two rows, 10 design pixels apart. With
// numItems of 10 or fewer the first five tiles form the top row and the rest the second row;
// with more, tiles alternate top, bottom, moving one column right after each bottom tile.
class ItemsHolder : public zem::ScrollContainer {
public:
    using Ptr = std::shared_ptr<ItemsHolder>;
    ItemsHolder(float width, float height);

    void addTile(const std::shared_ptr<zem::DisplayObject>& tile);
    // Empties it and restarts the pattern.
    void removeItems();
    int32_t numItems = 9999;
    // Column and row (0 top, 1 bottom) of tile n under the current numItems.
    std::pair<int32_t, int32_t> cell(int32_t n) const;

private:
    int32_t count_ = 0;
};
