/*
 * Turns touches into a button's look and a TRIGGERED event, and lays out its skins, icon and label
 * as children. The skins of all states are children together, and showState() makes only the
 * current one visible. Setters that affect the layout store their value and end in validate(),
 * which sizes the skins, places icon and label and then refreshes the visible skin. Touches,
 * enabling and leaving the stage go through setState(), which changes no layout.
 */
#include "ui/Button.h"

#include "display/DisplayEvents.h"
#include "display/TouchEvent.h"
#include "ui/TouchClaim.h"
#include "ui/UiEvents.h"

namespace zem {

Button::Button(DisplayObject::Ptr defaultSkin) {
    TextFormat f;
    f.align = TextAlign::Center;
    f.verticalAlign = VerticalAlign::Center;
    labelField_ = TextField::create(0, 0, "", f);
    labelField_->setTouchable(false);
    labelField_->setWordWrap(true);
    addChild(labelField_);
    setTouchGroup(true);
    setUseHandCursor(true);
    on(DisplayEvents::TOUCH, [this](Event& e) { onTouch(e); });
    // Leaving the stage drops a pressed or hover look, so the button does not come back with it.
    on(DisplayEvents::REMOVED_FROM_STAGE, [this](Event&) { setState(State::Up); });
    if (defaultSkin) setDefaultSkin(std::move(defaultSkin));
    validate();
}

void Button::setSkin(State state, DisplayObject::Ptr skin) {
    auto& slot = skins_[index(state)];
    if (slot == skin) return;
    if (slot) {
        // One object may serve several states, so it leaves the child list only when no other
        // state uses it.
        bool shared = false;
        for (int i = 0; i < 4; ++i)
            if (i != index(state) && skins_[i] == slot) shared = true;
        if (!shared) removeChild(slot.get());
    }
    slot = std::move(skin);
    if (slot) {
        slot->setTouchable(false);
        // Until setSize() is called, the button follows the size of its Up skin, and validate()
        // stretches the other skins to match.
        if (state == State::Up && !sizeSet_) {
            w_ = slot->width();
            h_ = slot->height();
        }
        // A skin shared with another state is already a child. A new one goes to the bottom, under
        // the icon and label.
        if (getChildIndex(slot.get()) < 0) addChildAt(slot, 0);
    }
    validate();
}

DisplayObject::Ptr Button::currentSkin() const {
    if (auto s = skins_[index(state_)]) return s;
    return skins_[index(State::Up)];
}

bool Button::hasSkin() const {
    for (const auto& s : skins_)
        if (s) return true;
    return false;
}

void Button::setIsEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // enabled_ must be set first, because setState() turns every request into Disabled while it is
    // false.
    setState(on ? State::Up : State::Disabled);
}

void Button::setLabel(std::string text) {
    labelField_->setText(std::move(text));
    validate();
}

void Button::setTextFormat(TextFormat f) {
    // The alignment set through setHorizontalAlign/setVerticalAlign stays.
    f.align = labelField_->format().align;
    f.verticalAlign = labelField_->format().verticalAlign;
    labelField_->setFormat(std::move(f));
    validate();
}

void Button::setHorizontalAlign(const std::string& align) {
    TextFormat f = labelField_->format();
    // Any word other than left or right centres the text.
    f.align = align == "left" ? TextAlign::Left : align == "right" ? TextAlign::Right : TextAlign::Center;
    labelField_->setFormat(f);
}

void Button::setVerticalAlign(const std::string& align) {
    TextFormat f = labelField_->format();
    f.verticalAlign = align == "top"      ? VerticalAlign::Top
                      : align == "bottom" ? VerticalAlign::Bottom
                                          : VerticalAlign::Center;
    labelField_->setFormat(f);
}

void Button::setWordWrap(bool on) { labelField_->setWordWrap(on); }

void Button::setIsHtml(bool on) { labelField_->setIsHtml(on); }

void Button::setPaddings(float left, float right, float top, float bottom) {
    padL_ = left;
    padR_ = right;
    padT_ = top;
    padB_ = bottom;
    validate();
}

void Button::setIcon(DisplayObject::Ptr icon) {
    if (icon_) removeChild(icon_.get());
    icon_ = std::move(icon);
    if (icon_) {
        icon_->setTouchable(false);
        // Takes the label's place in the child order, so the icon lies above the skins and just
        // below the label.
        addChildAt(icon_, getChildIndex(labelField_.get()));
    }
    validate();
}

void Button::setSize(float w, float h) {
    sizeSet_ = true;
    w_ = w;
    h_ = h;
    validate();
}

void Button::validate() {
    // Without both sides known, the skins keep their own size and the label below sizes itself to
    // its text.
    if (w_ > 0 && h_ > 0)
        for (const auto& s : skins_)
            if (s) {
                s->setWidth(w_);
                s->setHeight(h_);
            }
    float left = padL_;
    if (icon_) {
        icon_->setPosition(padL_, (h_ - icon_->height()) / 2);
        // Leaves a gap of 4 between icon and label: with a left padding of 10 and an icon 20 wide,
        // the label starts at 34.
        left += icon_->width() + 4;
    }
    labelField_->setPosition(left, padT_);
    if (w_ > 0 && h_ > 0) {
        labelField_->setAutoSize(AutoSize::None);
        // Paddings larger than the button give an empty label area instead of a negative one.
        labelField_->setSize(std::max(0.0f, w_ - left - padR_), std::max(0.0f, h_ - padT_ - padB_));
    } else {
        labelField_->setAutoSize(AutoSize::Both);
    }
    showState();
}

void Button::showState() {
    auto current = currentSkin();
    // Compares objects and not states, so a skin shared by several slots gets the same answer for
    // each of them.
    for (const auto& s : skins_)
        if (s) s->setVisible(s == current);
}

void Button::setState(State s) {
    if (!enabled_) s = State::Disabled;
    if (state_ == s) return;
    state_ = s;
    showState();
}

Rect Button::getBounds(const DisplayObject* targetSpace) const {
    // With a known size, a label or icon that sticks out does not enlarge the bounds.
    if (w_ > 0 && h_ > 0) return transformationMatrixTo(targetSpace).transformRect({0, 0, w_, h_});
    return Container::getBounds(targetSpace);
}

DisplayObject* Button::hitTest(Point local) {
    if (!visible() || !touchable() || !enabled_) return nullptr;
    if (w_ > 0 && h_ > 0) return Rect{0, 0, w_, h_}.contains(local) ? this : nullptr;
    return Container::hitTest(local) ? this : nullptr;
}

void Button::onTouch(Event& e) {
    const TouchEvent* te = TouchEvent::from(e);
    if (!te || !enabled_) return;
    const Touch* t = te->getTouch(this);
    if (!t) {
        setState(State::Up);
        return;
    }
    Point p = t->getLocation(this);
    bool inside = w_ > 0 && h_ > 0 ? Rect{0, 0, w_, h_}.contains(p) : hitTestPoint(p);
    switch (t->phase) {
        case TouchPhase::Hover: setState(State::Hover); break;
        case TouchPhase::Began: setState(State::Down); break;
        // A touch claimed elsewhere, such as by a ScrollContainer that began to drag, releases the
        // pressed look even while it is still inside.
        case TouchPhase::Moved: setState(inside && !TouchClaim::isClaimed(*t) ? State::Down : State::Up); break;
        case TouchPhase::Ended: {
            bool tap = inside && !TouchClaim::isClaimed(*t);
            // Only touch 0 goes back to Hover. The state is settled before TRIGGERED is sent, so a
            // listener that disables the button is not overruled.
            setState(inside && t->id == 0 ? State::Hover : State::Up);
            if (tap) dispatch(UiEvents::TRIGGERED);
            break;
        }
        case TouchPhase::Stationary: break;
    }
}

}  // namespace zem
