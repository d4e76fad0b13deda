#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace zem::server {

// How many new accounts (guests and registrations) one caller address may open in a minute:
// every account starts with free chips, so they are not handed out as fast as one can ask.
// The zone, the hosting page and the account service share one count per address.
class NewAccountLimit {
public:
    // perMinute 0: no limit.
    explicit NewAccountLimit(int perMinute) : perMinute_(perMinute) {}

    // True (and counted) when the address may open one more account now (wall-clock time:
    // every caller of one limit uses the same clock).
    bool take(const std::string& address, int64_t nowMs);

private:
    void prune(int64_t nowMs);
    int perMinute_;
    int64_t lastPrune_ = 0;
    std::map<std::string, std::deque<int64_t>> recent_;
};

}  // namespace zem::server
