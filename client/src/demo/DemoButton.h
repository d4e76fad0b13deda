#pragma once
#include <functional>
#include <string>

#include "display/Container.h"
#include "display/TextField.h"
#include "display/TextureAtlas.h"
#include "display/ThreeSliceImage.h"

namespace zem::demo {

// A button-like element: three skins (up, hover, down), one touch target, hand cursor, and a
// click when a touch that began on it ends over it.
class DemoButton : public Container {
public:
    DemoButton(const TextureAtlas& atlas, const std::string& skin, const std::string& label, float width);
    static std::shared_ptr<DemoButton> create(const TextureAtlas& atlas, const std::string& skin,
                                              const std::string& label, float width);

    void setLabel(const std::string& text) { label_->setText(text); }
    std::function<void()> onClick;

private:
    enum class State { Up, Hover, Down };
    void setState(State s);
    void onTouch(Event& e);

    ThreeSliceImage::Ptr up_, hover_, down_;
    TextField::Ptr label_;
    State state_ = State::Up;
    Subscription touchSub_;
};

}  // namespace zem::demo
