/*
 * Keeps pending calls in a map sorted by due time and id, with a second map from id to due time so
 * that cancel() can rebuild the key.
 */
#include "game/ManualScheduler.h"

namespace zem::server {

TimerId ManualScheduler::schedule(int64_t delayMs, std::function<void()> fn) {
    TimerId id = nextId_++;
    int64_t at = now_ + (delayMs > 0 ? delayMs : 0);
    timers_.emplace(std::make_pair(at, id), std::move(fn));
    due_[id] = at;
    return id;
}

void ManualScheduler::cancel(TimerId id) {
    auto it = due_.find(id);
    if (it == due_.end()) return;
    timers_.erase({it->second, id});
    due_.erase(it);
}

bool ManualScheduler::runNext() {
    if (timers_.empty()) return false;
    auto it = timers_.begin();
    // The entry is gone before the call, so the callback may freely schedule or cancel timers.
    auto fn = std::move(it->second);
    if (it->first.first > now_) now_ = it->first.first;
    due_.erase(it->first.second);
    timers_.erase(it);
    fn();
    return true;
}

void ManualScheduler::advance(int64_t ms) {
    // Timers that callbacks add up to the target also run.
    int64_t target = now_ + ms;
    while (!timers_.empty() && timers_.begin()->first.first <= target) runNext();
    now_ = target;
}

}  // namespace zem::server
