/*
 * Keeps failure counts per key in memory and turns them into a wait measured from the key's last
 * failure.
 */
#include "web/LoginLimiter.h"

#include <algorithm>

namespace zem::server {

void LoginLimiter::prune(int64_t nowSec) {
    if (nowSec - lastPrune_ < forget_) return;
    lastPrune_ = nowSec;
    for (auto it = failures_.begin(); it != failures_.end();)
        it = nowSec - it->second.last >= forget_ ? failures_.erase(it) : std::next(it);
}

int64_t LoginLimiter::waitFor(const std::string& key, int64_t nowSec) {
    prune(nowSec);
    auto it = failures_.find(key);
    if (it == failures_.end()) return 0;
    // The sweep runs at most once per forget_ seconds, so an expired entry can still be found
    // here.
    if (nowSec - it->second.last >= forget_) {
        failures_.erase(it);
        return 0;
    }
    const int over = it->second.failures - free_;
    if (over <= 0) return 0;
    // With free_ at 3, the fourth failure waits 1 second and the sixth 4. Capping the shift at 30
    // keeps it within 64 bits.
    const int64_t delay = std::min<int64_t>(maxDelay_, int64_t{1} << std::min(over - 1, 30));
    return std::max<int64_t>(0, it->second.last + delay - nowSec);
}

void LoginLimiter::failed(const std::string& key, int64_t nowSec) {
    auto& e = failures_[key];
    e.failures = std::min(e.failures + 1, 1000);
    e.last = nowSec;
}

}  // namespace zem::server
