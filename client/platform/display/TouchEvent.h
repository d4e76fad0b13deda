#pragma once
#include <optional>
#include <vector>

#include "display/DisplayEvents.h"
#include "display/Touch.h"
#include "events/Event.h"

namespace zem {

// Dispatched (bubbling) on the target of the touches that changed. A listener on an ancestor
// asks for its own touch with getTouch(this); a hover event on an element the pointer has just
// left carries no touch for it.
class TouchEvent : public Event {
public:
    explicit TouchEvent(std::vector<Touch> touches, bool shift = false, bool ctrl = false, bool bubbles = true)
        : Event(DisplayEvents::TOUCH, bubbles), touches_(std::move(touches)), shift_(shift), ctrl_(ctrl) {}

    // The event as a TouchEvent, or nullptr for any other event.
    static const TouchEvent* from(const Event& e) { return dynamic_cast<const TouchEvent*>(&e); }

    const std::vector<Touch>& touches() const { return touches_; }
    // The first touch on target or its descendants, optionally in one phase / with one id.
    const Touch* getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt,
                          int id = -1) const;
    std::vector<const Touch*> getTouches(const DisplayObject* target,
                                         std::optional<TouchPhase> phase = std::nullopt) const;
    bool interactsWith(const DisplayObject* target) const { return getTouch(target) != nullptr; }
    bool shiftKey() const { return shift_; }
    bool ctrlKey() const { return ctrl_; }

private:
    std::vector<Touch> touches_;
    bool shift_, ctrl_;
};

}  // namespace zem
