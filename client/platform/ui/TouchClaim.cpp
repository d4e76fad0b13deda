#include "ui/TouchClaim.h"

#include <vector>

namespace zem {

namespace {
// A touch is known by its id and where it began; a new touch with the same id is another.
struct Claimed {
    int id;
    float x, y;
};
std::vector<Claimed>& claims() {
    static std::vector<Claimed> c;
    return c;
}
}  // namespace

void TouchClaim::claim(const Touch& t) {
    auto& c = claims();
    std::erase_if(c, [&](const Claimed& k) { return k.id == t.id; });
    c.push_back({t.id, t.startGlobalX, t.startGlobalY});
}

bool TouchClaim::isClaimed(const Touch& t) {
    for (const auto& k : claims())
        if (k.id == t.id && k.x == t.startGlobalX && k.y == t.startGlobalY) return true;
    return false;
}

void TouchClaim::release(int touchId) {
    std::erase_if(claims(), [&](const Claimed& k) { return k.id == touchId; });
}

void TouchClaim::reset() { claims().clear(); }

}  // namespace zem
