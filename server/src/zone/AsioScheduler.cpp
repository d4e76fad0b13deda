/*
 * Turns steady timers into one-shot callbacks addressed by id. schedule() files a Pending under a
 * fresh id, and the wait handler looks that id up again on expiry, so the map decides whether a
 * callback still runs. cancel() and cancelAll() stop a timer by cancelling its wait and removing
 * its entry.
 */
#include "zone/AsioScheduler.h"

#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <cstdio>

namespace zem::server {

struct AsioScheduler::Pending {
    explicit Pending(boost::asio::io_context& io) : timer(io) {}
    boost::asio::steady_timer timer;
    std::function<void()> fn;
};

AsioScheduler::AsioScheduler(boost::asio::io_context& io) : io_(io) {}

AsioScheduler::~AsioScheduler() { cancelAll(); }

int64_t AsioScheduler::nowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t AsioScheduler::wallSeconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

TimerId AsioScheduler::schedule(int64_t delayMs, std::function<void()> fn) {
    TimerId id = nextId_++;
    auto p = std::make_shared<Pending>(io_);
    p->fn = std::move(fn);
    p->timer.expires_after(std::chrono::milliseconds(delayMs > 0 ? delayMs : 0));
    timers_[id] = p;
    // Holding p keeps the timer alive after its map entry is erased. A cancelled wait arrives with
    // ec set and returns before it touches this.
    p->timer.async_wait([this, id, p](const boost::system::error_code& ec) {
        if (ec) return;
        // A wait that had already expired when cancel() ran arrives without an error; the missing
        // entry stops it here.
        auto it = timers_.find(id);
        if (it == timers_.end()) return;
        auto fn = std::move(it->second->fn);
        // Erased before the call, so fn can schedule new timers or cancel its own id harmlessly.
        timers_.erase(it);
        try {
            fn();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "timer: %s\n", e.what());
        }
    });
    return id;
}

void AsioScheduler::cancel(TimerId id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second->timer.cancel();
    timers_.erase(it);
}

void AsioScheduler::cancelAll() {
    for (auto& [id, p] : timers_) p->timer.cancel();
    timers_.clear();
}

}  // namespace zem::server
