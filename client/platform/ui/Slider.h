#pragma once
#include "display/Container.h"

namespace zem {

// A value between a minimum and a maximum chosen by moving a thumb along a track. The thumb
// travels between inset and track length - inset; a vertical slider has its maximum at the
// top. Dragging the thumb, or pressing the track (the thumb jumps there, then drags), changes
// the value; CHANGE follows every change. A step above 0 snaps values to min + k x step.
class Slider : public Container {
public:
    using Ptr = std::shared_ptr<Slider>;
    enum class Direction { Horizontal, Vertical };

    static Ptr create(Direction d, DisplayObject::Ptr track, DisplayObject::Ptr thumb) {
        return std::make_shared<Slider>(d, std::move(track), std::move(thumb));
    }
    Slider(Direction direction, DisplayObject::Ptr track, DisplayObject::Ptr thumb);

    double minimum() const { return min_; }
    double maximum() const { return max_; }
    double value() const { return value_; }
    double step() const { return step_; }
    void setMinimum(double v);
    void setMaximum(double v);
    void setStep(double v);
    // Clamped to the range and snapped to the step.
    void setValue(double v);

    // Travel inset at both ends of the track.
    void setThumbInset(float inset);
    float thumbInset() const { return inset_; }
    // The track's length along the direction and the thumb's offset along it.
    float trackLength() const;
    float thumbPosition() const;
    // The value a thumb offset (along the direction, as thumbPosition) stands for.
    double valueForThumbPosition(float position) const;

    void setTrackSkin(DisplayObject::Ptr s);
    void setThumbSkin(DisplayObject::Ptr s);
    const DisplayObject::Ptr& track() const { return track_; }
    const DisplayObject::Ptr& thumb() const { return thumb_; }
    Direction direction() const { return direction_; }
    // Resizes the track (length along the direction).
    void setTrackLength(float length);

    DisplayObject* hitTest(Point local) override;
    void validate();

private:
    void onTouch(Event& e);
    float thumbLength() const;
    float travel() const;
    double snap(double v) const;

    Direction direction_;
    DisplayObject::Ptr track_, thumb_;
    double min_ = 0, max_ = 1, value_ = 0, step_ = 0;
    float inset_ = 0;
    bool dragging_ = false;
    float grab_ = 0;  // where on the thumb the pointer holds it
};

}  // namespace zem
