#pragma once
#include <cstdint>

namespace zem {
class Clock;
class HttpClient;
class PictureLoader;
class TimerService;
}  // namespace zem

// The platform services the framework's loaders and timers run on. The application sets them
// once at start; tests point them at fakes (a fake HTTP transport, a manual clock).
struct QServices {
    static zem::HttpClient* http;
    static zem::TimerService* timers;
    // Run-time pictures (items, achievements, banners, avatars).
    static zem::PictureLoader* pictures;
    // Wall-clock milliseconds since the epoch (request ids); the system clock unless replaced.
    static const zem::Clock* wallClock;
    static int64_t wallClockMs();

    static void reset();
};
