#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "q/tween/QEase.h"

// One numeric property of a tween target, resolved once when the tween is made.
struct QTweenProperty {
    std::function<double()> get;
    std::function<void(double)> set;
};

// Framework objects that are not display objects expose their animatable values this way.
class QTweenable {
public:
    virtual ~QTweenable() = default;
    virtual std::optional<QTweenProperty> tweenProperty(const std::string& name) = 0;
    // False once the object is disposed: tweens stop writing to it.
    virtual bool tweenAlive() const { return true; }
};

// What a tween moves: its identity (for removal by target), whether it still lives, and how
// its property names resolve.
struct QTweenTarget {
    const void* key = nullptr;
    std::function<bool()> alive;
    std::function<std::optional<QTweenProperty>(const std::string&)> resolve;

    static QTweenTarget of(const std::shared_ptr<QTweenable>& object);
};

// The options of a tween: the properties to move with their final values, and the rest.
struct QTweenOptions {
    std::vector<std::pair<std::string, double>> properties;
    QEase ease = nullptr;         // linear (Regular::easeIn) when not given
    std::optional<double> delay;  // seconds when given; ticks once the tween exists
    std::function<void()> onStarted;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    bool loop = false;
    bool reverse = false;
    std::optional<double> easeParam;
    std::optional<double> easeParam2;
    std::string id;

    QTweenOptions& to(std::string name, double value) {
        properties.emplace_back(std::move(name), value);
        return *this;
    }
};

class QTween {
public:
    QTween(QTweenTarget target, double durationTicks, QTweenOptions options);

    // Advances one tick; does nothing once finished.
    void tick();
    // Back to the start of the delay.
    void reset();
    // Jumps to the end at once: the final values, then the completion as on the last tick
    // (a looping tween starts its next round).
    void finishNow();
    bool targetAlive() const;

    QTweenTarget target;
    double duration;
    QTweenOptions properties;
    bool finished = false;
    bool started = false;
    bool removed = false;  // taken out of the manager's list; swept after the running tick
    int counter = 0;

    struct Channel {
        std::string name;
        QTweenProperty property;
        double start;
        double change;
    };
    std::vector<Channel> channels;

private:
    void end();
    int delayTicks() const;
};
