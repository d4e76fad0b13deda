/*
 * Turns property names into getter and setter pairs on display objects and wraps an object as a
 * tween target. The target's resolve goes through property(), and its alive is there to be asked
 * before later writes. No owning reference is kept, so a tween does not prolong the object's life.
 */
#include "q/tween/QDisplayTarget.h"

#include "display/DisplayObject.h"

namespace {
using zem::DisplayObject;

template <class Get, class Set>
QTweenProperty make(DisplayObject* o, Get get, Set set) {
    // Both accessors capture the plain pointer and keep nothing alive; values are narrowed from
    // double to float on writing.
    return QTweenProperty{[o, get] { return double((o->*get)()); }, [o, set](double v) { (o->*set)(float(v)); }};
}
}  // namespace

std::optional<QTweenProperty> QDisplayTarget::property(DisplayObject* o, const std::string& name) {
    if (!o) return std::nullopt;
    if (auto* own = dynamic_cast<QTweenable*>(o)) {
        // A name the object does not offer itself falls through to the common ones below; one that
        // it does offer hides them.
        if (auto p = own->tweenProperty(name)) return p;
    }
    if (name == "x") return make(o, &DisplayObject::x, &DisplayObject::setX);
    if (name == "y") return make(o, &DisplayObject::y, &DisplayObject::setY);
    if (name == "alpha") return make(o, &DisplayObject::alpha, &DisplayObject::setAlpha);
    if (name == "scaleX") return make(o, &DisplayObject::scaleX, &DisplayObject::setScaleX);
    if (name == "scaleY") return make(o, &DisplayObject::scaleY, &DisplayObject::setScaleY);
    if (name == "rotation") return make(o, &DisplayObject::rotation, &DisplayObject::setRotation);
    if (name == "width") return make(o, &DisplayObject::width, &DisplayObject::setWidth);
    if (name == "height") return make(o, &DisplayObject::height, &DisplayObject::setHeight);
    if (name == "pivotX") return make(o, &DisplayObject::pivotX, &DisplayObject::setPivotX);
    if (name == "pivotY") return make(o, &DisplayObject::pivotY, &DisplayObject::setPivotY);
    return std::nullopt;
}

QTweenTarget QDisplayTarget::of(const std::shared_ptr<DisplayObject>& obj) {
    QTweenTarget t;
    t.key = obj.get();
    std::weak_ptr<DisplayObject> weak = obj;
    DisplayObject* raw = obj.get();
    // expired() is tested first, so raw is read only while the object exists; a null obj counts as
    // not alive.
    t.alive = [weak, raw] { return !weak.expired() && !raw->disposed(); };
    t.resolve = [weak](const std::string& name) -> std::optional<QTweenProperty> {
        // The lock holds the object during the lookup only; the accessors returned do not hold it.
        auto o = weak.lock();
        if (!o || o->disposed()) return std::nullopt;
        return property(o.get(), name);
    };
    return t;
}
