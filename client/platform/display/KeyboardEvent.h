#pragma once
#include <cstdint>
#include <string>

#include "display/DisplayEvents.h"
#include "events/Event.h"

namespace zem {

// Keys the runtime names; others arrive as Key::Other with their keycode.
enum class Key { Other, Enter, Backspace, Delete, Tab, Escape, Left, Right, Up, Down, Home, End, Back,
                 A, C, V, X, F11, F12 };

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

// The per-frame update, with the seconds since the previous frame.
class EnterFrameEvent : public Event {
public:
    explicit EnterFrameEvent(double passedTime) : Event(DisplayEvents::ENTER_FRAME), passedTime_(passedTime) {}
    static const EnterFrameEvent* from(const Event& e) { return dynamic_cast<const EnterFrameEvent*>(&e); }
    double passedTime() const { return passedTime_; }

private:
    double passedTime_;
};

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
