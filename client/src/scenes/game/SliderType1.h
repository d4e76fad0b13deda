#pragma once
#include <memory>

#include "events/EventDispatcher.h"
#include "q/QButton.h"
#include "ui/Slider.h"

// The vertical bet slider (maximum at the top). The amount grows with the square of the
// thumb's travel and keeps to round steps of the table's stake; a tooltip follows the thumb and
// an ALL-IN notice rises at the top.
class SliderType1 : public zem::Slider {
public:
    using Ptr = std::shared_ptr<SliderType1>;
    static Ptr create();
    SliderType1(zem::DisplayObject::Ptr track, zem::DisplayObject::Ptr thumb);

    // Runs on every change of the position.
    void valueChanged();
    // Puts the tooltip beside the thumb.
    void placeTooltip();
    bool allInShown() const { return allIn->visible(); }

    // The step amounts keep to: the largest power of ten not above the minimum bet (a table whose
    // least bet is 200 moves in hundreds), 1 below 10.
    static double stepFor(double minimum);
    // The amount on that step, never outside the range; the top (all-in) is the maximum itself,
    // and below it the amount stays under the maximum.
    static double snapToStep(double amount, double minimum, double maximum, bool atTop);

    double realValue = 0;
    QButton::Ptr tooltip, allIn;

private:
    zem::Subscription change_;
    bool inChange_ = false;
};
