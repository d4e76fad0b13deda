/*
 * Shows one of three stacked skins under a label, chosen by the phase of the touch. The factory
 * makes the object first and then subscribes its touch handler, because the handler holds a weak
 * reference that needs a shared owner. From there each touch event goes through onTouch, which
 * picks a state, to setState, which swaps the skins.
 */
#include "demo/DemoButton.h"

#include "display/TouchEvent.h"

namespace zem::demo {

DemoButton::DemoButton(const TextureAtlas& atlas, const std::string& skin, const std::string& label, float width) {
    up_ = ThreeSliceImage::create(atlas.texture(skin));
    hover_ = ThreeSliceImage::create(atlas.texture(skin + "-hover"));
    down_ = ThreeSliceImage::create(atlas.texture(skin + "-down"));
    for (auto& s : {up_, hover_, down_}) {
        s->setWidth(width);
        addChild(s);
    }
    TextFormat f;
    f.font = "OpenSansBold";
    f.size = 22;
    f.color = 0xFFFFFF;
    f.align = TextAlign::Center;
    f.verticalAlign = VerticalAlign::Center;
    label_ = TextField::create(width, up_->height(), label, f);
    addChild(label_);
    setTouchGroup(true);
    setUseHandCursor(true);
    setState(State::Up);
}

std::shared_ptr<DemoButton> DemoButton::create(const TextureAtlas& atlas, const std::string& skin,
                                               const std::string& label, float width) {
    auto b = std::make_shared<DemoButton>(atlas, skin, label, width);
    // The button keeps this subscription itself, so a strong capture would form a cycle and keep
    // the button alive.
    b->touchSub_ = b->addEventListener(DisplayEvents::TOUCH, [w = std::weak_ptr<DemoButton>(b)](Event& e) {
        if (auto self = w.lock()) self->onTouch(e);
    });
    return b;
}

void DemoButton::setState(State s) {
    state_ = s;
    up_->setVisible(s == State::Up);
    hover_->setVisible(s == State::Hover);
    down_->setVisible(s == State::Down);
    // The label sinks 2 units with the pressed skin.
    label_->setY(s == State::Down ? 2.0f : 0.0f);
}

void DemoButton::onTouch(Event& e) {
    const auto* te = TouchEvent::from(e);
    if (!te) return;
    const Touch* t = te->getTouch(this);
    if (!t) {
        // The pointer left, or a touch that began here is elsewhere now.
        setState(State::Up);
        return;
    }
    switch (t->phase) {
        case TouchPhase::Hover: setState(State::Hover); break;
        case TouchPhase::Began: setState(State::Down); break;
        // Dragging off releases the look but not the touch, so dragging back presses it again.
        case TouchPhase::Moved: setState(hitTestPoint(t->getLocation(this)) ? State::Down : State::Up); break;
        case TouchPhase::Ended: {
            bool over = hitTestPoint(t->getLocation(this));
            setState(over ? State::Hover : State::Up);
            // The state is settled before the callback runs.
            if (over && onClick) onClick();
            break;
        }
        default: break;
    }
}

}  // namespace zem::demo
