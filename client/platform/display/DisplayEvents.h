#pragma once

namespace zem {

// Event types dispatched by the display runtime.
struct DisplayEvents {
    static constexpr const char* ADDED = "added";                  // on a child, bubbles
    static constexpr const char* REMOVED = "removed";              // on a child, bubbles
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";  // on each object of a subtree
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";  // EnterFrameEvent, to every listener in the tree
    static constexpr const char* RESIZE = "resize";           // ResizeEvent on the stage
    static constexpr const char* TOUCH = "touch";             // TouchEvent, bubbles
    static constexpr const char* KEY_DOWN = "keyDown";        // KeyboardEvent, bubbles
    static constexpr const char* KEY_UP = "keyUp";
    static constexpr const char* TEXT_INPUT = "textInput";      // TextInputEvent, bubbles
    static constexpr const char* TEXT_EDITING = "textEditing";  // TextInputEvent (IME)
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";
    static constexpr const char* ACTIVATE = "activate";      // window got focus back
    static constexpr const char* DEACTIVATE = "deactivate";  // window hidden or unfocused
    static constexpr const char* QUIT = "quit";              // the application closes
};

}  // namespace zem
