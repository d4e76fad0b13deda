#pragma once
#include "game/Scheduler.h"

#include <map>
#include <utility>

namespace zem::server {

// A scheduler on a manual clock: timers run only inside advance() and runNext().
class ManualScheduler final : public Scheduler {
public:
    explicit ManualScheduler(int64_t startMs = 0, int64_t wallStart = 1'700'000'000)
        : now_(startMs), wall0_(wallStart) {}

    int64_t nowMs() const override { return now_; }
    int64_t wallSeconds() const override { return wall0_ + now_ / 1000; }
    TimerId schedule(int64_t delayMs, std::function<void()> fn) override;
    void cancel(TimerId id) override;

    // Moves the clock forward by ms, running every timer that falls due, in order.
    void advance(int64_t ms);
    // Jumps to the earliest timer and runs it; false when none is pending.
    bool runNext();
    // Moves the wall clock (dates, days) forward without running any timer.
    void skipWallClock(int64_t seconds) { wall0_ += seconds; }
    size_t pending() const { return timers_.size(); }

private:
    int64_t now_;
    int64_t wall0_;
    TimerId nextId_ = 1;
    // Ordered by due time, then by creation order.
    std::map<std::pair<int64_t, TimerId>, std::function<void()>> timers_;
    std::map<TimerId, int64_t> due_;
};

}  // namespace zem::server
