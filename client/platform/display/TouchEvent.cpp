#include "display/TouchEvent.h"

#include "display/Container.h"

namespace zem {

Point Touch::getLocation(const DisplayObject* obj) const {
    return obj ? obj->globalToLocal({globalX, globalY}) : Point{globalX, globalY};
}

Point Touch::getPreviousLocation(const DisplayObject* obj) const {
    return obj ? obj->globalToLocal({previousGlobalX, previousGlobalY}) : Point{previousGlobalX, previousGlobalY};
}

bool Touch::isTouching(const DisplayObject* obj) const {
    auto t = target.lock();
    for (const DisplayObject* o = t.get(); o; o = o->parent())
        if (o == obj) return true;
    return false;
}

const Touch* TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase, int id) const {
    for (const auto& t : touches_) {
        if (target && !t.isTouching(target)) continue;
        if (phase && t.phase != *phase) continue;
        if (id >= 0 && t.id != id) continue;
        return &t;
    }
    return nullptr;
}

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* target, std::optional<TouchPhase> phase) const {
    std::vector<const Touch*> out;
    for (const auto& t : touches_) {
        if (target && !t.isTouching(target)) continue;
        if (phase && t.phase != *phase) continue;
        out.push_back(&t);
    }
    return out;
}

}  // namespace zem
