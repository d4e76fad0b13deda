/*
 * Holds the service pointers that loaders and timers share, null until the application sets them,
 * so users such as QTimer and QFileLoader check before use. Reset clears the pointers without
 * deleting anything and restores the system clock.
 */
#include "q/QServices.h"

#include <chrono>

zem::HttpClient* QServices::http = nullptr;
zem::TimerService* QServices::timers = nullptr;
zem::PictureLoader* QServices::pictures = nullptr;
std::function<int64_t()> QServices::wallClockMs;

namespace {
int64_t systemMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

void QServices::reset() {
    http = nullptr;
    timers = nullptr;
    pictures = nullptr;
    wallClockMs = systemMs;
}

namespace {
// Gives wallClockMs its default before main runs.
const bool kInit = (QServices::wallClockMs = systemMs, true);
}  // namespace
