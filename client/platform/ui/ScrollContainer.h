#pragma once
#include <deque>

#include "display/Container.h"
#include "events/EventDispatcher.h"

namespace zem {

class Stage;

// A clipped view onto a larger content, scrolled by dragging, by the mouse wheel or from code.
// A touch becomes a drag only once it has moved tapThreshold pixels; from then on it is
// claimed (TouchClaim), so what it began on does not take it as a tap. A released drag flings
// on with inertia; elastic edges let it pull past the ends and spring back. Time runs on the
// stage's frames (or advance() in tests). SCROLL follows every change of position.
class ScrollContainer : public Container {
public:
    using Ptr = std::shared_ptr<ScrollContainer>;
    enum class Direction { Vertical, Horizontal, Both };

    static Ptr create(float w, float h, Direction d = Direction::Vertical) {
        return std::make_shared<ScrollContainer>(w, h, d);
    }
    ScrollContainer(float width, float height, Direction direction = Direction::Vertical);
    ~ScrollContainer() override;

    // The scrolled content; add children here.
    const Container::Ptr& content() const { return content_; }
    DisplayObject::Ptr addItem(DisplayObject::Ptr item) { return content_->addChild(std::move(item)); }

    void setViewSize(float w, float h);
    float viewWidth() const { return w_; }
    float viewHeight() const { return h_; }
    Direction direction() const { return direction_; }

    float horizontalScrollPosition() const { return sx_; }
    float verticalScrollPosition() const { return sy_; }
    void setHorizontalScrollPosition(float x);
    void setVerticalScrollPosition(float y);
    float maxHorizontalScrollPosition() const;
    float maxVerticalScrollPosition() const;
    // Scrolls there (clamped), at once or over the given seconds.
    void scrollToPosition(float x, float y, double seconds = 0);
    // Stops a fling, a spring-back or an animated scroll.
    void stopScrolling();
    bool isScrolling() const;
    bool isDragging() const { return dragging_; }

    void setTapThreshold(float px) { threshold_ = px; }
    float tapThreshold() const { return threshold_; }
    void setElastic(bool on) { elastic_ = on; }
    bool elastic() const { return elastic_; }
    // Pixels moved per wheel step.
    void setWheelStep(float px) { wheelStep_ = px; }

    // Moves flings and animations on by dt seconds (the stage's frames call it).
    void advance(double dt);

    // Sends a wheel turn to the element under a stage point; it bubbles to the scroll
    // containers above it. False when nothing is there.
    static bool routeWheel(Stage& stage, float x, float y, float dx, float dy);

    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;

private:
    void onTouch(Event& e);
    void onWheel(Event& e);
    void applyPosition();
    void setPosition2(float x, float y, bool allowOvershoot);
    bool scrollsX() const { return direction_ != Direction::Vertical; }
    bool scrollsY() const { return direction_ != Direction::Horizontal; }

    Container::Ptr content_;
    Direction direction_;
    float w_, h_;
    float sx_ = 0, sy_ = 0;
    float threshold_ = 10;
    bool elastic_ = true;
    float wheelStep_ = 40;

    bool tracking_ = false, dragging_ = false;
    int touchId_ = -1;
    float grabX_ = 0, grabY_ = 0, grabSx_ = 0, grabSy_ = 0;
    struct Sample {
        double t;
        float x, y;
    };
    std::deque<Sample> samples_;
    float vx_ = 0, vy_ = 0;
    bool animating_ = false;
    float fromX_ = 0, fromY_ = 0, toX_ = 0, toY_ = 0;
    double animTime_ = 0, animDuration_ = 0;
    Subscription frames_;
};

}  // namespace zem
