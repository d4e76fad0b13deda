#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "display/DisplayObject.h"
#include "events/EventDispatcher.h"

// One-of-many selection over display elements. A click on an item (a touch that ends over
// the item it began on) enables every button, disables the chosen one (it shows its disabled
// skin and cannot be chosen again until another is) and calls the action with it.
class QRadio {
public:
    using Item = std::shared_ptr<zem::DisplayObject>;

    explicit QRadio(std::function<void(const Item&)> action = nullptr);

    void addItem(const Item& item);
    void onClick(const Item& target);
    // Enables every button item; then disables the given one and selects it.
    void deselectAll(const Item& item = nullptr);
    // Forgets every item and its listener.
    void clear();
    // The position of item in items, or -1.
    int indexOf(const zem::DisplayObject* item) const;

    std::vector<Item> items;
    Item selected;
    std::function<void(const Item&)> action;

private:
    zem::SubscriptionBag subscriptions_;
    std::weak_ptr<zem::DisplayObject> down_;
};
