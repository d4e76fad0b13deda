/*
 * Holds the process-wide service pointers; http, timers and pictures start null and reset nulls
 * them again, while the clock falls back to systemClock.
 */
#include "q/QServices.h"

#include "time/Clock.h"

namespace {
const zem::WallClock systemClock;
}  // namespace

zem::HttpClient* QServices::http = nullptr;
zem::TimerService* QServices::timers = nullptr;
zem::PictureLoader* QServices::pictures = nullptr;
const zem::Clock* QServices::wallClock = &systemClock;

int64_t QServices::wallClockMs() { return wallClock->nowMs(); }

void QServices::reset() {
    http = nullptr;
    timers = nullptr;
    pictures = nullptr;
    wallClock = &systemClock;
}
