#pragma once

namespace zem {

// Event types dispatched by the UI kit's controls (on the control itself, not bubbling).
struct UiEvents {
    static constexpr const char* TRIGGERED = "triggered";  // a button tapped
    static constexpr const char* CHANGE = "change";        // value, selection or text changed
    static constexpr const char* ENTER = "enter";          // Enter in a text input
    static constexpr const char* SCROLL = "scroll";        // a scroll container moved
    // MouseWheelEvent, or any bubbling Event of this type carrying a Point (dx, dy) of wheel steps.
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";
};

}  // namespace zem
