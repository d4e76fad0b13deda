/*
 * Keeps delayed and repeating calls in a binary heap ordered by due time and fires them from
 * update(). The heap shares ownership of the entries, while a TimerHandle only watches one weakly,
 * so a handle may outlive its call. Cancelling through a handle or a group marks the entry and
 * drops its callback, but the entry stays in the heap until update() reaches and discards it.
 * Timer builds a counted repeat on top of every().
 */
#include "time/TimerService.h"

#include <algorithm>
#include <cstdint>

namespace zem {

namespace detail {
struct TimerEntry {
    int64_t due = 0;
    uint64_t seq = 0;
    int64_t interval = 0;  // 0: one shot
    int group = 0;
    bool cancelled = false;
    bool done = false;
    bool hasOwner = false;
    std::weak_ptr<const void> owner;
    std::function<void()> fn;
};
}  // namespace detail

using detail::TimerEntry;

namespace {
// Min-heap order on (due, seq).
bool later(const std::shared_ptr<TimerEntry>& a, const std::shared_ptr<TimerEntry>& b) {
    // The standard heap puts the greatest element in front, so treating the later entry as the
    // greater one brings the earliest forward. Of two entries due at 300, the one with the lower
    // seq comes out first.
    return a->due != b->due ? a->due > b->due : a->seq > b->seq;
}
}  // namespace

TimerHandle& TimerHandle::operator=(TimerHandle&& other) noexcept {
    if (this != &other) {
        // Assigning to a handle cancels the call it held before; the self check keeps a handle
        // from cancelling its own call.
        cancel();
        entry_ = std::move(other.entry_);
    }
    return *this;
}

void TimerHandle::cancel() {
    if (auto e = entry_.lock()) {
        e->cancelled = true;
        e->fn = nullptr;
    }
    entry_.reset();
}

bool TimerHandle::active() const {
    auto e = entry_.lock();
    return e && !e->cancelled && !e->done;
}

TimerService::TimerService(const Clock& clock) : clock_(clock) {}

TimerService::~TimerService() { clear(); }

int64_t TimerService::now() const { return firing_ ? firingNow_ : clock_.nowMs(); }

std::shared_ptr<TimerEntry> TimerService::schedule(int64_t delayMs, int64_t intervalMs, std::function<void()> fn,
                                                   int group) {
    auto e = std::make_shared<TimerEntry>();
    e->due = now() + std::max<int64_t>(0, delayMs);
    e->interval = intervalMs;
    e->group = group;
    e->fn = std::move(fn);
    push(e);
    return e;
}

void TimerService::push(const std::shared_ptr<TimerEntry>& e) {
    // A new number on each push puts a repeating call behind those already waiting for the same
    // due time.
    e->seq = nextSeq_++;
    heap_.push_back(e);
    std::push_heap(heap_.begin(), heap_.end(), later);
}

int64_t TimerService::nextDueMs() const {
    // A cancelled call may still head the heap: the caller then only wakes a little early.
    return heap_.empty() ? INT64_MAX : heap_.front()->due;
}

TimerHandle TimerService::callLater(int64_t delayMs, std::function<void()> fn, int group) {
    return TimerHandle(schedule(delayMs, 0, std::move(fn), group));
}

void TimerService::callLater(std::weak_ptr<const void> owner, int64_t delayMs, std::function<void()> fn, int group) {
    auto e = schedule(delayMs, 0, std::move(fn), group);
    e->hasOwner = true;
    e->owner = std::move(owner);
}

TimerHandle TimerService::every(int64_t intervalMs, std::function<void()> fn, int group) {
    int64_t step = std::max<int64_t>(1, intervalMs);
    // A step of at least 1 marks the entry as repeating, since 0 means one shot, and lets the loop
    // in update() move past its target.
    return TimerHandle(schedule(step, step, std::move(fn), group));
}

void TimerService::cancelGroup(int group) {
    for (auto& e : heap_) {
        if (e->group == group) {
            e->cancelled = true;
            e->fn = nullptr;
        }
    }
}

void TimerService::clear() {
    for (auto& e : heap_) {
        e->cancelled = true;
        e->fn = nullptr;
    }
    heap_.clear();
}

size_t TimerService::pending() const {
    return static_cast<size_t>(std::count_if(heap_.begin(), heap_.end(), [](const auto& e) {
        return !e->cancelled && !(e->hasOwner && e->owner.expired());
    }));
}

void TimerService::update() {
    if (firing_) return;  // a callback that pumps the loop must not fire calls out of order
    // Read once per pass; a call scheduled by a callback still fires in this pass if it is due by
    // then.
    const int64_t target = clock_.nowMs();
    firing_ = true;
    while (!heap_.empty() && heap_.front()->due <= target) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        std::shared_ptr<TimerEntry> e = std::move(heap_.back());
        heap_.pop_back();
        if (e->cancelled) continue;
        if (e->hasOwner && e->owner.expired()) continue;
        firingNow_ = e->due;
        // Called through a local, so a callback that cancels its own entry does not destroy the
        // function it is running in.
        std::function<void()> fn;
        if (e->interval > 0) {
            // Queued again before the callback runs, so the callback can cancel its own repeat.
            // Counting from the old due time makes up missed rounds: a 1000 ms repeat first
            // updated at 3500 fires for 1000, 2000 and 3000.
            e->due += e->interval;
            push(e);
            fn = e->fn;  // the entry keeps its callback for the next round
        } else {
            e->done = true;
            fn = std::move(e->fn);
        }
        if (fn) fn();
    }
    firing_ = false;
}

Timer::Timer(TimerService& service, int64_t delayMs, int repeatCount)
    : service_(service), delayMs_(delayMs), repeatCount_(repeatCount) {}

void Timer::start() {
    if (running()) return;
    handle_ = service_.every(delayMs_, [this] { tick(); });
}

void Timer::stop() { handle_.cancel(); }

void Timer::reset() {
    stop();
    currentCount_ = 0;
}

void Timer::tick() {
    ++currentCount_;
    const bool last = repeatCount_ > 0 && currentCount_ >= repeatCount_;
    // Cancelled before the callbacks, so running() is already false inside them on the last tick.
    if (last) handle_.cancel();
    if (onTimer) onTimer();
    if (last && onComplete) onComplete();
}

}  // namespace zem
