/*
 * Turns raw pointer, key and text input into events on the display tree. Pressed touches live in
 * active_ from began to ended and keep the target found at the start, while hovering is tracked
 * apart in hover_ and picks its target anew each time. Keys and text go to the focused element if
 * it is on this stage, otherwise to the stage. Listeners may call back into the stage, so state is
 * updated before events go out, and targets are held by shared pointers meanwhile.
 */
#include "display/Stage.h"

#include <cmath>

#include "display/DisplayEvents.h"
#include "display/TouchEvent.h"

namespace zem {

namespace {
constexpr double kMultiTapTime = 0.3;    // seconds between taps that count as one multi-tap
constexpr float kMultiTapDistance = 25;  // pixels
constexpr float kOffStage = -1.0e6f;     // where cancelled touches end: over nothing
}  // namespace

Stage::Stage(float width, float height) : width_(width), height_(height) {}

void Stage::setSize(float width, float height) {
    // An unchanged size sends no event. Otherwise the members are set first, so listeners already
    // read the new size.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    ResizeEvent e(width, height);
    dispatchEvent(e);
}

// Children are asked first. The stage itself catches other points inside its size, with the right
// and bottom edges excluded: at width 800, x = 799.5 hits and x = 800 does not.
DisplayObject* Stage::hitTest(Point local) {
    if (DisplayObject* hit = Container::hitTest(local)) return hit;
    if (local.x >= 0 && local.y >= 0 && local.x < width_ && local.y < height_) return this;
    return nullptr;
}

std::shared_ptr<DisplayObject> Stage::touchTarget(float x, float y) {
    DisplayObject* hit = hitTest({x, y});
    return hit ? hit->weak_from_this().lock() : nullptr;  // objects not held by shared_ptr cannot be targets
}

// Lists the changed touch first and the other pressed ones as Stationary, altering copies only.
// With fingers 1, 2 and 3 down and 2 moving, the result is 2 Moved, 1 Stationary, 3 Stationary.
std::vector<Touch> Stage::touchesWith(const Touch& changed) const {
    std::vector<Touch> touches{changed};
    for (const auto& [id, t] : active_) {
        if (id == changed.id) continue;
        Touch still = t;
        still.phase = TouchPhase::Stationary;
        touches.push_back(still);
    }
    return touches;
}

void Stage::dispatchTouches(const std::shared_ptr<DisplayObject>& target, const Touch& changed) {
    // The target may have been destroyed since the touch began; the event is then dropped.
    if (!target) return;
    TouchEvent e(touchesWith(changed), shift_, ctrl_);
    target->dispatchEvent(e);
}

void Stage::touchBegan(int id, float x, float y, double timeSeconds) {
    Touch t;
    t.id = id;
    t.phase = TouchPhase::Began;
    t.globalX = t.previousGlobalX = t.startGlobalX = x;
    t.globalY = t.previousGlobalY = t.startGlobalY = y;
    t.timestamp = timeSeconds;
    bool near = std::hypot(x - lastTapX_, y - lastTapY_) < kMultiTapDistance;
    // Each tap is compared with the one before it, not with the first. Taps in one place at 0.0,
    // 0.2 and 0.4 s count 1, 2, 3, and one at 0.8 s starts again at 1. A negative lastTapTime_
    // means no tap yet.
    tapCount_ = (lastTapTime_ >= 0 && timeSeconds - lastTapTime_ < kMultiTapTime && near) ? tapCount_ + 1 : 1;
    lastTapTime_ = timeSeconds;
    lastTapX_ = x;
    lastTapY_ = y;
    t.tapCount = tapCount_;
    auto target = touchTarget(x, y);
    t.target = target;
    // Stored before dispatching, so touching() is already true for listeners.
    active_[id] = t;
    dispatchTouches(target, t);
}

void Stage::touchMoved(int id, float x, float y, double timeSeconds) {
    auto it = active_.find(id);
    // Moves of an id that never began, or has already ended, are ignored.
    if (it == active_.end()) return;
    Touch& t = it->second;
    t.previousGlobalX = t.globalX;
    t.previousGlobalY = t.globalY;
    t.globalX = x;
    t.globalY = y;
    t.timestamp = timeSeconds;
    t.phase = TouchPhase::Moved;
    // A listener may end this touch, which erases the map entry and leaves t dangling; the
    // dispatch therefore works on a copy.
    Touch copy = t;
    dispatchTouches(copy.target.lock(), copy);
}

void Stage::touchEnded(int id, float x, float y, double timeSeconds) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    Touch t = it->second;
    // Erased before dispatching, so listeners see the touch as gone and cancelTouches() called
    // from one cannot end it twice.
    active_.erase(it);
    t.previousGlobalX = t.globalX;
    t.previousGlobalY = t.globalY;
    t.globalX = x;
    t.globalY = y;
    t.timestamp = timeSeconds;
    t.phase = TouchPhase::Ended;
    dispatchTouches(t.target.lock(), t);
}

void Stage::cancelTouches(double timeSeconds) {
    // The ids are collected first because touchEnded() erases from active_. An id that a listener
    // has ended meanwhile is skipped there.
    std::vector<int> ids;
    for (auto& [id, t] : active_) ids.push_back(id);
    for (int id : ids) touchEnded(id, kOffStage, kOffStage, timeSeconds);
}

void Stage::hover(float x, float y, double timeSeconds) {
    Touch t;
    t.id = 0;
    t.phase = TouchPhase::Hover;
    // The first hover has no earlier position and uses its own, which makes its movement zero.
    t.previousGlobalX = hovering_ ? hover_.globalX : x;
    t.previousGlobalY = hovering_ ? hover_.globalY : y;
    t.globalX = t.startGlobalX = x;
    t.globalY = t.startGlobalY = y;
    t.timestamp = timeSeconds;
    auto target = touchTarget(x, y);
    t.target = target;
    updateHover(target, t);
}

void Stage::pointerLeft(double timeSeconds) {
    // Without a hovered element there is nobody to tell.
    if (!hovering_) return;
    Touch t = hover_;
    t.target.reset();
    t.timestamp = timeSeconds;
    updateHover(nullptr, t);
    hovering_ = false;
}

void Stage::updateHover(const std::shared_ptr<DisplayObject>& target, Touch t) {
    // Has to be read before hover_ is overwritten.
    auto previous = hovering_ ? hover_.target.lock() : nullptr;
    hover_ = t;
    hovering_ = target != nullptr;
    Cursor c = Cursor::Arrow;
    // Walks up from the target, so a hand cursor asked for by a parent also applies over its
    // children.
    for (DisplayObject* o = target.get(); o; o = o->parent()) {
        if (o->useHandCursor()) {
            c = Cursor::Hand;
            break;
        }
    }
    cursor_ = c;
    // The element left behind hears the hover too (its getTouch() finds nothing then), and so
    // do its ancestors up to the one it shares with the new target: that one and those above
    // hear it once, as the new target's event bubbles.
    if (previous && previous != target) {
        // Collected in full before any dispatch, since listeners may rearrange the tree. Moving
        // from A to its sibling B collects A alone; with no new target nothing is shared, and the
        // chain up to the root is collected.
        std::vector<std::shared_ptr<DisplayObject>> left;
        for (DisplayObject* o = previous.get(); o; o = o->parent()) {
            bool shared = false;
            for (DisplayObject* n = target.get(); n && !shared; n = n->parent()) shared = n == o;
            if (shared) break;
            if (auto held = o->weak_from_this().lock()) left.push_back(std::move(held));
        }
        for (auto& o : left) {
            TouchEvent e(touchesWith(t), shift_, ctrl_, false);
            o->dispatchEvent(e);
        }
    }
    dispatchTouches(target, t);
}

void Stage::setFocus(const std::shared_ptr<DisplayObject>& obj) {
    auto old = focus_.lock();
    if (old == obj) return;
    // Set before the events, so listeners of both see the new focus. The pointer is weak: focus
    // does not keep an element alive, and a null obj clears it.
    focus_ = obj;
    if (old) old->dispatch(DisplayEvents::FOCUS_OUT);
    if (obj) obj->dispatch(DisplayEvents::FOCUS_IN);
}

bool Stage::textInputWanted() const {
    auto f = focus_.lock();
    // An element keeps the focus when it is taken off the stage, so being on this stage is tested
    // as well.
    return f && f->acceptsTextInput() && f->stage() == this && !f->disposed();
}

void Stage::keyEvent(const std::string& type, Key key, int32_t code, bool shift, bool ctrl, bool alt, bool rep) {
    KeyboardEvent e(type, key, code, shift, ctrl, alt, rep);
    auto f = focus_.lock();
    // With the focus empty, destroyed or off this stage, the stage receives the event itself, so
    // its own key listeners still hear it.
    if (f && f->stage() == this) f->dispatchEvent(e);
    else dispatchEvent(e);
}

void Stage::keyDown(Key key, int32_t keyCode, bool shift, bool ctrl, bool alt, bool repeat) {
    keyEvent(DisplayEvents::KEY_DOWN, key, keyCode, shift, ctrl, alt, repeat);
}

void Stage::keyUp(Key key, int32_t keyCode, bool shift, bool ctrl, bool alt) {
    keyEvent(DisplayEvents::KEY_UP, key, keyCode, shift, ctrl, alt, false);
}

// Routed like keyEvent(): to the focused element on this stage, else to the stage.
void Stage::textInput(const std::string& text) {
    TextInputEvent e(DisplayEvents::TEXT_INPUT, text);
    auto f = focus_.lock();
    if (f && f->stage() == this) f->dispatchEvent(e);
    else dispatchEvent(e);
}

// Takes the same route as textInput(), passing start and length on unchanged.
void Stage::textEditing(const std::string& text, int start, int length) {
    TextInputEvent e(DisplayEvents::TEXT_EDITING, text, start, length);
    auto f = focus_.lock();
    if (f && f->stage() == this) f->dispatchEvent(e);
    else dispatchEvent(e);
}

}  // namespace zem
