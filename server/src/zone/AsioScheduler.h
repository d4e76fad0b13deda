#pragma once
#include "game/Scheduler.h"

#include <map>
#include <memory>

namespace boost::asio {
class io_context;
}

namespace zem::server {

// The game's timers on the server's io_context.
class AsioScheduler final : public Scheduler {
public:
    explicit AsioScheduler(boost::asio::io_context& io);
    ~AsioScheduler() override;

    int64_t nowMs() const override;
    int64_t wallSeconds() const override;
    TimerId schedule(int64_t delayMs, std::function<void()> fn) override;
    void cancel(TimerId id) override;
    // Cancels every pending timer (at shutdown).
    void cancelAll();

private:
    struct Pending;
    boost::asio::io_context& io_;
    std::map<TimerId, std::shared_ptr<Pending>> timers_;
    TimerId nextId_ = 1;
};

}  // namespace zem::server
