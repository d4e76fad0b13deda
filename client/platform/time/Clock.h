#pragma once
#include <cstdint>

namespace zem {

// Milliseconds. The real clock reads the steady clock; tests use ManualClock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t nowMs() const = 0;
};

// Milliseconds of std::chrono::steady_clock since the clock was made.
class SteadyClock final : public Clock {
public:
    SteadyClock();
    int64_t nowMs() const override;

private:
    int64_t origin_;
};

// Milliseconds since the epoch of the system clock: stamps that must differ between runs (request
// ids), never for measuring time, since the system clock may jump.
class WallClock final : public Clock {
public:
    int64_t nowMs() const override;
};

// A clock that moves only when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t startMs = 0) : now_(startMs) {}
    int64_t nowMs() const override { return now_; }
    void advance(int64_t ms) { now_ += ms; }
    void set(int64_t ms) { now_ = ms; }

private:
    int64_t now_;
};

}  // namespace zem
