/*
 * Reads the standard steady and system clocks in whole milliseconds; the steady one subtracts its
 * own start, so a new SteadyClock begins near 0.
 */
#include "time/Clock.h"

#include <chrono>

namespace zem {

static int64_t steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

SteadyClock::SteadyClock() : origin_(steadyMs()) {}

int64_t SteadyClock::nowMs() const { return steadyMs() - origin_; }

int64_t WallClock::nowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace zem
