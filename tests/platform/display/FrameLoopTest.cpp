// The application's frame loop draws a frame only when it shows something new, and the frame's
// broadcast keeps its order and its snapshot of the children without a copy per container.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "display/Application.h"
#include "display/ColorMatrixFilter.h"
#include "display/DisplayEvents.h"
#include "display/EnterFrameEvent.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "display/Stage.h"
#include "display/Texture.h"

using namespace zem;

namespace {

// Pixels are packed as RGBA with alpha in the low byte, so shifting by 8 drops the alpha:
// 0xFF0000FF becomes 0xFF0000, the form the quads take their colours in.
uint32_t rgb(uint32_t rgba) { return rgba >> 8; }

class FrameLoop : public ::testing::Test {
protected:
    // Puts a red quad at (0,0) to (10,10) and a green 4x4 image at x 20, so that (5,5) and (21,1)
    // are sample points inside each. The first frame is run here, which lets each test start from
    // a picture that is already on screen and unchanged.
    void SetUp() override {
        AppOptions o;
        o.headless = true;
        o.width = 40;
        o.height = 30;
        app = std::make_unique<Application>(o);
        ASSERT_TRUE(app->init());
        app->stage().setColor(0x000000);
        quad = Quad::create(10, 10, 0xFF0000);
        app->stage().addChild(quad);
        image = Image::create(Texture::solid(4, 4, 0x00FF00FF));
        image->setPosition(20, 0);
        app->stage().addChild(image);
        app->runFrame();
        ASSERT_TRUE(app->lastFrameDrawn()) << "the first frame is drawn";
    }
    // Runs one frame; whether it was drawn.
    bool frameDrawn() {
        app->runFrame();
        return app->lastFrameDrawn();
    }

    std::unique_ptr<Application> app;
    Quad::Ptr quad;
    Image::Ptr image;
};

TEST_F(FrameLoop, AFrameWithoutChangeDrawsNothingAndTheScreenKeepsTheLastFrame) {
    const uint64_t drawn = app->framesDrawn();
    int enterFrames = 0;
    auto sub = app->stage().addEventListener(DisplayEvents::ENTER_FRAME, [&](Event&) { ++enterFrames; });
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(frameDrawn());
    EXPECT_EQ(app->framesDrawn(), drawn);
    EXPECT_EQ(enterFrames, 5) << "idle frames still run the loop";
    EXPECT_EQ(rgb(app->currentFrame().pixel(5, 5)), 0xFF0000u);
    EXPECT_EQ(rgb(app->currentFrame().pixel(21, 1)), 0x00FF00u);

    // A request forces one frame even though the tree is the same, and that frame uses the request
    // up: the next one is idle again.
    app->requestRedraw();
    EXPECT_TRUE(frameDrawn());
    EXPECT_FALSE(frameDrawn());
    app->setRendering(false);
    EXPECT_FALSE(frameDrawn());
    app->setRendering(true);
    EXPECT_TRUE(frameDrawn()) << "back from the background the window is drawn again";
}

TEST_F(FrameLoop, EveryKindOfChangeDrawsTheNextFrameOnce) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // Taken from the image's first texture, so that a case below can change the pixels without
    // going through the image or its Texture.
    std::shared_ptr<TextureSource> source = image->texture()->source();
    // The cases run in this order on one scene and build on each other. "shown" needs the quad
    // hidden before it, "filter changed in place" needs the filter set one case earlier, and
    // "child removed" takes away the last child, which "child added" has just appended. The source
    // update must come before the image gets another texture, because afterwards that source is no
    // longer the one on screen.
    const std::vector<Case> cases = {
        {"position", [&] { quad->setX(2); }},
        {"scale", [&] { quad->setScale(1.5f); }},
        {"rotation", [&] { quad->setRotation(0.3f); }},
        {"alpha", [&] { quad->setAlpha(0.5f); }},
        {"hidden", [&] { quad->setVisible(false); }},
        {"shown", [&] { quad->setVisible(true); }},
        {"colour", [&] { quad->setColor(0x0000FF); }},
        {"stage colour", [&] { app->stage().setColor(0x202020); }},
        {"filter", [&] { quad->setFilter(ColorMatrixFilter::greyed()); }},
        {"filter changed in place", [&] { quad->filter()->adjustBrightness(0.4f); }},
        {"child added", [&] { app->stage().addChild(Quad::create(3, 3, 0xFFFFFF)); }},
        {"child removed", [&] { app->stage().removeChildAt(app->stage().numChildren() - 1); }},
        {"order", [&] { app->stage().swapChildren(quad.get(), image.get()); }},
        {"clip",
         [&] {
             app->stage().setClipRect(Rect{0, 0, 30, 30});
         }},
        {"pixels of a texture replaced", [&] { source->update(Bitmap(4, 4, 0x0000FFFF)); }},
        {"another texture of the same size", [&] { image->setTexture(Texture::solid(4, 4, 0xFFFF00FF)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_TRUE(frameDrawn());
        EXPECT_FALSE(frameDrawn()) << "drawn once, then idle again";
    }
    // The image's pixel (21,1) lies inside the 30x30 clip set earlier, so it is still visible
    // after all the cases.
    EXPECT_EQ(rgb(app->currentFrame().pixel(21, 1)), 0xFFFF00u) << "the last texture is on screen";
}

TEST_F(FrameLoop, RunningAnimationsDrawEveryFrameUntilTheyEnd) {
    int steps = 0;
    // The callback returns true while it wants to go on. Steps 1 to 9 return true and step 10
    // returns false, but step 10 has already moved the quad, so ten frames are drawn and x ends at
    // 10.
    auto slide = app->juggler().add([&](double) {
        quad->setX(quad->x() + 1);
        return ++steps < 10;
    });
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(frameDrawn()) << "frame " << i;
    EXPECT_FALSE(frameDrawn());
    EXPECT_EQ(quad->x(), 10);

    // An enter-frame animation (a countdown's ring) likewise.
    int left = 5;
    // Alpha goes 0.4, 0.3, 0.2, 0.1, 0 over five frames. The listener still hears the sixth frame
    // but leaves the quad alone, so hearing ENTER_FRAME does not by itself cause a draw.
    auto ring = quad->addEventListener(DisplayEvents::ENTER_FRAME, [&](Event&) {
        if (left > 0) quad->setAlpha(0.1f * float(--left));
    });
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(frameDrawn()) << "frame " << i;
    EXPECT_FALSE(frameDrawn());

    // A tween setting the value it already has changes nothing on screen.
    auto still = app->juggler().add([&](double) {
        quad->setX(10);
        return true;
    });
    EXPECT_FALSE(frameDrawn());
}

TEST_F(FrameLoop, AStillPictureWithNothingRunningSlowsTheLoopAndAnyChangeBringsItBack) {
    // Runs just enough unchanged frames for the loop to count as still.
    auto settle = [&] {
        for (int i = 0; i < Application::kStillFrames; ++i) app->runFrame();
    };
    settle();
    EXPECT_TRUE(app->still());
    quad->setX(3);
    app->runFrame();
    EXPECT_FALSE(app->still()) << "a changed picture runs at the full rate";
    // One frame short of the limit, counted from the frame that drew the change; the single frame
    // after it completes the count.
    for (int i = 0; i < Application::kStillFrames - 1; ++i) app->runFrame();
    EXPECT_FALSE(app->still()) << "not before kStillFrames unchanged frames";
    app->runFrame();
    EXPECT_TRUE(app->still());

    // Something in the juggler keeps the full rate, even while it changes nothing on screen.
    auto idle = app->juggler().add([](double) { return true; });
    app->runFrame();
    EXPECT_FALSE(app->still());
    idle.cancel();
    app->runFrame();
    EXPECT_TRUE(app->still()) << "the picture itself was still all along";
}

TEST(QuitOnSignals, ATermSignalQuitsAtTheNextFrameAndTheOldHandlingComesBack) {
    struct sigaction before {};
    // With a null new action, sigaction only reads the current handling.
    sigaction(SIGTERM, nullptr, &before);
    {
        // The application lives in this inner scope so that it is destroyed before the handling is
        // read again below.
        AppOptions o;
        o.headless = true;
        o.width = 8;
        o.height = 8;
        Application app(o);
        ASSERT_TRUE(app.init());
        bool quitHeard = false;
        auto sub = app.stage().addEventListener(DisplayEvents::QUIT, [&](Event&) { quitHeard = true; });
        app.quitOnSignals();
        app.runFrame();
        EXPECT_FALSE(app.quitting());
        // raise returns only after the handler has run, so the check on the next line sees what
        // the handler itself did. Without quitOnSignals the default action of SIGTERM would end
        // the test process here.
        std::raise(SIGTERM);
        EXPECT_FALSE(quitHeard) << "nothing happens inside the signal handler";
        app.runFrame();
        EXPECT_TRUE(app.quitting());
        EXPECT_TRUE(quitHeard) << "the normal quit path: QUIT on the stage";
    }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

// Tree: stage holds a (a1, a2) and b (b1); late starts outside it and joins b during the
// broadcast.
TEST(FrameBroadcast, EachObjectHearsTheFrameOnceInOrderWhileListenersChangeTheTree) {
    auto stage = Stage::create(10, 10);
    auto a = Container::create(), b = Container::create(), late = Container::create();
    auto a1 = Quad::create(1, 1), a2 = Quad::create(1, 1), b1 = Quad::create(1, 1);
    a->addChild(a1);
    a->addChild(a2);
    b->addChild(b1);
    stage->addChild(a);
    stage->addChild(b);
    std::vector<std::string> heard;
    std::vector<Subscription> subs;
    // The name and the extra action are copied into each listener, since they are gone when listen
    // returns; heard is shared by reference. The subscriptions are collected in subs for the
    // length of the test.
    auto listen = [&](const DisplayObject::Ptr& o, const std::string& name, std::function<void()> also = {}) {
        subs.push_back(o->addEventListener(DisplayEvents::ENTER_FRAME, [&heard, name, also](Event&) {
            heard.push_back(name);
            if (also) also();
        }));
    };
    // a is already going through its children, so a2 still hears this frame although it is
    // removed. b's turn has not come, so late is among the children it goes through.
    listen(a1, "a1", [&] {
        // Changes the tree mid-broadcast and runs a broadcast of its own inside this one.
        a->removeChild(a2.get());
        b->addChild(late);
        // The nested event has another type, so no listener logs it. It is there to run a second
        // walk over b while the outer one is under way, which must not disturb the outer order.
        Event nested("custom");
        b->broadcastEvent(nested);
    });
    listen(a2, "a2");
    listen(b1, "b1");
    listen(late, "late");
    EnterFrameEvent ef(0.016);
    stage->broadcastEvent(ef);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "a2", "b1", "late"}))
        << "a container goes through the children it had when its turn came";
    heard.clear();
    // The first listener acts again: a2 is no longer a child of a, and late is already in b.
    // Neither may break the walk, and late is heard once, not twice.
    stage->broadcastEvent(ef);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "late"}));
}

}  // namespace
