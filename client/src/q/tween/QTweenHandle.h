#pragma once
#include <memory>

class QTween;

// A running tween held by whoever started it: move-only, and dropping it (or the object that
// keeps it) removes the tween, so a tween never plays on for an owner that is gone. release()
// lets the tween run on by itself.
class QTweenHandle {
public:
    QTweenHandle() = default;
    explicit QTweenHandle(std::shared_ptr<QTween> tween) : tween_(std::move(tween)) {}
    QTweenHandle(QTweenHandle&& other) noexcept = default;
    QTweenHandle& operator=(QTweenHandle&& other) noexcept;
    QTweenHandle(const QTweenHandle&) = delete;
    QTweenHandle& operator=(const QTweenHandle&) = delete;
    ~QTweenHandle() { reset(); }

    // Removes the tween if it is still in the manager's list; the handle then holds nothing.
    void reset();
    void release() { tween_.reset(); }
    // The tween held (replay it with QTweenManager::restart), nullptr when none.
    const std::shared_ptr<QTween>& tween() const { return tween_; }
    explicit operator bool() const { return tween_ != nullptr; }

private:
    std::shared_ptr<QTween> tween_;
};
