/*
 * Turns touches on a track and thumb into a number and places the thumb to match it. A touch goes
 * from onTouch through valueForThumbPosition to setValue, which snaps the number, moves the thumb
 * with validate and then dispatches CHANGE. thumbPosition and valueForThumbPosition are inverses
 * apart from snapping and clamping, so inset and direction must be treated alike in both. The
 * skins are not touchable; hitTest names the slider itself as the target.
 */
#include "ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "display/DisplayEvents.h"
#include "display/TouchEvent.h"
#include "ui/UiEvents.h"

namespace zem {

Slider::Slider(Direction direction, DisplayObject::Ptr track, DisplayObject::Ptr thumb) : direction_(direction) {
    setTouchGroup(true);
    setTrackSkin(std::move(track));
    setThumbSkin(std::move(thumb));
    on(DisplayEvents::TOUCH, [this](Event& e) { onTouch(e); });
}

// A null skin just removes the old one. Index 0 keeps the track beneath the thumb.
void Slider::setTrackSkin(DisplayObject::Ptr s) {
    if (track_) removeChild(track_.get());
    track_ = std::move(s);
    if (track_) {
        track_->setTouchable(false);
        addChildAt(track_, 0);
    }
    validate();
}

void Slider::setThumbSkin(DisplayObject::Ptr s) {
    if (thumb_) removeChild(thumb_.get());
    thumb_ = std::move(s);
    if (thumb_) {
        thumb_->setTouchable(false);
        addChild(thumb_);
    }
    validate();
}

void Slider::setTrackLength(float length) {
    if (!track_) return;
    if (direction_ == Direction::Horizontal) track_->setWidth(length);
    else track_->setHeight(length);
    validate();
}

float Slider::trackLength() const {
    if (!track_) return 0;
    return direction_ == Direction::Horizontal ? track_->width() : track_->height();
}

float Slider::thumbLength() const {
    if (!thumb_) return 0;
    return direction_ == Direction::Horizontal ? thumb_->width() : thumb_->height();
}

float Slider::travel() const { return std::max(0.0f, trackLength() - thumbLength() - 2 * inset_); }

// Steps count from min_, and the clamp comes last because rounding can overshoot: with min 0, max
// 10 and step 4, 10 rounds to 3 steps, which is 12, and is cut back to 10. The bounds are sorted
// because std::clamp needs them in order.
double Slider::snap(double v) const {
    double lo = std::min(min_, max_), hi = std::max(min_, max_);
    if (step_ > 0) v = min_ + std::round((v - min_) / step_) * step_;
    return std::clamp(v, lo, hi);
}

void Slider::setMinimum(double v) {
    min_ = v;
    setValue(value_);
    validate();
}

void Slider::setMaximum(double v) {
    max_ = v;
    setValue(value_);
    validate();
}

void Slider::setStep(double v) {
    step_ = v;
    setValue(value_);
}

// CHANGE goes out after the thumb has moved, and not when snapping lands on the current value.
// Even then the thumb is placed again, as the range may have changed.
void Slider::setValue(double v) {
    double s = snap(v);
    if (s == value_) {
        validate();
        return;
    }
    value_ = s;
    validate();
    dispatch(UiEvents::CHANGE);
}

void Slider::setThumbInset(float inset) {
    inset_ = inset;
    validate();
}

// With min 0, max 100, value 25, inset 5 and travel 80, a horizontal thumb sits at 25 and a
// vertical one at 65. An empty range gives ratio 0 instead of a division by zero.
float Slider::thumbPosition() const {
    double range = max_ - min_;
    double ratio = range != 0 ? (value_ - min_) / range : 0;
    if (direction_ == Direction::Vertical) ratio = 1 - ratio;
    return inset_ + static_cast<float>(ratio) * travel();
}

double Slider::valueForThumbPosition(float position) const {
    float t = travel();
    double ratio = t > 0 ? std::clamp((position - inset_) / t, 0.0f, 1.0f) : 0;
    if (direction_ == Direction::Vertical) ratio = 1 - ratio;
    return snap(min_ + ratio * (max_ - min_));
}

void Slider::validate() {
    if (!thumb_) return;
    float across = track_ ? (direction_ == Direction::Horizontal ? track_->height() : track_->width()) : 0;
    if (direction_ == Direction::Horizontal) thumb_->setPosition(thumbPosition(), (across - thumb_->height()) / 2);
    else thumb_->setPosition((across - thumb_->width()) / 2, thumbPosition());
}

DisplayObject* Slider::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    return Container::hitTest(local) || (track_ && track_->getBounds(this).contains(local)) ? this : nullptr;
}

void Slider::onTouch(Event& e) {
    const TouchEvent* te = TouchEvent::from(e);
    const Touch* t = te ? te->getTouch(this) : nullptr;
    if (!t || !thumb_) return;
    Point p = t->getLocation(this);
    float along = direction_ == Direction::Horizontal ? p.x : p.y;
    if (t->phase == TouchPhase::Began) {
        float pos = thumbPosition();
        dragging_ = true;
        if (along >= pos && along <= pos + thumbLength()) {
            // Keeping this offset stops the thumb from jumping under the pointer on the first
            // move.
            grab_ = along - pos;
        } else {
            // A press on the track: the thumb's middle jumps to the pointer.
            grab_ = thumbLength() / 2;
            setValue(valueForThumbPosition(along - grab_));
        }
    } else if (t->phase == TouchPhase::Moved && dragging_) {
        setValue(valueForThumbPosition(along - grab_));
    } else if (t->phase == TouchPhase::Ended) {
        dragging_ = false;
    }
}

}  // namespace zem
