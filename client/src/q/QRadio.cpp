/*
 * Makes a group of display objects behave as one choice. A touch that begins and ends on the same
 * item reaches onClick, which enables the group's QButtons, disables the chosen one, records it in
 * selected and then calls action.
 */
#include "q/QRadio.h"

#include <algorithm>

#include "display/DisplayEvents.h"
#include "display/TouchEvent.h"
#include "q/QButton.h"
#include "ui/TouchClaim.h"

QRadio::QRadio(std::function<void(const Item&)> a) : action(std::move(a)) {}

void QRadio::addItem(const Item& item) {
    if (!item) return;
    item->setTouchable(true);
    zem::DisplayObject* el = item.get();
    subscriptions_ += item->addEventListener(zem::DisplayEvents::TOUCH, [this, el](zem::Event& e) {
        const zem::TouchEvent* te = zem::TouchEvent::from(e);
        const zem::Touch* t = te ? te->getTouch(el) : nullptr;
        if (!t) return;
        if (t->phase == zem::TouchPhase::Began) {
            down_ = el->shared_from_this();
        } else if (t->phase == zem::TouchPhase::Ended) {
            auto down = down_.lock();
            down_.reset();
            if (down.get() != el || zem::TouchClaim::isClaimed(*t)) return;
            // down is a strong reference, so the item outlives an action that clears the group.
            if (el->hitTest(t->getLocation(el))) onClick(down);
        }
    });
    items.push_back(item);
}

int QRadio::indexOf(const zem::DisplayObject* item) const {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == item) return static_cast<int>(i);
    return -1;
}

void QRadio::onClick(const Item& target) {
    if (!target || indexOf(target.get()) < 0) return;
    deselectAll(target);
    selected = target;
    if (action) action(target);
}

void QRadio::deselectAll(const Item& item) {
    for (auto& i : items)
        if (auto* b = dynamic_cast<QButton*>(i.get())) b->setIsEnabled(true);
    if (!item) return;
    // The disabled button marks the choice; an item that is not a QButton is just recorded.
    if (auto* b = dynamic_cast<QButton*>(item.get())) b->setIsEnabled(false);
    selected = item;
}

void QRadio::clear() {
    // The listeners go along with the items, so a button kept elsewhere no longer reports to this
    // radio.
    subscriptions_.clear();
    items.clear();
    selected.reset();
}
