/*
 * Makes a light twinkle by chaining two tweens, out and back. A looping star is triggered by the
 * shared generator, others by a direct call to play().
 */
#include "scenes/game/extras/StarAnimation.h"

#include "Settings.h"
#include "q/Q.h"
#include "q/tween/QTweenManager.h"
#include "q/utils/QGenerator.h"

StarAnimation::StarAnimation(bool looping) : zem::Image(Q::getTexture("sym-light")), loop(looping) { alignPivot(); }

StarAnimation::Ptr StarAnimation::create(bool looping) {
    auto p = std::make_shared<StarAnimation>(looping);
    // Done here, not in the constructor, because takeGenerator needs shared_from_this.
    if (looping) p->takeGenerator();
    return p;
}

void StarAnimation::takeGenerator() {
    if (!Settings::star_animation_generator) return;
    std::weak_ptr<zem::DisplayObject> weak = shared_from_this();
    // Assigning replaces the former star's handler. The weak pointer lets a star go while the
    // generator lives on.
    Settings::star_animation_generator->onDataGenerated = [weak](QGenerator&) {
        auto self = std::static_pointer_cast<StarAnimation>(weak.lock());
        if (self && !self->disposed()) self->play();
    };
}

void StarAnimation::play() {
    auto self = shared_from_this();
    // A call during a twinkle drops its tweens, so an old one does not pull against the new.
    QTweenManager::removeTweenOf(this);
    QTweenOptions grow;
    grow.to("rotation", 1).to("scaleX", 1.8).to("scaleY", 1.8);
    std::weak_ptr<zem::DisplayObject> weak = self;
    grow.onComplete = [weak] {
        auto s = weak.lock();
        if (!s || s->disposed()) return;
        QTweenOptions back;
        back.to("rotation", 0).to("scaleX", 1).to("scaleY", 1);
        QTweenManager::addTween(s, 0.25, std::move(back));
    };
    QTweenManager::addTween(self, 0.25, std::move(grow));
}
