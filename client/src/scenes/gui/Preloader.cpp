/*
 * Runs an endless loop for each of three circles: animate() slides it in, its completion calls
 * animate2(), which slides it out and then calls animate() again. The loop ends once the spinner
 * is disposed or destroyed.
 */
#include "scenes/gui/Preloader.h"

#include "q/Q.h"
#include "q/tween/Back.h"
#include "q/tween/QTweenManager.h"

namespace gui {

Preloader::Preloader(float width, float height) : w_(width), h_(height) {
    setTouchable(false);
    setClipRect(zem::Rect{0, 0, width, height});
    auto texture = Q::getTexture("loading-circle-general");
    for (int i = 0; i < 3; ++i) {
        circles[i] = zem::Image::create(texture);
        circles[i]->setAlpha(0);
        circles[i]->setTouchable(false);
        addChild(circles[i]);
    }
    for (int i = 0; i < 3; ++i) animate(i);
}

void Preloader::animate(int i, double delay) {
    auto& c = circles[static_cast<size_t>(i)];
    if (!c || disposed()) return;
    c->setPosition(-c->width(), (h_ - c->height()) / 2);
    QTweenOptions o;
    // Each circle stops 30 units left of the one before: at width 100 they rest at 66, 36 and 6.
    o.to("alpha", 1).to("x", w_ / 2 + 16 - 30 * i);
    o.ease = Back::easeInOut;
    o.delay = i * delay;
    std::weak_ptr<bool> alive = alive_;
    // The tween may outlive the spinner, so the raw this is used only while alive_ still exists.
    o.onComplete = [alive, this, i] {
        if (alive.lock()) animate2(i);
    };
    QTweenManager::addTween(c, 0.2, o);
}

void Preloader::animate2(int i) {
    auto& c = circles[static_cast<size_t>(i)];
    if (!c || disposed()) return;
    QTweenOptions o;
    o.to("alpha", 0).to("x", w_);
    o.ease = Back::easeIn;
    o.delay = 0.25;
    std::weak_ptr<bool> alive = alive_;
    o.onComplete = [alive, this, i] {
        // No delay from the second round on, since the circles already run staggered from the
        // first.
        if (alive.lock()) animate(i, 0);
    };
    QTweenManager::addTween(c, 0.4, o);
}

}  // namespace gui
