#pragma once
#include <memory>

#include "events/EventDispatcher.h"
#include "q/QButton.h"
#include "ui/Slider.h"

// The vertical bet slider (maximum at the top). The amount grows with the square of the
// thumb's travel; a tooltip follows the thumb and an ALL-IN notice rises at the top.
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

    double realValue = 0;
    QButton::Ptr tooltip, allIn;

private:
    zem::Subscription change_;
    bool inChange_ = false;
};
