// A window's swap chain does not keep the picture presented last: the loop presents a changed
// frame again on the next frames and now and then while idle, each time drawing it whole.
#include <gtest/gtest.h>

#include <memory>

#include "display/Application.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "display/RenderBackend.h"
#include "display/Stage.h"
#include "display/Texture.h"

using namespace zem;

namespace {

// Stands in for a window's renderer: counts presents and whether each one followed a draw of
// the whole list (a present of a buffer nothing was drawn into shows stale or empty pixels).
struct Counts {
    int draws = 0, presents = 0, presentsWithoutDraw = 0, partialDraws = 0;
    size_t commandsExpected = 0;
};

class SwapChainStandIn final : public RenderBackend {
public:
    explicit SwapChainStandIn(Counts& c) : c_(c) {}
    void draw(const DrawList& list) override {
        ++c_.draws;
        if (list.commands.size() != c_.commandsExpected) ++c_.partialDraws;
        drawn_ = true;
    }
    void present() override {
        ++c_.presents;
        if (!drawn_) ++c_.presentsWithoutDraw;
        drawn_ = false;  // the next buffer is undefined
    }
    bool keepsPresentedFrame() const override { return false; }
    Bitmap readFrame() override { return {}; }
    Bitmap renderToBitmap(const DrawList&) override { return {}; }
    int outputWidth() const override { return 40; }
    int outputHeight() const override { return 30; }

private:
    Counts& c_;
    bool drawn_ = false;
};

class WindowPresent : public ::testing::Test {
protected:
    void SetUp() override {
        AppOptions o;
        o.headless = true;
        o.width = 40;
        o.height = 30;
        app = std::make_unique<Application>(o);
        ASSERT_TRUE(app->init());
        scene = makeScene();
        app->stage().addChild(scene);
        counts.commandsExpected = 2;  // the quad and the image
        app->useBackend(std::make_unique<SwapChainStandIn>(counts));
    }
    // A scene of a quad and an image of a texture of its own, the same picture every time.
    static Container::Ptr makeScene() {
        auto c = Container::create();
        c->addChild(Quad::create(10, 10, 0xFF0000));
        auto image = Image::create(Texture::solid(4, 4, 0x00FF00FF));
        image->setPosition(20, 0);
        c->addChild(image);
        return c;
    }
    // Frames until one is presented, at most limit; how many ran.
    int framesUntilPresent(int limit) {
        for (int i = 1; i <= limit; ++i) {
            app->runFrame();
            if (app->lastFrameDrawn()) return i;
        }
        return 0;
    }
    void expectEveryPresentDrawnWhole() {
        EXPECT_EQ(counts.presentsWithoutDraw, 0);
        EXPECT_EQ(counts.partialDraws, 0);
        EXPECT_EQ(counts.draws, counts.presents);
    }

    Counts counts;
    std::unique_ptr<Application> app;
    Container::Ptr scene;
};

TEST_F(WindowPresent, AChangedFrameIsPresentedAgainThenOnlyNowAndThenWhileIdle) {
    for (int i = 0; i < 1 + Application::kRepresents; ++i) {
        app->runFrame();
        EXPECT_TRUE(app->lastFrameDrawn()) << "present " << i << " of the first frame";
    }
    app->runFrame();
    EXPECT_FALSE(app->lastFrameDrawn()) << "the swap chain holds the frame: the loop rests";
    EXPECT_EQ(counts.presents, 1 + Application::kRepresents);

    // Idle: one present per refresh period, and not before.
    const int presents = counts.presents;
    EXPECT_EQ(framesUntilPresent(Application::kRefreshFrames * 2), Application::kRefreshFrames - 1);
    EXPECT_EQ(framesUntilPresent(Application::kRefreshFrames * 2), Application::kRefreshFrames);
    EXPECT_EQ(counts.presents, presents + 2);

    // A change in the middle of the idle period counts afresh.
    for (int i = 0; i < 10; ++i) app->runFrame();
    scene->setX(1);
    EXPECT_EQ(framesUntilPresent(1), 1);
    for (int i = 0; i < Application::kRepresents; ++i) EXPECT_EQ(framesUntilPresent(1), 1);
    EXPECT_EQ(framesUntilPresent(Application::kRefreshFrames * 2), Application::kRefreshFrames);
    expectEveryPresentDrawnWhole();
}

TEST_F(WindowPresent, ASceneSwapForAnIdenticalPictureAfterARedrawRequestIsPresentedWhole) {
    for (int i = 0; i < 1 + Application::kRepresents + 1; ++i) app->runFrame();
    ASSERT_FALSE(app->lastFrameDrawn());
    // The scene goes and a new one of the same picture comes (a restart back to the same
    // screen) while the window asks for a redraw (its back buffers were lost).
    scene->removeFromParent();
    scene = makeScene();
    app->stage().addChild(scene);
    app->requestRedraw();
    const int presents = counts.presents;
    for (int i = 0; i < 1 + Application::kRepresents; ++i) EXPECT_EQ(framesUntilPresent(1), 1) << i;
    EXPECT_EQ(counts.presents, presents + 1 + Application::kRepresents);
    app->runFrame();
    EXPECT_FALSE(app->lastFrameDrawn());
    expectEveryPresentDrawnWhole();
}

TEST_F(WindowPresent, AnOffscreenOutputIsNotPresentedAgain) {
    auto offscreen = RenderBackend::createHeadless(40, 30);
    ASSERT_TRUE(offscreen);
    EXPECT_TRUE(offscreen->keepsPresentedFrame());
    app->useBackend(std::move(offscreen));
    app->runFrame();
    EXPECT_TRUE(app->lastFrameDrawn());
    for (int i = 0; i < Application::kRefreshFrames * 2; ++i) {
        app->runFrame();
        ASSERT_FALSE(app->lastFrameDrawn()) << "frame " << i;
    }
}

}  // namespace
