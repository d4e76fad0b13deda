#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "display/Container.h"
#include "display/KeyboardEvent.h"
#include "display/Touch.h"

namespace zem {

// The root of the display tree and the application-wide event bus. It turns raw pointer input
// into touches (target fixed at began), routes keys and text to the focused element and keeps
// the cursor the window should show.
class Stage : public Container {
public:
    using Ptr = std::shared_ptr<Stage>;
    static Ptr create(float w, float h) { return std::make_shared<Stage>(w, h); }

    Stage(float width, float height);

    float stageWidth() const { return width_; }
    float stageHeight() const { return height_; }
    // Sets the size and dispatches RESIZE when it changed.
    void setSize(float width, float height);
    // Background colour (0xRRGGBB) the frame is cleared with.
    uint32_t color() const { return color_; }
    void setColor(uint32_t rgb) { color_ = rgb; }

    // Pointer input in stage coordinates. A touch id is a finger; the mouse is id 0.
    void touchBegan(int id, float x, float y, double timeSeconds);
    void touchMoved(int id, float x, float y, double timeSeconds);
    void touchEnded(int id, float x, float y, double timeSeconds);
    // The pointer moves with no button pressed.
    void hover(float x, float y, double timeSeconds);
    // The pointer left the window: the hovered element hears an event without its touch.
    void pointerLeft(double timeSeconds);
    // Ends every touch in progress without a target hit (window lost focus).
    void cancelTouches(double timeSeconds);
    bool touching() const { return !active_.empty(); }
    void setModifiers(bool shift, bool ctrl) {
        shift_ = shift;
        ctrl_ = ctrl;
    }

    // Keyboard and text input go to the focused element (bubbling to the stage).
    void setFocus(const std::shared_ptr<DisplayObject>& obj);
    std::shared_ptr<DisplayObject> focus() const { return focus_.lock(); }
    // Whether the focused element wants text input (the window then starts IME input).
    bool textInputWanted() const;
    void keyDown(Key key, int32_t keyCode, bool shift, bool ctrl, bool alt, bool repeat = false);
    void keyUp(Key key, int32_t keyCode, bool shift, bool ctrl, bool alt);
    void textInput(const std::string& text);
    void textEditing(const std::string& text, int start, int length);

    // The cursor: the hand over an element that asks for it, else what was set last.
    Cursor cursor() const { return cursor_; }
    void setCursor(Cursor c) { cursor_ = c; }

    // Stage, as its own stage; hit testing outside its size finds the stage itself.
    DisplayObject* hitTest(Point local) override;

private:
    std::vector<Touch> touchesWith(const Touch& changed) const;
    void dispatchTouches(const std::shared_ptr<DisplayObject>& target, const Touch& changed);
    std::shared_ptr<DisplayObject> touchTarget(float x, float y);
    void updateHover(const std::shared_ptr<DisplayObject>& target, Touch t);
    void keyEvent(const std::string& type, Key key, int32_t code, bool shift, bool ctrl, bool alt, bool rep);

    float width_, height_;
    uint32_t color_ = 0x000000;
    std::map<int, Touch> active_;
    Touch hover_;
    bool hovering_ = false;
    bool shift_ = false, ctrl_ = false;
    std::weak_ptr<DisplayObject> focus_;
    Cursor cursor_ = Cursor::Arrow;
    double lastTapTime_ = -1;
    float lastTapX_ = 0, lastTapY_ = 0;
    int tapCount_ = 0;
};

}  // namespace zem
