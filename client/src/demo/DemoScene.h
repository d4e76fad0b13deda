#pragma once
#include <memory>
#include <vector>

#include "display/Container.h"
#include "display/Image.h"
#include "display/Juggler.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "display/TextureAtlas.h"

namespace zem::demo {

class DemoButton;
class DemoTextInput;

// The display runtime's show piece: thousands of moving atlas sprites in a clipped field,
// nested scaled and clipped containers, stretched slice skins, rich text, a greyed picture,
// a button and a text entry. Laid out for 1024 x 768 and scaled to the stage.
class DemoScene : public Container {
public:
    static std::shared_ptr<DemoScene> create(Stage& stage, Juggler& juggler, int spriteCount = 2500);
    DemoScene() = default;

    // Moves the sprites by the passed seconds.
    void update(double seconds);
    void layout(float stageWidth, float stageHeight);

private:
    struct Sprite {
        Image::Ptr image;
        float vx, vy, spin;
    };
    void build(Stage& stage, Juggler& juggler, int spriteCount);

    TextureAtlas::Ptr atlas_;
    Image::Ptr felt_;
    Container::Ptr design_, field_, spinner_;
    std::vector<Sprite> sprites_;
    TextField::Ptr counter_, echo_;
    std::shared_ptr<DemoButton> button_;
    std::shared_ptr<DemoTextInput> input_;
    int clicks_ = 0;
    double time_ = 0;
    SubscriptionBag subs_;
};

}  // namespace zem::demo
