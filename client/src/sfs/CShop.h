#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "sfs/records/CItem.h"

// The shop catalogue: items grouped by category, plus every item in the order added.
class CShop {
public:
    using ItemList = std::vector<std::shared_ptr<const CItem>>;

    // Category ids in ascending order.
    std::vector<int32_t> categories;

    // Creates an empty list for the id, keeping categories sorted; an id already present is left alone.
    void addCategory(int32_t id);
    bool hasCategory(int32_t id) const;
    // The id's items, or nullptr.
    const ItemList* getCategory(int32_t id) const;
    // Appends to the category's list (created when missing) and to the list of all items.
    void addItem(int32_t categoryId, CItem item);
    // The first item with that id, or nullptr.
    const CItem* getGarbageItem(int32_t itemId) const;
    const ItemList& allItems() const { return all_; }

private:
    std::map<int32_t, ItemList> byCategory_;
    ItemList all_;
};
