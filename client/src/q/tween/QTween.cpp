/*
 * Moves numeric properties of one target from their values at construction to given final values,
 * one step per tick(). The constructor resolves names into channels; tick() counts through the
 * delay, eases the channels and calls end(), which reports completion and then loops, puts the
 * start back or stops. finishNow() reaches end() without the steps between. The target is not
 * owned, so it is asked whether it lives before a round of writes.
 */
#include "q/tween/QTween.h"

#include "q/tween/Regular.h"

QTweenTarget QTweenTarget::of(const std::shared_ptr<QTweenable>& object) {
    QTweenTarget t;
    t.key = object.get();
    std::weak_ptr<QTweenable> weak = object;
    t.alive = [weak] {
        auto o = weak.lock();
        return o && o->tweenAlive();
    };
    t.resolve = [weak](const std::string& name) -> std::optional<QTweenProperty> {
        auto o = weak.lock();
        if (!o) return std::nullopt;
        return o->tweenProperty(name);
    };
    return t;
}

QTween::QTween(QTweenTarget t, double durationTicks, QTweenOptions options)
    : target(std::move(t)), duration(durationTicks), properties(std::move(options)) {
    if (!properties.ease) properties.ease = &Regular::easeIn;
    if (target.resolve) {
        for (auto& [name, finalValue] : properties.properties) {
            auto prop = target.resolve(name);
            if (!prop || !prop->get || !prop->set) continue;  // not a property: an unknown option
            // Read now, before the delay runs, so changes made to the property in the meantime are
            // overwritten. A value of 10 with a final 30 gives a change of 20.
            const double start = prop->get();
            channels.push_back({name, std::move(*prop), start, finalValue - start});
        }
    }
    reset();
}

// The fraction of a tick is cut off: 2.7 counts as 2.
int QTween::delayTicks() const { return static_cast<int>(properties.delay.value_or(0)); }

void QTween::reset() {
    // With a delay of 3 the third tick reaches 0 and starts the tween; without a delay the first
    // tick is already step 1.
    counter = -delayTicks();
    finished = false;
    started = false;
}

// A target without an alive function counts as living.
bool QTween::targetAlive() const { return !target.alive || target.alive(); }

void QTween::tick() {
    if (finished) return;
    ++counter;
    if (counter < 0) return;
    if (!started) {
        started = true;
        if (properties.onStarted) properties.onStarted();
    }
    // A dead target gets no writes and no onUpdate, but the count still goes on to end().
    if (targetAlive()) {
        for (auto& ch : channels) {
            double v;
            if (duration <= 0) {
                v = ch.start + ch.change;  // an instant tween lands on its end values
            } else if (properties.easeParam) {
                v = properties.ease(counter, ch.start, ch.change, duration, properties.easeParam,
                                    properties.easeParam2);
            } else {
                v = properties.ease(counter, ch.start, ch.change, duration, std::nullopt, std::nullopt);
            }
            ch.property.set(v);
        }
        if (properties.onUpdate) properties.onUpdate();
    }
    // A duration that is not a whole number of ticks ends on the first tick past it, not never.
    if (counter >= duration - 1e-9) end();
}

void QTween::finishNow() {
    if (finished) return;
    if (!started) {
        started = true;
        if (properties.onStarted) properties.onStarted();
    }
    if (targetAlive())
        for (auto& ch : channels) ch.property.set(ch.start + ch.change);
    end();
}

void QTween::end() {
    // Set before onComplete, so that a callback that restarts this tween is not undone.
    finished = true;
    if (properties.onComplete) properties.onComplete();
    if (properties.loop) {
        if (properties.reverse && targetAlive()) {
            for (auto& ch : channels) {
                // A reversing loop swaps its ends: a round from 0 to 10 is followed by one with
                // start 10 and change -10.
                const double now = ch.property.get();
                const double previousStart = ch.start;
                ch.start = now;
                ch.change = previousStart - now;
            }
        }
        reset();
    } else if (properties.reverse && targetAlive()) {
        // Without loop, reverse is not played as a way back: the start values return at once,
        // after onComplete.
        for (auto& ch : channels) ch.property.set(ch.start);
    }
}
