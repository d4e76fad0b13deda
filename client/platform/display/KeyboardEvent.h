#pragma once
#include <cstdint>
#include <string>

#include "display/DisplayEvents.h"
#include "events/Event.h"
// The other input and frame events, for code that includes this header for them.
#include "display/EnterFrameEvent.h"
#include "display/ResizeEvent.h"
#include "display/TextInputEvent.h"

namespace zem {

// Keys the runtime names; others arrive as Key::Other with their keycode.
enum class Key {
    Other,
    Enter,
    Backspace,
    Delete,
    Tab,
    Escape,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Back,
    A,
    C,
    V,
    X,
    F11,
    F12
};

// A key press or release, dispatched (bubbling) on the focused element, else on the stage.
class KeyboardEvent : public Event {
public:
    KeyboardEvent(const std::string& type, Key key, int32_t keyCode, bool shift, bool ctrl, bool alt,
                  bool repeat = false)
        : Event(type, true), key_(key), keyCode_(keyCode), shift_(shift), ctrl_(ctrl), alt_(alt), repeat_(repeat) {}
    static const KeyboardEvent* from(const Event& e) { return dynamic_cast<const KeyboardEvent*>(&e); }

    Key key() const { return key_; }
    // The platform's key code (an SDL keycode).
    int32_t keyCode() const { return keyCode_; }
    bool shiftKey() const { return shift_; }
    // Ctrl, or Cmd on a Mac keyboard.
    bool ctrlKey() const { return ctrl_; }
    bool altKey() const { return alt_; }
    bool repeat() const { return repeat_; }

private:
    Key key_;
    int32_t keyCode_;
    bool shift_, ctrl_, alt_, repeat_;
};

}  // namespace zem
