/*
 * Carries the new stage size to RESIZE listeners, which get it back from the base Event through
 * from(), null for any other event class.
 */
#pragma once

#include "display/DisplayEvents.h"
#include "events/Event.h"

namespace zem {

// The stage got a new size (pixels).
class ResizeEvent : public Event {
public:
    ResizeEvent(float w, float h) : Event(DisplayEvents::RESIZE), width_(w), height_(h) {}
    static const ResizeEvent* from(const Event& e) { return dynamic_cast<const ResizeEvent*>(&e); }
    float width() const { return width_; }
    float height() const { return height_; }

private:
    float width_, height_;
};

}  // namespace zem
