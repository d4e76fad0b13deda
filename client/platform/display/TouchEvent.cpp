/*
 * Picks touches out of an event by target, phase and id; the pointers returned lead into the
 * event's own list and must not outlive it.
 */
#include "display/TouchEvent.h"

#include "display/DisplayObject.h"

namespace zem {

const Touch* TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase, int id) const {
    for (const auto& t : touches_) {
        // A null target, an unset phase or a negative id leaves that filter out.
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
