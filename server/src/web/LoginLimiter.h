#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace zem::server {

// Counts failed sign-in attempts per key (an account name or a caller's address) in a sliding
// window; a key with too many recent failures is refused until they age out.
class LoginLimiter {
public:
    LoginLimiter(int maxFailures, int64_t windowSec) : max_(maxFailures), window_(windowSec) {}

    bool blocked(const std::string& key, int64_t nowSec);
    void failed(const std::string& key, int64_t nowSec);
    // A good sign-in clears the key's failures.
    void succeeded(const std::string& key) { failures_.erase(key); }

private:
    void prune(int64_t nowSec);
    int max_;
    int64_t window_;
    int64_t lastPrune_ = 0;
    std::map<std::string, std::deque<int64_t>> failures_;
};

}  // namespace zem::server
