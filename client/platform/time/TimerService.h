#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "time/Clock.h"

namespace zem {

namespace detail {
struct TimerEntry;
}

// Move-only handle to a scheduled call; cancels it when destroyed unless released.
class TimerHandle {
public:
    TimerHandle() = default;
    TimerHandle(TimerHandle&& other) noexcept = default;
    TimerHandle& operator=(TimerHandle&& other) noexcept;
    TimerHandle(const TimerHandle&) = delete;
    TimerHandle& operator=(const TimerHandle&) = delete;
    ~TimerHandle() { cancel(); }

    void cancel();
    // Still scheduled (not fired if one-shot, not cancelled).
    bool active() const;
    // Lets the call run on its own; the handle forgets it.
    void release() { entry_.reset(); }

private:
    friend class TimerService;
    explicit TimerHandle(std::weak_ptr<detail::TimerEntry> e) : entry_(std::move(e)) {}
    std::weak_ptr<detail::TimerEntry> entry_;
};

// Real-time timers and delayed calls, fired from the main loop by update().
// Calls fire in order of due time (ties in order of scheduling). While a call runs, now() is
// its due time, so calls scheduled from a callback are timed from when it was due, not from
// when the loop noticed: a manual clock advanced by 3 s fires a 1 s chain at 1, 2 and 3 s.
class TimerService {
public:
    explicit TimerService(const Clock& clock);
    ~TimerService();
    TimerService(const TimerService&) = delete;
    TimerService& operator=(const TimerService&) = delete;

    // Runs fn once after delayMs.
    [[nodiscard]] TimerHandle callLater(int64_t delayMs, std::function<void()> fn, int group = 0);
    // Runs fn once after delayMs if owner is still alive then; nothing to keep.
    void callLater(std::weak_ptr<const void> owner, int64_t delayMs, std::function<void()> fn, int group = 0);
    // Runs fn every intervalMs (at least 1 ms) until cancelled.
    [[nodiscard]] TimerHandle every(int64_t intervalMs, std::function<void()> fn, int group = 0);

    // Cancels every pending call scheduled with this group.
    void cancelGroup(int group);
    // Cancels everything.
    void clear();

    // Fires every call due up to the clock's present time.
    void update();
    // The time calls are scheduled from: the due time of the call running, else the clock's.
    int64_t now() const;
    // Calls still scheduled.
    size_t pending() const;
    // When the earliest scheduled call is due (clock milliseconds); INT64_MAX when none is.
    int64_t nextDueMs() const;
    const Clock& clock() const { return clock_; }

private:
    std::shared_ptr<detail::TimerEntry> schedule(int64_t delayMs, int64_t intervalMs, std::function<void()> fn,
                                                 int group);
    void push(const std::shared_ptr<detail::TimerEntry>& e);

    const Clock& clock_;
    std::vector<std::shared_ptr<detail::TimerEntry>> heap_;
    uint64_t nextSeq_ = 0;
    bool firing_ = false;
    int64_t firingNow_ = 0;
};

// A timer in the familiar shape: a delay, a repeat count (0 = forever), a current count,
// start/stop/reset, a tick callback and a completion callback after the last repeat.
// Destroying it stops it.
class Timer {
public:
    Timer(TimerService& service, int64_t delayMs, int repeatCount = 0);

    void start();
    void stop();
    // Stops and sets the current count back to zero.
    void reset();
    bool running() const { return handle_.active(); }
    int currentCount() const { return currentCount_; }
    int repeatCount() const { return repeatCount_; }
    void setRepeatCount(int n) { repeatCount_ = n; }
    int64_t delay() const { return delayMs_; }
    // Takes effect at the next start().
    void setDelay(int64_t ms) { delayMs_ = ms; }

    std::function<void()> onTimer;
    std::function<void()> onComplete;

private:
    void tick();

    TimerService& service_;
    int64_t delayMs_;
    int repeatCount_;
    int currentCount_ = 0;
    TimerHandle handle_;
};

}  // namespace zem
