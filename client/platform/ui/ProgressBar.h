#pragma once
#include "display/Container.h"

namespace zem {

// A horizontal bar: a background skin and a fill skin whose width follows the value between
// minimum and maximum (0 to 1 by default). The fill is hidden at the minimum. Takes no touches.
class ProgressBar : public Container {
public:
    using Ptr = std::shared_ptr<ProgressBar>;
    static Ptr create(DisplayObject::Ptr background, DisplayObject::Ptr fill) {
        return std::make_shared<ProgressBar>(std::move(background), std::move(fill));
    }
    ProgressBar(DisplayObject::Ptr background, DisplayObject::Ptr fill);

    double value() const { return value_; }
    void setValue(double v);
    double minimum() const { return min_; }
    double maximum() const { return max_; }
    void setRange(double min, double max);
    // Space between the background's edges and the fill.
    void setPadding(float p);
    void setBarWidth(float w);
    float barWidth() const { return w_; }
    const DisplayObject::Ptr& background() const { return background_; }
    const DisplayObject::Ptr& fill() const { return fill_; }
    // The fill's width for the current value.
    float fillWidth() const;

private:
    void validate();
    DisplayObject::Ptr background_, fill_;
    double value_ = 0, min_ = 0, max_ = 1;
    float w_ = 0, h_ = 0, padding_ = 0;
};

}  // namespace zem
