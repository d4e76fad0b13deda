#pragma once

#include "display/DisplayEvents.h"
#include "events/Event.h"

namespace zem {

// The per-frame update, with the seconds since the previous frame.
class EnterFrameEvent : public Event {
public:
    explicit EnterFrameEvent(double passedTime) : Event(DisplayEvents::ENTER_FRAME), passedTime_(passedTime) {}
    static const EnterFrameEvent* from(const Event& e) { return dynamic_cast<const EnterFrameEvent*>(&e); }
    double passedTime() const { return passedTime_; }

private:
    double passedTime_;
};

}  // namespace zem
