/*
 * Runs timed callbacks from one list that advanceTime() walks once per frame. The list owns its
 * entries, while a handle holds only a weak pointer, so a handle may outlive both its animation
 * and the juggler. Cancelling by handle or by group marks an entry done and drops its function;
 * advanceTime() erases marked entries after its walk, so positions do not shift under it. Delayed
 * and repeating calls are steps built on add().
 */
#include "display/Juggler.h"

#include <algorithm>

namespace zem {

namespace detail {
struct JugglerEntry {
    Juggler::Step step;
    int group = 0;
    bool done = false;
};
}  // namespace detail

using detail::JugglerEntry;

AnimationHandle& AnimationHandle::operator=(AnimationHandle&& o) noexcept {
    if (this != &o) {
        // The animation held so far stops here; otherwise it would run on with no handle to cancel
        // it.
        cancel();
        entry_ = std::move(o.entry_);
    }
    return *this;
}

void AnimationHandle::cancel() {
    if (auto e = entry_.lock()) {
        e->done = true;
        e->step = nullptr;
    }
    entry_.reset();
}

bool AnimationHandle::active() const {
    auto e = entry_.lock();
    return e && !e->done;
}

Juggler::~Juggler() { purge(); }

std::shared_ptr<JugglerEntry> Juggler::push(Step step, int group) {
    auto e = std::make_shared<JugglerEntry>();
    e->step = std::move(step);
    e->group = group;
    entries_.push_back(e);
    return e;
}

AnimationHandle Juggler::add(Step step, int group) { return AnimationHandle(push(std::move(step), group)); }

AnimationHandle Juggler::delayedCall(double seconds, std::function<void()> fn, int group) {
    return repeatCall(seconds, std::move(fn), 1, group);
}

void Juggler::delayedCall(std::weak_ptr<const void> owner, double seconds, std::function<void()> fn, int group) {
    auto h = delayedCall(
        seconds,
        [owner = std::move(owner), fn = std::move(fn)] {
            if (!owner.expired()) fn();
        },
        group);
    // Without this the local handle would cancel the call on leaving the function.
    h.release();
}

AnimationHandle Juggler::repeatCall(double interval, std::function<void()> fn, int repeatCount, int group) {
    struct State {
        double left;
        int remaining;
    };
    // The counters sit behind a pointer because the lambda's body is const and could not change
    // captured values.
    auto st = std::make_shared<State>(State{interval, repeatCount});
    return add(
        [st, interval, fn = std::move(fn)](double dt) {
            st->left -= dt;
            // A long frame may cover several repeats; each one fires.
            while (st->left <= 0) {
                fn();
                // A count that starts at 0 skips the decrement and so repeats without end.
                if (st->remaining > 0 && --st->remaining == 0) return false;
                // With no interval to add, the loop would never end; fn runs once per frame
                // instead.
                if (interval <= 0) return true;
                // Adding to what is left keeps the overshoot: with interval 1 and a first frame of
                // 2.5 s, left goes -1.5, -0.5, 0.5 and fn runs twice.
                st->left += interval;
            }
            return true;
        },
        group);
}

void Juggler::advanceTime(double seconds) {
    if (seconds < 0) seconds = 0;
    elapsed_ += seconds;
    const size_t count = entries_.size();  // animations added meanwhile start next frame
    // The second bound matters when a step calls purge(), which empties the list during the walk.
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        // A copy of the pointer keeps the entry alive if the step purges the list or an add()
        // reallocates it.
        std::shared_ptr<JugglerEntry> e = entries_[i];
        if (e->done) continue;
        // Out of the entry while it runs, so cancelling itself does not destroy the running
        // function; back in afterwards unless it was cancelled or is done.
        Step step = std::move(e->step);
        e->step = nullptr;
        if (!step || !step(seconds)) e->done = true;
        if (!e->done && !e->step) e->step = std::move(step);
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->done; }),
                   entries_.end());
}

void Juggler::purge() {
    for (auto& e : entries_) {
        e->done = true;
        e->step = nullptr;
    }
    entries_.clear();
}

void Juggler::purgeGroup(int group) {
    // Entries are only marked, since a step may call this during the walk; the next erase in
    // advanceTime() removes them.
    for (auto& e : entries_) {
        if (e->group == group) {
            e->done = true;
            e->step = nullptr;
        }
    }
}

size_t Juggler::size() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->done; });
}

}  // namespace zem
