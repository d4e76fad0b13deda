#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "time/TimerService.h"

// What a QTimer callback receives: the event type and the timer (its counts).
struct QTimerEvent {
    std::string type = "timer";
    zem::Timer* currentTarget = nullptr;
};

// A platform timer wired to one callback. Runs on the framework's timer service.
class QTimer {
public:
    using Callback = std::function<void(const QTimerEvent&)>;

    // repeatCount 0: until stopped. With startDirectly the callback runs at once and the
    // timer starts; otherwise the owner starts it.
    QTimer(int64_t delayMs, Callback callback, int repeatCount = 0, bool startDirectly = false);
    ~QTimer();
    QTimer(const QTimer&) = delete;
    QTimer& operator=(const QTimer&) = delete;

    // Calls the callback now, as a tick would.
    void forceStart();
    // Stops the timer and drops the callback.
    void onDispose();

    std::unique_ptr<zem::Timer> timer;

private:
    Callback callback_;
};
