#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace zem::server {

// Failed sign-in attempts per key (an account name or a caller's address). The first few cost
// nothing; after them every failure makes the key wait before its next try, twice as long as
// the wait before, up to a ceiling. A key that has not failed for `forgetSec` starts over. The
// waits stay short, so that nobody's guesses lock another player out for long.
class LoginLimiter {
public:
    LoginLimiter(int freeFailures, int64_t maxDelaySec, int64_t forgetSec)
        : free_(freeFailures), maxDelay_(maxDelaySec), forget_(forgetSec) {}

    // Seconds the key must still wait before its next try (0: it may try now).
    int64_t waitFor(const std::string& key, int64_t nowSec);
    bool blocked(const std::string& key, int64_t nowSec) { return waitFor(key, nowSec) > 0; }
    void failed(const std::string& key, int64_t nowSec);
    // A good sign-in clears the key's failures.
    void succeeded(const std::string& key) { failures_.erase(key); }

private:
    struct Entry {
        int failures = 0;
        int64_t last = 0;
    };
    void prune(int64_t nowSec);
    int free_;
    int64_t maxDelay_;
    int64_t forget_;
    int64_t lastPrune_ = 0;
    std::map<std::string, Entry> failures_;
};

}  // namespace zem::server
