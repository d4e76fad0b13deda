/*
 * Provides the vertical bet slider: the thumb's position is turned into a rounded chip amount in
 * realValue, shown in a tooltip beside the thumb, with an all-in badge at the top. Every change of
 * value passes through valueChanged(), which computes the amount, rounds the thumb's value, places
 * the tooltip and then the badge.
 */
#include "scenes/game/SliderType1.h"

#include <cmath>

#include "Settings.h"
#include "scenes/game/TableKit.h"
#include "ui/UiEvents.h"

using namespace table;

SliderType1::Ptr SliderType1::create() {
    auto track = image("chips-bar-pane");
    auto thumb = image("chips-bar-slider");
    auto s = std::make_shared<SliderType1>(track, thumb);
    // The listener needs the shared pointer, which does not exist yet inside the constructor, so
    // sliders should be made through create().
    s->change_ =
        s->addEventListener(zem::UiEvents::CHANGE, s, [](SliderType1& self, zem::Event&) { self.valueChanged(); });
    return s;
}

SliderType1::SliderType1(zem::DisplayObject::Ptr track, zem::DisplayObject::Ptr thumb)
    : zem::Slider(Direction::Vertical, std::move(track), std::move(thumb)) {
    setThumbInset(u(110));
    setMinimum(0);
    setMaximum(1);
    setValue(0.5);
    tooltip = std::make_shared<QButton>(0, tex("chips-bar-value"));
    tooltip->setTouchable(false);
    zem::TextFormat f;
    f.font = "OpenSans";
    f.size = u(30);
    f.color = 0x101010;
    f.align = zem::TextAlign::Center;
    f.verticalAlign = zem::VerticalAlign::Center;
    tooltip->setTextFormat(f);
    tooltip->setHorizontalAlign("center");
    tooltip->setVerticalAlign("middle");
    addChild(tooltip);
    allIn = std::make_shared<QButton>(0, tex("chips-bar-max-notice"));
    allIn->setTouchable(false);
    f.font = "OpenSansBold";
    f.color = 0xFFFFFF;
    allIn->setTextFormat(f);
    allIn->setHorizontalAlign("center");
    allIn->setVerticalAlign("middle");
    allIn->setLabel(Q::text("ALL_IN"));
    allIn->setVisible(false);
    addChild(allIn);
}

void SliderType1::placeTooltip() {
    const float thumbCentre = thumbPosition() + (thumb() ? thumb()->height() / 2 : 0);
    tooltip->setPosition(-tooltip->buttonWidth() - u(10), thumbCentre - tooltip->buttonHeight() / 2);
}

// The largest power of ten not above the minimum: 250 gives 100. Anything below 10, and NaN, gives
// 1.
double SliderType1::stepFor(double minimum) {
    if (!(minimum >= 10)) return 1;
    return std::pow(10.0, std::floor(std::log10(minimum)));
}

// With a minimum of 250 and a maximum of 1900 the step is 100: 1234 becomes 1200, while 1880 would
// round to 1900 and is brought down to 1800. The final max() matters when rounding falls below the
// minimum, as 241 does with a minimum of 240.
double SliderType1::snapToStep(double amount, double minimum, double maximum, bool atTop) {
    if (atTop || amount >= maximum) return atTop ? maximum : amount;
    if (amount <= minimum) return minimum;
    const double step = stepFor(minimum);
    double snapped = std::round(amount / step) * step;
    // Below the top the amount stays short of everything (that is the all-in's place).
    if (snapped >= maximum) snapped = std::floor((maximum - 1) / step) * step;
    return std::max(minimum, snapped);
}

void SliderType1::valueChanged() {
    const double lo = minimum(), hi = maximum();
    // The share is squared below, giving finer control over small bets: halfway between 100 and
    // 1100 stands for 350, not 600.
    const double t = hi > lo ? (value() - lo) / (hi - lo) : 1.0;
    // A range without width stands for its one amount.
    realValue = snapToStep(std::round(lo + t * t * (hi - lo)), lo, hi, value() >= hi);
    tooltip->setLabel(Settings::getSum(realValue));
    // setValue() can lead back here through the CHANGE event; the flag stops the nested call from
    // rounding again.
    if (!inChange_) {
        inChange_ = true;
        setValue(std::round(value()));
        inChange_ = false;
    }
    // The badge takes its start position from the tooltip, so the tooltip is placed first.
    placeTooltip();
    if (value() >= hi) {
        // The badge rises only when it first appears; further changes at the top do not restart
        // it.
        if (!allIn->visible()) {
            allIn->setLabel(Q::text("ALL_IN"));
            allIn->setPosition(tooltip->x(), tooltip->y());
            allIn->setAlpha(0);
            allIn->setVisible(true);
            tween(allIn, 0.05,
                  QTweenOptions().to("alpha", 1).to("y", tooltip->y() - (tooltip->buttonHeight() - u(15))));
        }
    } else if (allIn->visible()) {
        allIn->setVisible(false);
        allIn->setAlpha(0);
        QTweenManager::removeTweenOf(allIn.get());
        allIn->setY(tooltip->y());
    }
}
