/*
 * Stores each item as one shared immutable object held by both its category's list and the flat
 * list, so both views see the same item.
 */
#include "sfs/CShop.h"

#include <algorithm>

void CShop::addCategory(int32_t id) {
    if (hasCategory(id)) return;
    byCategory_.emplace(id, ItemList{});
    // The guard above keeps ids from repeating; inserting 5 into {2, 9} gives {2, 5, 9}.
    categories.insert(std::upper_bound(categories.begin(), categories.end(), id), id);
}

bool CShop::hasCategory(int32_t id) const { return byCategory_.count(id) != 0; }

const CShop::ItemList* CShop::getCategory(int32_t id) const {
    auto it = byCategory_.find(id);
    return it == byCategory_.end() ? nullptr : &it->second;
}

void CShop::addItem(int32_t categoryId, CItem item) {
    addCategory(categoryId);
    auto shared = std::make_shared<const CItem>(std::move(item));
    byCategory_[categoryId].push_back(shared);
    all_.push_back(std::move(shared));
}

const CItem* CShop::getGarbageItem(int32_t itemId) const {
    for (const auto& it : all_)
        if (it->id == itemId) return it.get();
    return nullptr;
}
