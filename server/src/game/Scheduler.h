#pragma once
#include <cstdint>
#include <functional>

namespace zem::server {

using TimerId = uint64_t;

// Time and delayed calls for the game. The server runs it on its io_context; tests and the
// simulation use ManualScheduler, which moves only when told.
class Scheduler {
public:
    virtual ~Scheduler() = default;
    virtual int64_t nowMs() const = 0;
    // Seconds since the Unix epoch, for stored dates and session expiry.
    virtual int64_t wallSeconds() const = 0;
    virtual TimerId schedule(int64_t delayMs, std::function<void()> fn) = 0;
    // Cancelling a timer that has run or is unknown does nothing.
    virtual void cancel(TimerId id) = 0;
};

}  // namespace zem::server
