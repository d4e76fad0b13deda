/*
 * Forwards the ticks of a service-backed timer to one callback, until onDispose stops the timer
 * and drops both links.
 */
#include "q/QTimer.h"

#include "q/Q.h"
#include "q/QServices.h"

QTimer::QTimer(int64_t delayMs, Callback callback, int repeatCount, bool startDirectly)
    : callback_(std::move(callback)) {
    // Without a service, timer stays null, so owners must check it before starting it.
    if (!QServices::timers) {
        Q::log("[Q] no timer service for a timer");
        return;
    }
    timer = std::make_unique<zem::Timer>(*QServices::timers, delayMs, repeatCount);
    timer->onTimer = [this] {
        if (callback_) callback_(QTimerEvent{"timer", timer.get()});
    };
    if (startDirectly) {
        // This call comes before the first tick and does not use up any of repeatCount.
        forceStart();
        timer->start();
    }
}

QTimer::~QTimer() { onDispose(); }

void QTimer::forceStart() {
    if (callback_) callback_(QTimerEvent{"timer", timer.get()});
}

void QTimer::onDispose() {
    if (timer) {
        timer->stop();
        timer->onTimer = nullptr;
    }
    callback_ = nullptr;
}
