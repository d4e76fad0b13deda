/*
 * Renders small scenes without a window and compares single pixels, draw call counts and saved
 * pictures with values worked out by hand. In the fixture the painter turns the stage into a draw
 * list, the backend draws that list, and the frame is read back as a bitmap. The application tests
 * go through the whole frame loop instead, including pausing, screenshots and quitting. Two
 * smaller tests cover resize events and the colour given to transparent bitmap edges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "display/Application.h"
#include "display/ColorMatrixFilter.h"
#include "display/Image.h"
#include "display/Painter.h"
#include "display/Quad.h"
#include "display/RenderBackend.h"
#include "display/Stage.h"

using namespace zem;

namespace {
constexpr float kPi = 3.14159265358979f;

uint32_t rgb(uint32_t rgba) { return rgba >> 8; }

// The expected colour has no alpha byte, so its channels sit 8 bits lower: red is at bit 24 of the
// pixel and at bit 16 of the expectation. Alpha is not compared.
void expectNear(uint32_t rgba, uint32_t expectRgb, int tol, const char* what) {
    for (int shift : {24, 16, 8}) {
        int got = (rgba >> shift) & 0xFF, want = (expectRgb >> (shift - 8)) & 0xFF;
        EXPECT_NEAR(got, want, tol) << what << std::hex << " got " << rgba;
    }
}

// The draw list is a member so that tests can inspect the commands and quads of the last frame
// after frame() returns.
struct Headless : ::testing::Test {
    Stage::Ptr stage = Stage::create(64, 64);
    std::unique_ptr<RenderBackend> backend = RenderBackend::createHeadless(64, 64);
    DrawList list;
    Bitmap frame() {
        // The stage colour gets a full alpha byte: 0x000080 becomes 0x000080FF. Painting must come
        // before drawing, since the backend sees only the list.
        Painter::paint(*stage, list, 64, 64, (stage->color() << 8) | 0xFF);
        backend->draw(list);
        return backend->readFrame();
    }
};
}  // namespace

TEST_F(Headless, KnownPixelsOfTransformsClipsAlphaAndFilters) {
    ASSERT_TRUE(backend);
    stage->setColor(0x000080);
    auto red = Quad::create(20, 20, 0xFF0000);
    red->setPosition(2, 2);
    stage->addChild(red);

    // A rotated, scaled parent: its 10x5 child covers x 22..32, y 32..52 after the turn.
    auto turned = Container::create();
    turned->setPosition(32, 32);
    turned->setRotation(kPi / 2);
    turned->setScale(2);
    turned->addChild(Quad::create(10, 5, 0x00FF00));
    stage->addChild(turned);

    // Clipped: a quad over the whole right half shows only inside the clip.
    auto clip = Container::create();
    clip->setPosition(40, 0);
    // The clip is in the container's own coordinates, so with the container at x 40 it covers x 40
    // to 50 and y 0 to 10 of the frame.
    clip->setClipRect(Rect{0, 0, 10, 10});
    clip->addChild(Quad::create(24, 64, 0xFFFF00));
    stage->addChild(clip);

    auto half = Quad::create(8, 8, 0xFFFFFF);
    half->setPosition(2, 50);
    half->setAlpha(0.5f);
    stage->addChild(half);

    auto grey = Image::create(Texture::solid(8, 8, 0xFF0000FF));
    grey->setPosition(50, 50);
    grey->setFilter(ColorMatrixFilter::greyed());
    stage->addChild(grey);

    Bitmap f = frame();
    ASSERT_EQ(f.width(), 64);
    expectNear(f.pixel(10, 10), 0xFF0000, 0, "quad");
    expectNear(f.pixel(30, 30), 0x000080, 0, "background");
    expectNear(f.pixel(27, 45), 0x00FF00, 0, "rotated child");
    // Without the rotation the child would cover x 32 to 52 and y 32 to 42, so this pixel turns
    // green if the turn is lost.
    expectNear(f.pixel(36, 40), 0x000080, 0, "where the child would be unrotated");
    expectNear(f.pixel(45, 5), 0xFFFF00, 0, "inside the clip");
    expectNear(f.pixel(45, 20), 0x000080, 0, "below the clip");
    // Half of 255 gives about 0x80 for red and green, and blue lands midway between 0x80 and 0xFF,
    // near 0xC0. The tolerance allows for rounding of the alpha and the blend.
    expectNear(f.pixel(5, 53), 0x8080C0, 3, "half alpha white over navy");
    uint32_t g = f.pixel(53, 53);
    EXPECT_EQ((g >> 24) & 0xFF, (g >> 16) & 0xFF) << "grey has equal channels";
    EXPECT_EQ((g >> 16) & 0xFF, (g >> 8) & 0xFF);
    // About 0.3 of 255 is 76 for pure red, and taking off 0.2 of the full range, 51, leaves 25.
    EXPECT_NEAR(int((g >> 24) & 0xFF), 25, 4) << "red darkened and desaturated";
}

TEST_F(Headless, DrawCallsDoNotGrowWithSpritesOfOneAtlas) {
    auto atlasTex = Texture::solid(64, 64, 0xFFFFFFFF);
    // Both regions lie in the same base texture, so sprites that alternate between them can still
    // share one draw call.
    auto a = Texture::subTexture(atlasTex, Rect{0, 0, 8, 8});
    auto b = Texture::subTexture(atlasTex, Rect{8, 0, 8, 8});
    auto holder = Container::create();
    stage->addChild(holder);
    // A hundred times more sprites, some of them rotated, must leave the number of calls at one
    // while the quad count follows n.
    for (int n : {10, 1000}) {
        holder->removeChildren();
        for (int i = 0; i < n; ++i) {
            auto img = Image::create(i % 2 ? a : b);
            img->setPosition(float(i % 50), float(i % 40));
            if (i % 10 == 0) img->setRotation(0.3f);
            holder->addChild(img);
        }
        frame();
        EXPECT_EQ(list.commands.size(), 1u) << n << " sprites";
        EXPECT_EQ(list.quads, size_t(n));
        EXPECT_EQ(backend->drawCalls(), 1);
    }
    // A different texture, a clip or a filter starts a new call.
    holder->addChildAt(Quad::create(4, 4), 500);
    frame();
    EXPECT_EQ(backend->drawCalls(), 3);
}

TEST_F(Headless, ChangedPixelsUploadAgainAlsoThroughAFilter) {
    auto tex = Texture::solid(8, 8, 0xFF0000FF);
    auto plain = Image::create(tex);
    auto greyed = Image::create(tex);
    greyed->setX(10);
    greyed->setFilter(ColorMatrixFilter::greyed());
    stage->addChild(plain);
    stage->addChild(greyed);
    Bitmap f = frame();
    expectNear(f.pixel(4, 4), 0xFF0000, 0, "red first");
    // Both images use this source, so the new pixels have to reach the plain one and the filtered
    // one without either image being touched.
    tex->source()->update(Bitmap(8, 8, 0xFFFFFFFF));  // a label drawn again
    f = frame();
    expectNear(f.pixel(4, 4), 0xFFFFFF, 0, "white now");
    expectNear(f.pixel(14, 4), 0xCCCCCC, 2, "white darkened by 0.2, no stale red grey");
    tex->dispose();
    // The stage colour was not set in this test, so the black expected here is the bare
    // background.
    f = frame();
    expectNear(f.pixel(4, 4), 0x000000, 0, "a disposed texture draws nothing");
}

TEST_F(Headless, InvisibleTransparentAndClippedAwayPartsDrawNothing) {
    auto q = Quad::create(10, 10);
    stage->addChild(q);
    auto hidden = Quad::create(10, 10);
    hidden->setVisible(false);
    stage->addChild(hidden);
    auto clear = Quad::create(10, 10);
    clear->setAlpha(0);
    stage->addChild(clear);
    auto box = Container::create();
    box->setClipRect(Rect{100, 100, 5, 5});  // off the 64 px output... still a clip of its own
    box->addChild(Quad::create(10, 10));
    auto empty = Container::create();
    empty->setClipRect(Rect{0, 0, 0, 0});
    empty->addChild(Quad::create(10, 10));
    stage->addChild(empty);
    frame();
    // The first quad is the one counted. Invisible, fully transparent and empty-clipped quads are
    // left out of the list itself, not merely drawn without effect.
    EXPECT_EQ(list.quads, 1u);
}

TEST(Application, HeadlessFramesScreenshotsAndStageBitmap) {
    AppOptions o;
    o.headless = true;
    o.width = 40;
    o.height = 30;
    Application app(o);
    ASSERT_TRUE(app.init());
    app.stage().setColor(0x102030);
    auto q = Quad::create(10, 10, 0xFF8000);
    app.stage().addChild(q);
    int frames = 0;
    auto sub = app.stage().addEventListener(DisplayEvents::ENTER_FRAME, [&](Event&) { ++frames; });
    bool fired = false;
    auto h = app.juggler().delayedCall(0, [&] { fired = true; });
    int childFrames = 0;
    auto csub = q->addEventListener(DisplayEvents::ENTER_FRAME, [&](Event&) { ++childFrames; });
    app.runFrames(2);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(childFrames, 2) << "every listening object of the tree hears the frame";
    EXPECT_TRUE(fired);

    app.setRendering(false);  // in the background
    // Time must stand still in the background too, so that delays do not run out while nothing is
    // shown.
    double before = app.juggler().elapsed();
    app.runFrames(2);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(app.juggler().elapsed(), before);
    app.setRendering(true);

    Bitmap f = app.currentFrame();
    EXPECT_EQ(rgb(f.pixel(5, 5)), 0xFF8000u);
    EXPECT_EQ(rgb(f.pixel(20, 20)), 0x102030u);

    // Half of 40x30 is 20x15 and the 10x10 quad shrinks to 5x5, so (2, 2) is inside it and (10,
    // 10) outside. The second argument asks for a transparent background.
    Bitmap half = app.drawToBitmap(0.5f, true);
    ASSERT_EQ(half.width(), 20);
    ASSERT_EQ(half.height(), 15);
    EXPECT_EQ(half.pixel(2, 2), 0xFF8000FFu);
    EXPECT_EQ(half.pixel(10, 10) & 0xFF, 0u) << "transparent background";

    std::string path = testing::TempDir() + "zem_frame.png";
    ASSERT_TRUE(app.saveFrame(path));
    Bitmap back = Bitmap::load(path);
    // Removed right after loading, before an assertion can return early and leave the file behind.
    std::remove(path.c_str());
    ASSERT_EQ(back.width(), 40);
    EXPECT_EQ(back.pixel(5, 5), f.pixel(5, 5));

    bool quitHeard = false;
    auto qs = app.stage().addEventListener(DisplayEvents::QUIT, [&](Event&) { quitHeard = true; });
    app.quit();
    EXPECT_TRUE(quitHeard);
    app.runFrames(3);
    // The counter also shows that the screenshot calls above sent no frame event of their own.
    EXPECT_EQ(frames, 2) << "no frames after quit";
}

TEST(Application, ResizingTheStageTellsListeners) {
    auto stage = Stage::create(10, 10);
    std::vector<float> sizes;
    auto sub = stage->addEventListener(DisplayEvents::RESIZE, [&](Event& e) {
        sizes.push_back(ResizeEvent::from(e)->width());
        sizes.push_back(ResizeEvent::from(e)->height());
    });
    // Setting the size it already has sends no event, so the list ends up with a single width and
    // height pair.
    stage->setSize(10, 10);
    stage->setSize(30, 20);
    EXPECT_EQ(sizes, (std::vector<float>{30, 20}));
}

// Smooth scaling mixes in the colour of fully transparent neighbours, which shows as a dark fringe
// if that colour is black. Here the outer pixels take the red and blue next to them but keep alpha
// 0.
TEST(Bitmap, TransparentEdgesTakeTheColourOfTheirVisibleNeighbours) {
    Bitmap b(4, 1);
    b.setPixel(1, 0, 0xFF0000FF);
    b.setPixel(2, 0, 0x0000FF80);
    b.bleedEdges();
    EXPECT_EQ(b.pixel(0, 0), 0xFF000000u) << "red, still invisible";
    EXPECT_EQ(b.pixel(3, 0), 0x0000FF00u);
    EXPECT_EQ(b.pixel(1, 0), 0xFF0000FFu) << "visible pixels stay";
    EXPECT_EQ(b.pixel(2, 0), 0x0000FF80u);
    Bitmap lone(3, 3);
    // With no visible pixel to take a colour from, the bitmap stays all zero.
    lone.bleedEdges();
    EXPECT_EQ(lone.pixel(1, 1), 0u);
}

TEST_F(Headless, NeighbourQuadsMeetWithoutSeamsAtFractionalScales) {
    // Tiles of 7 units scaled by 1.3: their shared edges fall between pixels. A row of them must
    // cover every pixel from the first edge to the last, with no background showing through.
    stage->setColor(0x000000);
    for (float scale : {1.3f, 0.77f, 2.15f}) {
        SCOPED_TRACE(scale);
        stage->removeChildren();
        auto row = Container::create();
        row->setPosition(0.4f, 0.6f);
        row->setScale(scale);
        for (int i = 0; i < 6; ++i) {
            auto tile = Image::create(Texture::solid(7, 7, 0xFFFFFFFF));
            tile->setPosition(7.f * i, 0);
            row->addChild(tile);
        }
        stage->addChild(row);
        Bitmap f = frame();
        const int y = 2;
        // Six tiles of 7 units make 42. At 0.77 the right edge is at 32.74, so last is 31 and the
        // partly covered edge pixel is left out. At 2.15 the row leaves the frame and 63 is the
        // limit. The loop starts at 1 because pixel 0 is covered only from 0.4 on.
        const int last = std::min(63, int(0.4f + 42 * scale) - 1);
        for (int x = 1; x < last; ++x) ASSERT_EQ(rgb(f.pixel(x, y)), 0xFFFFFFu) << "seam at x " << x;
    }
}
