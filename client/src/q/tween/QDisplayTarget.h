#pragma once
#include <memory>
#include <optional>
#include <string>

#include "q/tween/QTween.h"

namespace zem {
class DisplayObject;
}

// Named numeric properties of display objects, for tweens and for layout records: x, y,
// alpha, scaleX, scaleY, rotation, width, height, pivotX, pivotY. An object that is also a
// QTweenable offers its own names first (a clip's height, a bar's value).
class QDisplayTarget {
public:
    // A tween target for obj: identified by the object, alive until it is disposed.
    static QTweenTarget of(const std::shared_ptr<zem::DisplayObject>& obj);
    // The property of that name, or nothing. The accessors hold obj by plain pointer: use
    // them only while obj lives (tweens check the target before every write).
    static std::optional<QTweenProperty> property(zem::DisplayObject* obj, const std::string& name);
};
