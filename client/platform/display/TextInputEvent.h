#pragma once
#include <string>

#include "display/DisplayEvents.h"
#include "events/Event.h"

namespace zem {

// Text typed or composed (IME) for the focused element. For TEXT_EDITING, text is the
// composition in progress and start/length the selected part of it.
class TextInputEvent : public Event {
public:
    TextInputEvent(const std::string& type, std::string text, int start = 0, int length = 0)
        : Event(type, true), text_(std::move(text)), start_(start), length_(length) {}
    static const TextInputEvent* from(const Event& e) { return dynamic_cast<const TextInputEvent*>(&e); }

    const std::string& text() const { return text_; }
    int start() const { return start_; }
    int length() const { return length_; }

private:
    std::string text_;
    int start_, length_;
};

}  // namespace zem
