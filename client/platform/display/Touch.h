#pragma once
#include <memory>

#include "display/Geometry.h"

namespace zem {

class DisplayObject;

enum class TouchPhase { Hover, Began, Moved, Stationary, Ended };

enum class Cursor { Arrow, Hand, IBeam };

// One finger or the mouse. The target is fixed when the touch begins and kept until it ends;
// a hover touch targets whatever is under the pointer.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Hover;
    float globalX = 0, globalY = 0;
    float previousGlobalX = 0, previousGlobalY = 0;
    // Where the touch began (stage coordinates).
    float startGlobalX = 0, startGlobalY = 0;
    int tapCount = 0;
    double timestamp = 0;  // seconds
    std::weak_ptr<DisplayObject> target;

    std::shared_ptr<DisplayObject> targetObject() const { return target.lock(); }
    // The position in the space of obj (nullptr: stage coordinates).
    Point getLocation(const DisplayObject* obj) const;
    Point getPreviousLocation(const DisplayObject* obj) const;
    // Whether the touch's target is obj or one of its descendants.
    bool isTouching(const DisplayObject* obj) const;
};

}  // namespace zem
