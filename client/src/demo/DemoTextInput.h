#pragma once
#include <functional>
#include <string>

#include "display/Container.h"
#include "display/Juggler.h"
#include "display/NineSliceImage.h"
#include "display/Quad.h"
#include "display/TextField.h"
#include "display/TextureAtlas.h"

namespace zem::demo {

// A one-line text entry: takes the focus when touched, then typed and composed text, Backspace,
// Enter (submits), Ctrl+V (paste) and Ctrl+C (copy all). A caret blinks at the end.
class DemoTextInput : public Container {
public:
    static std::shared_ptr<DemoTextInput> create(const TextureAtlas& atlas, float width, Juggler& juggler);
    DemoTextInput(const TextureAtlas& atlas, float width);

    const std::string& text() const { return text_; }
    void setText(std::string t);
    std::function<void(const std::string&)> onSubmit;

private:
    void refresh();
    void onKey(Event& e);

    NineSliceImage::Ptr bk_;
    TextField::Ptr field_;
    Quad::Ptr caret_;
    std::string text_, composing_;
    std::string prompt_ = "Type here...";
    SubscriptionBag subs_;
    AnimationHandle blink_;
};

}  // namespace zem::demo
