#pragma once
#include <memory>
#include <string>
#include <vector>

#include "q/tween/QTween.h"

namespace zem {
class DisplayObject;
}

// Runs every tween one tick per call of onUpdate(); 100 ticks make a nominal second.
class QTweenManager {
public:
    static constexpr int DELAY_TIMER = 10;

    // Starts a tween of `seconds` (converted to ticks, as is the delay) and returns it.
    static std::shared_ptr<QTween> addTween(QTweenTarget target, double seconds, QTweenOptions options);
    // The same for a display object (its names: see QDisplayTarget).
    static std::shared_ptr<QTween> addTween(const std::shared_ptr<zem::DisplayObject>& target, double seconds,
                                            QTweenOptions options);
    // Runs a tween again from the start values it was made with, as the same object (a pulse
    // replayed every few frames then allocates nothing).
    static void restart(const std::shared_ptr<QTween>& tween);
    static void removeTween(size_t index);
    // Ends that tween without its completion callback; the next tick sweeps it from the list.
    // Touches only the tween, so a holder may let go of it at any time, even at exit.
    static void removeTween(const std::shared_ptr<QTween>& tween);
    static void removeTweenOf(const void* targetKey);
    static void removeTweenOf(const zem::DisplayObject* target);
    static void removeTweensById(const std::string& id);
    static void removeAll();
    // Brings every running tween to its end with its completion callback, so that a chain of
    // tweens (a spinner that restarts itself) goes on; looping tweens play on from the start.
    // Tweens the callbacks add keep running.
    static void finishAll();
    static void stop();
    static void onUpdate();

    // Running tweens in the order added (including ones removed during the running tick).
    static const std::vector<std::shared_ptr<QTween>>& tweens() { return tweens_; }
    static size_t count();
    static void reset();

private:
    static void remove(const std::shared_ptr<QTween>& t);
    static void sweep();

    static std::vector<std::shared_ptr<QTween>> tweens_;
    static bool ticking_;
};
