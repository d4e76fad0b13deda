#pragma once
#include "events/Event.h"
#include "ui/UiEvents.h"

namespace zem {

// The mouse wheel turned over an element (bubbles). dy > 0 means the wheel was turned away
// from the user (content should move down, i.e. scroll towards the top).
class MouseWheelEvent : public Event {
public:
    MouseWheelEvent(float dx, float dy) : Event(UiEvents::MOUSE_WHEEL, true), dx_(dx), dy_(dy) {}
    static const MouseWheelEvent* from(const Event& e) { return dynamic_cast<const MouseWheelEvent*>(&e); }
    float dx() const { return dx_; }
    float dy() const { return dy_; }

private:
    float dx_, dy_;
};

}  // namespace zem
