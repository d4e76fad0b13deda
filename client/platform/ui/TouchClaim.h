#pragma once
#include "display/Touch.h"

namespace zem {

// A touch that a scroll container has turned into a drag. Whatever the touch began on must
// not treat its end as a tap: buttons and the scenes' click rule ask isClaimed() first.
class TouchClaim {
public:
    static void claim(const Touch& t);
    static bool isClaimed(const Touch& t);
    // Forgets an earlier claim of this touch id (a new touch with it has begun).
    static void release(int touchId);
    // Forgets every claim (tests).
    static void reset();
};

}  // namespace zem
