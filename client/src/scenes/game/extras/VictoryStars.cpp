/*
 * Sends a ring of stars out from the container's origin, growing and spinning, then lets them drop
 * and fade. Each star's second tween is queued when its first completes, so the fall starts from
 * where the star actually stands.
 */
#include "scenes/game/extras/VictoryStars.h"

#include <cmath>
#include <numbers>

#include "q/Q.h"
#include "q/tween/Back.h"
#include "q/tween/QTweenManager.h"
#include "q/utils/QMath.h"

VictoryStars::VictoryStars() {
    setTouchable(false);
    for (auto& s : stars) {
        s = zem::Image::create(Q::getTexture("victory_star"));
        s->alignPivot();
        s->setScale(0.01f);
        addChild(s);
    }
}

VictoryStars::Ptr VictoryStars::create() {
    auto p = std::make_shared<VictoryStars>();
    p->start();
    return p;
}

void VictoryStars::start() {
    const double k = Q::assetsScaleFactor;
    constexpr double pi = std::numbers::pi;
    for (int i = 0; i < COUNT; ++i) {
        auto star = stars[size_t(i)];
        // A small random offset keeps the ring from looking drawn with a compass.
        const double offset = (std::uniform_real_distribution<double>(-1, 1)(QrandomEngine())) * pi / 128;
        // The stars are spaced evenly round the circle, and the offset moves each by at most pi /
        // 128, about 1.4 degrees.
        const double angle = 2 * pi * i / COUNT + offset;
        QTweenOptions out;
        out.to("x", std::cos(angle) * DISTANCE * k)
            .to("y", std::sin(angle) * DISTANCE * k)
            .to("scaleX", 0.5)
            .to("scaleY", 0.5)
            .to("rotation", 4 * pi);
        out.ease = &Back::easeOut;
        // Star 1 starts at 0.03 s, arrives at 1.03 s, waits 0.715 s and then falls for 0.65 s,
        // finishing at about 2.4 s.
        out.delay = 0.03 * i;
        std::weak_ptr<zem::Image> weak = star;
        out.onComplete = [weak, i, k] {
            auto s = weak.lock();
            // The star may be gone or disposed before its outward tween ends; no fall is queued
            // then.
            if (!s || s->disposed()) return;
            // The rotation is kept within one turn: another two turns from where it stands.
            QTweenOptions fall;
            fall.to("y", s->y() + Qrandom(50, 100) * k).to("alpha", 0).to("rotation", s->rotation() + 4 * pi);
            fall.delay = 0.7 + 0.015 * i;
            QTweenManager::addTween(s, 0.65, std::move(fall));
        };
        QTweenManager::addTween(star, 1.0, std::move(out));
    }
}
