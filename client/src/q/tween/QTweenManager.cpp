/*
 * Keeps the shared list of tweens and advances it once per onUpdate(). Removal only marks a tween
 * and sweep() erases it later, so that callbacks do not shift the list while it is walked;
 * ticking_ tells the removal methods to leave the sweep to onUpdate(). The state is static and has
 * no lock, so calls belong on one thread.
 */
#include "q/tween/QTweenManager.h"

#include <algorithm>

#include "display/DisplayObject.h"
#include "q/tween/QDisplayTarget.h"

std::vector<std::shared_ptr<QTween>> QTweenManager::tweens_;
bool QTweenManager::ticking_ = false;

std::shared_ptr<QTween> QTweenManager::addTween(QTweenTarget target, double seconds, QTweenOptions options) {
    // A tick is 10 nominal ms, so a delay of 0.5 becomes 50. This must precede the construction,
    // as QTween reads the delay as ticks.
    if (options.delay) options.delay = 1000.0 * *options.delay / DELAY_TIMER;
    auto t = std::make_shared<QTween>(std::move(target), 1000.0 * seconds / DELAY_TIMER, std::move(options));
    tweens_.push_back(t);
    return t;
}

std::shared_ptr<QTween> QTweenManager::addTween(const std::shared_ptr<zem::DisplayObject>& target, double seconds,
                                                QTweenOptions options) {
    return addTween(QDisplayTarget::of(target), seconds, std::move(options));
}

// The cast starts from DisplayObject, as did the key stored by QDisplayTarget::of; the same object
// seen as a QTweenable may have another address.
void QTweenManager::removeTweenOf(const zem::DisplayObject* target) { removeTweenOf(static_cast<const void*>(target)); }

void QTweenManager::remove(const std::shared_ptr<QTween>& t) {
    // When a looping tween is removed in its own onComplete, its reset() clears finished again;
    // this mark stays and still takes it out.
    t->removed = true;
    t->finished = true;  // a removed tween ends without its completion callback
}

void QTweenManager::sweep() {
    tweens_.erase(
        std::remove_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<QTween>& t) { return t->removed; }),
        tweens_.end());
}

void QTweenManager::restart(const std::shared_ptr<QTween>& tween) {
    if (!tween) return;
    // A tween marked but not yet swept is still in the list; clearing the mark revives it in
    // place, and the search below avoids a second entry.
    tween->removed = false;
    tween->reset();
    if (std::find(tweens_.begin(), tweens_.end(), tween) == tweens_.end()) tweens_.push_back(tween);
}

void QTweenManager::removeTween(size_t index) {
    if (index >= tweens_.size()) return;
    remove(tweens_[index]);
    // Erasing during a tick would shift the entries onUpdate() is stepping through, so it is left
    // to the sweep there.
    if (!ticking_) sweep();
}

void QTweenManager::removeTween(const std::shared_ptr<QTween>& tween) {
    if (tween) remove(tween);
}

void QTweenManager::removeTweenOf(const void* targetKey) {
    for (auto& t : tweens_)
        if (t->target.key == targetKey) remove(t);
    if (!ticking_) sweep();
}

void QTweenManager::removeTweensById(const std::string& id) {
    for (auto& t : tweens_)
        if (t->properties.id == id) remove(t);
    if (!ticking_) sweep();
}

void QTweenManager::removeAll() {
    for (auto& t : tweens_) remove(t);
    if (!ticking_) sweep();
}

void QTweenManager::finishAll() {
    auto running = tweens_;  // a callback may add or remove tweens
    for (auto& t : running) {
        if (t->removed) continue;
        t->finishNow();
        // A looping tween has already reset itself in finishNow() and stays, unless its target is
        // gone.
        if (t->finished || !t->targetAlive()) remove(t);
    }
    if (!ticking_) sweep();
}

void QTweenManager::stop() { removeAll(); }

void QTweenManager::reset() {
    for (auto& t : tweens_) remove(t);
    // Unlike removeAll(), this empties the list even during a tick; the loop in onUpdate() checks
    // the size again for that reason.
    tweens_.clear();
    ticking_ = false;
}

size_t QTweenManager::count() {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->removed; }));
}

void QTweenManager::onUpdate() {
    // A callback that calls onUpdate() again gets no nested tick.
    if (ticking_) return;
    ticking_ = true;
    // Tweens added by callbacks wait for the next tick; removed ones are skipped and swept.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
        std::shared_ptr<QTween> t = tweens_[i];  // a callback may clear the list
        if (!t->removed) t->tick();
    }
    for (auto& t : tweens_) {
        // A tween whose target has died is dropped here, even in its delay or while looping.
        if (!t->targetAlive()) t->finished = true;
        // Checked after the callbacks, so a tween restarted in its own onComplete has finished
        // cleared and stays.
        if (t->finished) t->removed = true;
    }
    sweep();
    ticking_ = false;
}
