/*
 * Draws a clock whose hands turn a fixed angle per onUpdate() call, not by elapsed time, while six
 * dots around the rim pulse one after another. The owner has to call onUpdate() once per frame;
 * step counts towards the next pulse and nextDot says whose it is.
 */
#include "scenes/game/GameTimer.h"

#include <cmath>

#include "scenes/game/TableKit.h"

using namespace table;

GameTimer::GameTimer() {
    setTouchable(false);
    face = image("icon-timer-bg");
    face->alignPivot('c', 'c');
    addChild(face);
    const float r = face->width() / 2;
    for (size_t i = 0; i < dots.size(); ++i) {
        auto d = image("icon-timer-bullet");
        d->alignPivot('c', 'c');
        // From straight down through the left, the top and the right.
        const double a = -static_cast<double>(i) * 60.0 * 3.14159265358979323846 / 180.0;
        // With y growing downwards, dot 0 has angle 0 and lies at (0, 0.9r), and dot 1 at -60
        // degrees lies to the lower left.
        d->setPosition(static_cast<float>(0.9 * r * std::sin(a)), static_cast<float>(0.9 * r * std::cos(a)));
        dots[i] = d;
        addChild(d);
    }
    longHand = image("icon-timer-long-line");
    // The pivot is a tenth of the way along the hand, so it swings around a point near its end.
    longHand->setPivot(longHand->width() * 0.1f, longHand->height() / 2);
    longHand->setRotation(deg(-90));
    addChild(longHand);
    shortHand = image("icon-timer-short-line");
    shortHand->alignPivot('c', 'b');
    addChild(shortHand);
}

void GameTimer::onUpdate() {
    longHand->setRotation(longHand->rotation() + 0.1f);
    shortHand->setRotation(shortHand->rotation() + 0.05f);
    step += 0.8;
    // Twelve frames give 9.6 and the thirteenth gives 10.4, which passes the limit.
    if (step > 10) {
        step = 0;
        auto& d = dots[nextDot];
        // nextDot moves on here, so the pulse's index below is worked out from the address of d
        // instead.
        nextDot = (nextDot + 1) % static_cast<int>(dots.size());
        QTweenManager::removeTweenOf(d.get());
        d->setScale(1);
        // Each dot's pulse is made once and replayed: a turn allocates nothing per frame.
        auto& pulse = pulses[size_t(&d - dots.data())];
        if (pulse) {
            QTweenManager::restart(pulse.tween());
        } else {
            QTweenOptions o;
            o.to("scaleX", 2).to("scaleY", 2);
            o.reverse = true;
            pulse = QTweenHandle(tween(d, 0.25, o));
        }
    }
}
