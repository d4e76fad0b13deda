/*
 * Shows a clipped window onto a content container and moves the content by drag, fling, wheel or
 * timed scroll. Position changes go through setPosition2(), which holds a non-scrolling axis at 0,
 * clamps when asked, moves the content and sends SCROLL. onTouch() turns a drag into positions and
 * its release into a speed, and advance() then plays out the fling, spring-back or timed scroll
 * frame by frame. A touch that becomes a drag is claimed through TouchClaim, so a button inside
 * can tell it from a tap.
 */
#include "ui/ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "display/DisplayEvents.h"
#include "display/KeyboardEvent.h"
#include "display/Stage.h"
#include "display/TouchEvent.h"
#include "ui/MouseWheelEvent.h"
#include "ui/TouchClaim.h"
#include "ui/UiEvents.h"

namespace zem {

namespace {
constexpr double kSampleWindow = 0.1;  // seconds of movement that make the fling speed
constexpr float kMinFling = 60;        // px/s below which a release just stops
constexpr double kFriction = 4.0;      // speed falls by e every 1/4 s
constexpr float kStop = 8;             // px/s
constexpr float kRubber = 0.35f;       // how far past an edge a drag pulls
constexpr double kSpring = 14.0;       // spring-back rate

// std::clamp needs its low bound not above its high one, so a negative max counts as 0.
float clampTo(float v, float max) { return std::clamp(v, 0.0f, std::max(0.0f, max)); }
}  // namespace

ScrollContainer::ScrollContainer(float width, float height, Direction direction)
    : direction_(direction), w_(width), h_(height) {
    content_ = Container::create();
    addChild(content_);
    setClipRect(Rect{0, 0, w_, h_});
    on(DisplayEvents::TOUCH, [this](Event& e) { onTouch(e); });
    on(UiEvents::MOUSE_WHEEL, [this](Event& e) { onWheel(e); });
    // The frame listener is held in frames_ only while on the stage; off it, flings and timed
    // scrolls stand still.
    on(DisplayEvents::ADDED_TO_STAGE, [this](Event&) {
        if (Stage* s = stage())
            frames_ = s->addEventListener(DisplayEvents::ENTER_FRAME, [this](Event& e) {
                if (auto* f = EnterFrameEvent::from(e)) advance(f->passedTime());
            });
    });
    on(DisplayEvents::REMOVED_FROM_STAGE, [this](Event&) { frames_.reset(); });
}

ScrollContainer::~ScrollContainer() = default;

void ScrollContainer::setViewSize(float w, float h) {
    w_ = w;
    h_ = h;
    setClipRect(Rect{0, 0, w_, h_});
    // A larger view shortens the range, so the position is clamped again: with content 500 high,
    // growing the view from 200 to 400 lowers the maximum from 300 to 100.
    setPosition2(sx_, sy_, false);
}

float ScrollContainer::maxHorizontalScrollPosition() const {
    // Measured in the content's own space, so the present scroll offset does not enter the result.
    Rect b = content_->getBounds(content_.get());
    return std::max(0.0f, b.right() - w_);
}

float ScrollContainer::maxVerticalScrollPosition() const {
    Rect b = content_->getBounds(content_.get());
    return std::max(0.0f, b.bottom() - h_);
}

void ScrollContainer::setHorizontalScrollPosition(float x) { setPosition2(x, sy_, false); }

void ScrollContainer::setVerticalScrollPosition(float y) { setPosition2(sx_, y, false); }

void ScrollContainer::setPosition2(float x, float y, bool allowOvershoot) {
    if (!scrollsX()) x = 0;
    if (!scrollsY()) y = 0;
    if (!allowOvershoot) {
        x = clampTo(x, maxHorizontalScrollPosition());
        y = clampTo(y, maxVerticalScrollPosition());
    }
    // An unchanged position sends no event, so advance() can call this on every frame at rest.
    if (x == sx_ && y == sy_) return;
    sx_ = x;
    sy_ = y;
    // The content is moved before the event, so SCROLL listeners see the new position in place.
    applyPosition();
    dispatch(UiEvents::SCROLL);
}

void ScrollContainer::applyPosition() { content_->setPosition(-sx_, -sy_); }

void ScrollContainer::scrollToPosition(float x, float y, double seconds) {
    stopScrolling();
    x = clampTo(x, maxHorizontalScrollPosition());
    y = clampTo(y, maxVerticalScrollPosition());
    // Jumping at once also keeps a zero duration out of the division in advance().
    if (seconds <= 0) return setPosition2(x, y, false);
    animating_ = true;
    fromX_ = sx_;
    fromY_ = sy_;
    toX_ = x;
    toY_ = y;
    animTime_ = 0;
    animDuration_ = seconds;
}

void ScrollContainer::stopScrolling() {
    animating_ = false;
    vx_ = vy_ = 0;
}

bool ScrollContainer::isScrolling() const {
    // A position past an edge counts as scrolling even at zero speed, since the spring-back is
    // still to come.
    bool outside = sx_ < 0 || sy_ < 0 || sx_ > maxHorizontalScrollPosition() || sy_ > maxVerticalScrollPosition();
    return animating_ || vx_ != 0 || vy_ != 0 || dragging_ || outside;
}

void ScrollContainer::advance(double dt) {
    if (dt <= 0) return;
    if (animating_) {
        animTime_ += dt;
        double k = std::min(1.0, animTime_ / animDuration_);
        // Eases out: half the time covers 0.75 of the way, and k = 1 gives exactly 1.
        double e = 1 - (1 - k) * (1 - k);
        setPosition2(static_cast<float>(fromX_ + (toX_ - fromX_) * e), static_cast<float>(fromY_ + (toY_ - fromY_) * e),
                     false);
        if (k >= 1) animating_ = false;
        return;
    }
    // While a touch is followed, onTouch() sets the position, and no fling or spring may pull
    // against it.
    if (tracking_) return;
    float maxX = maxHorizontalScrollPosition(), maxY = maxVerticalScrollPosition();
    float x = sx_ + vx_ * static_cast<float>(dt), y = sy_ + vy_ * static_cast<float>(dt);
    auto settle = [&](float& pos, float& v, float max) {
        bool outside = pos < 0 || pos > max;
        if (outside && !elastic_) {
            pos = clampTo(pos, max);
            v = 0;
            return;
        }
        // The exponential makes the decay independent of the frame rate: inside the edges 1000
        // px/s falls to about 368 after 0.25 s. Past an edge it falls six times as fast.
        v *= static_cast<float>(std::exp(-dt * (outside ? kFriction * 6 : kFriction)));
        if (std::fabs(v) < kStop) v = 0;
        if (outside && v == 0) {
            float edge = clampTo(pos, max);
            // Closes a share of the gap each frame, about 22% at 16 ms. The cap at 1 makes a long
            // frame land on the edge and not beyond it.
            pos += (edge - pos) * static_cast<float>(std::min(1.0, dt * kSpring));
            if (std::fabs(edge - pos) < 0.5f) pos = edge;
        }
    };
    settle(x, vx_, maxX);
    settle(y, vy_, maxY);
    // Overshoot is allowed here because settle has already clamped the axes that must not pass an
    // edge.
    setPosition2(x, y, true);
}

void ScrollContainer::onTouch(Event& e) {
    const TouchEvent* te = TouchEvent::from(e);
    if (!te) return;
    // One touch is followed at a time; others are ignored until it ends.
    if (!tracking_) {
        const Touch* t = te->getTouch(this, TouchPhase::Began);
        if (!t) return;
        tracking_ = true;
        dragging_ = false;
        touchId_ = t->id;
        grabX_ = t->globalX;
        grabY_ = t->globalY;
        grabSx_ = sx_;
        grabSy_ = sy_;
        // A press stops a fling where it is, and is no tap on what lies under it.
        TouchClaim::release(t->id);
        if (std::hypot(vx_, vy_) >= kMinFling) TouchClaim::claim(*t);
        animating_ = false;
        // Cleared only after the claim above has read the fling speed.
        vx_ = vy_ = 0;
        samples_.clear();
        samples_.push_back({t->timestamp, t->globalX, t->globalY});
        return;
    }
    const Touch* t = te->getTouch(this, std::nullopt, touchId_);
    if (!t) return;
    if (t->phase == TouchPhase::Moved) {
        float dx = t->globalX - grabX_, dy = t->globalY - grabY_;
        if (!dragging_) {
            // On a single axis only movement along it counts, so a sideways swipe over a vertical
            // list starts no drag here.
            float moved = direction_ == Direction::Vertical     ? std::fabs(dy)
                          : direction_ == Direction::Horizontal ? std::fabs(dx)
                                                                : std::hypot(dx, dy);
            if (moved < threshold_) return;
            dragging_ = true;
            TouchClaim::claim(*t);
            // Start from here, so the content does not jump by the threshold.
            grabX_ = t->globalX;
            grabY_ = t->globalY;
            grabSx_ = sx_;
            grabSy_ = sy_;
            dx = dy = 0;
        }
        // Past an edge the content follows at 0.35 of the finger's movement: with a maximum of
        // 300, a target of 400 shows 335 and a target of -100 shows -35. Targets are taken from
        // the grab point, so dragging back retraces the same path.
        auto rubber = [&](float target, float max) {
            if (!elastic_) return clampTo(target, max);
            if (target < 0) return target * kRubber;
            if (target > max) return max + (target - max) * kRubber;
            return target;
        };
        setPosition2(rubber(grabSx_ - dx, maxHorizontalScrollPosition()),
                     rubber(grabSy_ - dy, maxVerticalScrollPosition()), true);
        // Samples older than the window are dropped, but two stay, so there is a start and an end
        // to measure between.
        samples_.push_back({t->timestamp, t->globalX, t->globalY});
        while (samples_.size() > 2 && t->timestamp - samples_.front().t > kSampleWindow) samples_.pop_front();
    } else if (t->phase == TouchPhase::Ended) {
        tracking_ = false;
        if (dragging_ && samples_.size() >= 2) {
            // The release counts as a sample too. After a finger has rested in place, only the
            // last move and the release remain, nearly at the same point, so no fling starts.
            samples_.push_back({t->timestamp, t->globalX, t->globalY});
            while (samples_.size() > 2 && t->timestamp - samples_.front().t > kSampleWindow) samples_.pop_front();
            const Sample& a = samples_.front();
            const Sample& b = samples_.back();
            double span = b.t - a.t;
            // Samples with equal timestamps have no speed and would divide by zero.
            if (span > 0 && t->timestamp - b.t < kSampleWindow) {
                // The scroll position runs against the finger: moving 50 px left in 0.1 s gives
                // +500 px/s.
                float vx = scrollsX() ? static_cast<float>(-(b.x - a.x) / span) : 0;
                float vy = scrollsY() ? static_cast<float>(-(b.y - a.y) / span) : 0;
                if (std::hypot(vx, vy) >= kMinFling) {
                    vx_ = vx;
                    vy_ = vy;
                }
            }
        }
        dragging_ = false;
    }
}

void ScrollContainer::onWheel(Event& e) {
    // Either our own event or a plain one carrying the turn as a Point (dx, dy), so the window
    // loop can send wheel turns without knowing the UI kit.
    float dx = 0, dy = 0;
    if (const MouseWheelEvent* w = MouseWheelEvent::from(e)) {
        dx = w->dx();
        dy = w->dy();
    } else if (const Point* p = e.data<Point>()) {
        dx = p->x;
        dy = p->y;
    } else {
        return;
    }
    float maxX = maxHorizontalScrollPosition(), maxY = maxVerticalScrollPosition();
    bool canY = scrollsY() && maxY > 0, canX = scrollsX() && maxX > 0;
    if (!canX && !canY) return;  // let an outer container have it
    stopScrolling();
    if (!canY && dx == 0) dx = dy;  // a plain wheel scrolls a horizontal list
    setPosition2(sx_ - dx * wheelStep_, sy_ - dy * wheelStep_, false);
    // Stopped even when the position was already at its end, so an outer container does not take
    // over the turn there.
    e.stopPropagation();
}

bool ScrollContainer::routeWheel(Stage& stage, float x, float y, float dx, float dy) {
    DisplayObject* hit = stage.hitTest({x, y});
    if (!hit) return false;
    MouseWheelEvent e(dx, dy);
    hit->dispatchEvent(e);
    // True means that something lay under the point, not that anything scrolled.
    return true;
}

Rect ScrollContainer::getBounds(const DisplayObject* targetSpace) const {
    // Reports the view and not the content, so content scrolled out of sight does not enlarge the
    // bounds.
    return transformationMatrixTo(targetSpace).transformRect({0, 0, w_, h_});
}

DisplayObject* ScrollContainer::hitTest(Point local) {
    // The view is tested before the children, so content clipped away cannot be hit.
    if (!visible() || !touchable() || !Rect{0, 0, w_, h_}.contains(local)) return nullptr;
    if (DisplayObject* hit = Container::hitTest(local)) return hit;
    // Empty space between the items hits the container itself, so drags and wheel turns work there
    // too.
    return this;
}

}  // namespace zem
