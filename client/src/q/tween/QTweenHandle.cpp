/*
 * Ends the held tween when the handle is reset or reassigned, through removeTween and so without
 * the completion callback.
 */
#include "q/tween/QTweenHandle.h"

#include "q/tween/QTweenManager.h"

QTweenHandle& QTweenHandle::operator=(QTweenHandle&& other) noexcept {
    if (this != &other) {
        // The tween held so far is removed first; merely overwriting the pointer would leave it
        // running.
        reset();
        tween_ = std::move(other.tween_);
    }
    return *this;
}

void QTweenHandle::reset() {
    if (tween_) QTweenManager::removeTween(tween_);
    tween_.reset();
}
