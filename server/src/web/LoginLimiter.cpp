/*
 * Keeps the latest failure times per key, oldest first, and reports a key as blocked while max_ of
 * them lie inside the window.
 */
#include "web/LoginLimiter.h"

namespace zem::server {

void LoginLimiter::prune(int64_t nowSec) {
    // The sweep over all keys runs at most once per window.
    if (nowSec - lastPrune_ < window_) return;
    lastPrune_ = nowSec;
    for (auto it = failures_.begin(); it != failures_.end();) {
        while (!it->second.empty() && it->second.front() <= nowSec - window_) it->second.pop_front();
        it = it->second.empty() ? failures_.erase(it) : std::next(it);
    }
}

bool LoginLimiter::blocked(const std::string& key, int64_t nowSec) {
    prune(nowSec);
    auto it = failures_.find(key);
    if (it == failures_.end()) return false;
    auto& q = it->second;
    while (!q.empty() && q.front() <= nowSec - window_) q.pop_front();
    return static_cast<int>(q.size()) >= max_;
}

void LoginLimiter::failed(const std::string& key, int64_t nowSec) {
    auto& q = failures_[key];
    // The newest max_ times are enough for blocked() to decide.
    q.push_back(nowSec);
    while (static_cast<int>(q.size()) > max_) q.pop_front();
}

}  // namespace zem::server
