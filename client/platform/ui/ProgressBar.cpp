/*
 * Draws a value as the width of a fill skin inside a background skin. The setters store their
 * input and end in validate(), which works out the fill's width, place and visibility anew from
 * the fields. The bar's size comes from the background, or from the fill when there is none.
 */
#include "ui/ProgressBar.h"

#include <algorithm>

namespace zem {

ProgressBar::ProgressBar(DisplayObject::Ptr background, DisplayObject::Ptr fill)
    : background_(std::move(background)), fill_(std::move(fill)) {
    if (background_) {
        w_ = background_->width();
        h_ = background_->height();
        addChild(background_);
    }
    if (fill_) {
        if (!background_) {
            w_ = fill_->width();
            h_ = fill_->height();
        }
        addChild(fill_);
    }
    setTouchable(false);
    validate();
}

void ProgressBar::setValue(double v) {
    // The ends may be given in reverse order, but std::clamp needs low <= high.
    value_ = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    validate();
}

void ProgressBar::setRange(double min, double max) {
    min_ = min;
    max_ = max;
    setValue(value_);
}

void ProgressBar::setPadding(float p) {
    padding_ = p;
    validate();
}

void ProgressBar::setBarWidth(float w) {
    w_ = w;
    validate();
}

float ProgressBar::fillWidth() const {
    double range = max_ - min_;
    // Equal ends would divide by zero. Value 50 in 0 to 200 is 0.25; with width 104 and padding 2
    // the fill is 25 wide.
    double ratio = range != 0 ? (value_ - min_) / range : 0;
    return static_cast<float>(ratio) * std::max(0.0f, w_ - 2 * padding_);
}

void ProgressBar::validate() {
    if (background_) background_->setWidth(w_);
    if (!fill_) return;
    float fw = fillWidth();
    fill_->setVisible(fw > 0);
    fill_->setPosition(padding_, padding_);
    if (fw > 0) fill_->setWidth(fw);
}

}  // namespace zem
