/*
 * Holds a sliding one-minute window of accepted openings per address; a refused attempt is not
 * recorded, so retrying does not lengthen the wait.
 */
#include "zone/NewAccountLimit.h"

namespace zem::server {

namespace {
constexpr int64_t kWindowMs = 60000;
}

void NewAccountLimit::prune(int64_t nowMs) {
    // The sweep over the whole map runs at most once a minute and erases addresses whose times
    // have run out.
    if (nowMs - lastPrune_ < kWindowMs) return;
    lastPrune_ = nowMs;
    for (auto it = recent_.begin(); it != recent_.end();) {
        while (!it->second.empty() && it->second.front() <= nowMs - kWindowMs) it->second.pop_front();
        it = it->second.empty() ? recent_.erase(it) : std::next(it);
    }
}

bool NewAccountLimit::take(const std::string& address, int64_t nowMs) {
    if (perMinute_ <= 0) return true;
    prune(nowMs);
    auto& times = recent_[address];
    while (!times.empty() && times.front() <= nowMs - kWindowMs) times.pop_front();
    if (static_cast<int>(times.size()) >= perMinute_) return false;
    times.push_back(nowMs);
    return true;
}

}  // namespace zem::server
