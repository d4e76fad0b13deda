/*
 * Builds a two-state switch from track and thumb skins plus two labels, and turns touches into its
 * state. validate derives the layout from selected_, dragging_ and the size w_ by h_, so code that
 * changes a skin or the state calls it afterwards. During a drag onTouch moves the thumb itself,
 * then leaves the outcome to setIsSelected, the one place that changes selected_ and dispatches
 * CHANGE. A new text or format needs only fitLabels, because the label boxes keep their size.
 */
#include "ui/ToggleSwitch.h"

#include <cmath>

#include "display/DisplayEvents.h"
#include "display/TouchEvent.h"
#include "ui/UiEvents.h"

namespace zem {

namespace {
// Measured in the switch's own space, as onTouch converts both points before comparing them.
constexpr float kDragThreshold = 6;
}

ToggleSwitch::ToggleSwitch(DisplayObject::Ptr onTrack, DisplayObject::Ptr offTrack, DisplayObject::Ptr thumb) {
    TextFormat f;
    f.align = TextAlign::Center;
    f.verticalAlign = VerticalAlign::Center;
    textSize_ = f.size;
    onLabel_ = TextField::create(0, 0, "", f);
    offLabel_ = TextField::create(0, 0, "", f);
    onLabel_->setWordWrap(false);
    offLabel_->setWordWrap(false);
    onLabel_->setTouchable(false);
    offLabel_->setTouchable(false);
    addChild(onLabel_);
    addChild(offLabel_);
    setTouchGroup(true);
    setUseHandCursor(true);
    // The labels are already children, so inserting the tracks at the bottom puts them behind the
    // texts, and the thumb goes on top of everything.
    replace(onTrack_, std::move(onTrack), 0);
    // The size is taken from the on track once. Skins set later are stretched to it in validate.
    if (onTrack_) {
        w_ = onTrack_->width();
        h_ = onTrack_->height();
    }
    replace(offTrack_, std::move(offTrack), 1);
    replace(thumb_, std::move(thumb), numChildren());
    on(DisplayEvents::TOUCH, [this](Event& e) { onTouch(e); });
    validate();
}

void ToggleSwitch::replace(DisplayObject::Ptr& slot, DisplayObject::Ptr s, int index) {
    // A replaced skin hands its depth to the new one; index counts only while the slot is empty.
    // The depth has to be read before the old skin is removed.
    int at = slot ? getChildIndex(slot.get()) : index;
    if (slot) removeChild(slot.get());
    slot = std::move(s);
    if (!slot) return;
    slot->setTouchable(false);
    addChildAt(slot, std::min(at, numChildren()));
}

void ToggleSwitch::setOnTrackSkin(DisplayObject::Ptr s) {
    replace(onTrack_, std::move(s), 0);
    validate();
}

void ToggleSwitch::setOffTrackSkin(DisplayObject::Ptr s) {
    replace(offTrack_, std::move(s), onTrack_ ? 1 : 0);
    validate();
}

void ToggleSwitch::setThumbSkin(DisplayObject::Ptr s) {
    replace(thumb_, std::move(s), numChildren());
    validate();
}

void ToggleSwitch::setOnText(std::string t) {
    onLabel_->setText(std::move(t));
    fitLabels();
}
void ToggleSwitch::setOffText(std::string t) {
    offLabel_->setText(std::move(t));
    fitLabels();
}

void ToggleSwitch::setTextFormat(const TextFormat& format) {
    TextFormat f = format;
    f.align = TextAlign::Center;
    f.verticalAlign = VerticalAlign::Center;
    textSize_ = f.size;
    onLabel_->setFormat(f);
    offLabel_->setFormat(f);
    fitLabels();
}

void ToggleSwitch::fitLabels() {
    // Each text on one line beside the thumb: a longer word gets smaller, down to 0.7 of the size.
    for (const auto& label : {onLabel_, offLabel_}) {
        // Measuring starts again from the full size; otherwise a label once shrunk would stay
        // small after its text got shorter.
        TextFormat f = label->format();
        f.size = textSize_;
        label->setFormat(f);
        const float room = label->getBounds(label.get()).width - 2;
        const float wide = label->textBounds().width;
        if (room > 0 && wide > room) {
            // With size 20 and room 60, a text 80 wide gets 20 * 60 / 80 = 15. One 120 wide would
            // need 10 and stops at 14.
            f.size = std::max(textSize_ * 0.7f, textSize_ * room / wide);
            label->setFormat(f);
        }
    }
}

// Never negative, which also keeps the range given to std::clamp in onTouch valid when the thumb
// is wider than the track.
float ToggleSwitch::thumbTravel() const { return thumb_ ? std::max(0.0f, w_ - thumb_->width()) : 0; }

void ToggleSwitch::validate() {
    for (auto* track : {&onTrack_, &offTrack_})
        if (*track) {
            (*track)->setWidth(w_);
            (*track)->setHeight(h_);
        }
    // Without an off track the on track serves both states.
    if (onTrack_) onTrack_->setVisible(selected_ || !offTrack_);
    if (offTrack_) offTrack_->setVisible(!selected_);
    float thumbW = thumb_ ? thumb_->width() : 0;
    // A thumb being dragged keeps its place, so a skin or state set meanwhile does not pull it
    // from under the finger.
    if (thumb_ && !dragging_) thumb_->setPosition(selected_ ? thumbTravel() : 0, (h_ - thumb_->height()) / 2);
    // The on text sits on the side the thumb leaves free when on, the off text on the other.
    onLabel_->setPosition(0, 0);
    // For a track 100 wide and a thumb 30 wide, the on label covers 0 to 70 and the off label 30
    // to 100.
    onLabel_->setSize(std::max(0.0f, w_ - thumbW), h_);
    offLabel_->setPosition(thumbW, 0);
    offLabel_->setSize(std::max(0.0f, w_ - thumbW), h_);
    fitLabels();
    onLabel_->setVisible(selected_);
    offLabel_->setVisible(!selected_);
}

void ToggleSwitch::setIsSelected(bool on) {
    // A drag let go on the side it came from ends here: the thumb snaps back and no CHANGE is
    // sent.
    if (selected_ == on) {
        validate();
        return;
    }
    selected_ = on;
    validate();
    dispatch(UiEvents::CHANGE);
}

Rect ToggleSwitch::getBounds(const DisplayObject* targetSpace) const {
    return transformationMatrixTo(targetSpace).transformRect({0, 0, w_, h_});
}

// The whole track area answers as the switch itself, so skins and labels never become the touch
// target.
DisplayObject* ToggleSwitch::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    return Rect{0, 0, w_, h_}.contains(local) ? this : nullptr;
}

void ToggleSwitch::onTouch(Event& e) {
    const TouchEvent* te = TouchEvent::from(e);
    const Touch* t = te ? te->getTouch(this) : nullptr;
    if (!t || !thumb_) return;
    Point p = t->getLocation(this);
    if (t->phase == TouchPhase::Began) {
        dragging_ = false;
        // Remembers where on the thumb the finger landed, so that the thumb does not jump when the
        // drag starts.
        dragOffset_ = p.x - thumb_->x();
    } else if (t->phase == TouchPhase::Moved) {
        Point start = globalToLocal({t->startGlobalX, t->startGlobalY});
        if (!dragging_ && std::fabs(p.x - start.x) >= kDragThreshold) dragging_ = true;
        if (dragging_) thumb_->setX(std::clamp(p.x - dragOffset_, 0.0f, thumbTravel()));
    } else if (t->phase == TouchPhase::Ended) {
        if (dragging_) {
            // Cleared before the state is set, because validate does not place the thumb while
            // this is true.
            dragging_ = false;
            // The thumb's middle decides: on a track of 100 with a thumb of 30, x = 36 puts it at
            // 51 and means on, while x = 35 gives exactly 50 and means off.
            setIsSelected(thumb_->x() + thumb_->width() / 2 > w_ / 2);
        } else if (Rect{0, 0, w_, h_}.contains(p)) {
            setIsSelected(!selected_);
        }
        validate();
    }
}

}  // namespace zem
