/*
 * Tells where a touch is in an object's own space and whether it hit that object or something
 * inside it.
 */
#include "display/Touch.h"

#include "display/Container.h"

namespace zem {

Point Touch::getLocation(const DisplayObject* obj) const {
    return obj ? obj->globalToLocal({globalX, globalY}) : Point{globalX, globalY};
}

Point Touch::getPreviousLocation(const DisplayObject* obj) const {
    return obj ? obj->globalToLocal({previousGlobalX, previousGlobalY}) : Point{previousGlobalX, previousGlobalY};
}

bool Touch::isTouching(const DisplayObject* obj) const {
    // The lock holds the target during the walk up its parents; a target already freed gives
    // false.
    auto t = target.lock();
    for (const DisplayObject* o = t.get(); o; o = o->parent())
        if (o == obj) return true;
    return false;
}

}  // namespace zem
