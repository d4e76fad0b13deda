// How the painter turns quads into commands: quads of one texture batch across the tree where
// nothing drawn between overlaps them, opaque pictures draw without blending, unrotated quads
// are cut to their clip. Each case checks the commands and that the pixels are those of drawing
// every quad in tree order.
#include <gtest/gtest.h>

#include "display/Image.h"
#include "display/Painter.h"
#include "display/Quad.h"
#include "display/RenderBackend.h"
#include "display/Stage.h"

using namespace zem;

namespace {
uint32_t rgb(uint32_t rgba) { return rgba >> 8; }

struct Batch : ::testing::Test {
    Stage::Ptr stage = Stage::create(64, 64);
    std::unique_ptr<RenderBackend> backend = RenderBackend::createHeadless(64, 64);
    DrawList list;
    Bitmap frame() {
        Painter::paint(*stage, list, 64, 64, 0x000000FF);
        backend->draw(list);
        return backend->readFrame();
    }
    Image::Ptr image(const Texture::Ptr& t, float x, float y) {
        auto i = Image::create(t);
        i->setPosition(x, y);
        stage->addChild(i);
        return i;
    }
};

// A picture of w x h: opaque colour inside, a transparent border of `border` pixels.
Texture::Ptr framed(int w, int h, int border, uint32_t rgba) {
    Bitmap b(w, h);
    for (int y = border; y < h - border; ++y)
        for (int x = border; x < w - border; ++x) b.setPixel(x, y, rgba);
    return Texture::fromBitmap(std::move(b));
}
}  // namespace

TEST_F(Batch, QuadsOfOnePageBatchAcrossTheTreeUnlessSomethingBetweenOverlaps) {
    // Seats side by side: a frame of the page, a label of its own texture over it, a frame again.
    auto page = Texture::solid(16, 16, 0xFF0000FF);
    auto a = Texture::subTexture(page, Rect{0, 0, 8, 8}), b = Texture::subTexture(page, Rect{8, 8, 8, 8});
    for (int seat = 0; seat < 3; ++seat) {
        image(a, 20.f * seat, 0);
        image(Texture::solid(4, 4, 0x00FF00FF), 20.f * seat + 2, 2);  // a label over the frame
        image(b, 20.f * seat, 10);                                    // beside it: may move down
    }
    Bitmap f = frame();
    // The page's six quads in one command, the three labels after it.
    ASSERT_EQ(list.commands.size(), 4u);
    EXPECT_EQ(list.commands[0].vertexCount, 24u);
    for (int seat = 0; seat < 3; ++seat) {
        EXPECT_EQ(rgb(f.pixel(20 * seat + 3, 3)), 0x00FF00u) << "the label stays over its frame";
        EXPECT_EQ(rgb(f.pixel(20 * seat + 6, 6)), 0xFF0000u);
        EXPECT_EQ(rgb(f.pixel(20 * seat + 4, 14)), 0xFF0000u);
    }

    // A page quad over a label must stay over it: it cannot join the command under the label.
    auto cover = image(a, 2, 2);
    f = frame();
    EXPECT_EQ(rgb(f.pixel(3, 3)), 0xFF0000u) << "the covering quad is drawn after the label";
    EXPECT_EQ(list.commands.size(), 5u);
    EXPECT_EQ(list.commands.back().texture, page->source().get());
    EXPECT_EQ(list.commands.back().vertexCount, 4u);
}

TEST_F(Batch, OpaquePicturesDrawWithoutBlendingOthersBlend) {
    struct Case {
        const char* what;
        uint32_t fill;
        float alpha;
        bool greyed;
        bool blends;
    };
    const Case cases[] = {
        {"an opaque picture", 0xFF0000FF, 1, false, false},
        {"a picture with some transparency", 0xFF000080, 1, false, true},
        {"an opaque picture faded", 0xFF0000FF, 0.5f, false, true},
        {"an opaque picture through a filter that keeps alpha", 0xFF0000FF, 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stage->removeChildren();
        auto i = image(Texture::solid(8, 8, c.fill), 0, 0);
        i->setAlpha(c.alpha);
        if (c.greyed) i->setFilter(ColorMatrixFilter::greyed());
        frame();
        ASSERT_EQ(list.commands.size(), 1u);
        EXPECT_EQ(list.commands[0].blend, c.blends);
    }
    // A plain colour: opaque unless faded.
    stage->removeChildren();
    stage->addChild(Quad::create(4, 4, 0xFFFFFF));
    auto faded = Quad::create(4, 4, 0xFFFFFF);
    faded->setPosition(10, 0);
    faded->setAlpha(0.5f);
    stage->addChild(faded);
    Bitmap f = frame();
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_FALSE(list.commands[0].blend);
    EXPECT_TRUE(list.commands[1].blend);
    EXPECT_EQ(rgb(f.pixel(1, 1)), 0xFFFFFFu);
    EXPECT_NEAR(int(rgb(f.pixel(11, 1)) & 0xFF), 128, 2);
}

TEST_F(Batch, ALargePictureWithAnOpaqueMiddleCopiesTheMiddleAndBlendsTheBorder) {
    stage->setSize(300, 300);
    backend = RenderBackend::createHeadless(300, 300);
    auto t = framed(200, 160, 12, 0x2080C0FF);
    EXPECT_FALSE(t->opaque());
    const Rect core = t->opaqueCore();
    EXPECT_GE(core.x, 12);
    EXPECT_LE(core.right(), 188);
    EXPECT_GE(core.width * core.height, 150 * 120) << "most of the middle";
    image(t, 20, 30);
    Painter::paint(*stage, list, 300, 300, 0x000000FF);
    backend->draw(list);
    Bitmap f = backend->readFrame();
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_FALSE(list.commands[0].blend);
    EXPECT_TRUE(list.commands[1].blend);
    EXPECT_EQ(list.commands[1].vertexCount, 16u) << "four pieces around the middle";
    for (auto [x, y] : {std::pair{20 + 100, 30 + 80}, {20 + 12, 30 + 12}, {20 + 187, 30 + 147}, {20 + 50, 30 + 13}})
        EXPECT_EQ(rgb(f.pixel(x, y)), 0x2080C0u) << x << "," << y;
    for (auto [x, y] : {std::pair{20 + 5, 30 + 80}, {20 + 100, 30 + 3}, {20 + 195, 30 + 155}})
        EXPECT_EQ(rgb(f.pixel(x, y)), 0x000000u) << x << "," << y;

    // Scaled, the picture stays whole: its pieces would be sampled apart.
    stage->getChildAt(0)->setScale(1.25f);
    Painter::paint(*stage, list, 300, 300, 0x000000FF);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_TRUE(list.commands[0].blend);
}

TEST_F(Batch, UnrotatedQuadsAreCutToTheirClipScaledPicturesKeepIt) {
    auto box = Container::create();
    box->setClipRect(Rect{10, 10, 20, 20});
    stage->addChild(box);
    auto red = Image::create(Texture::solid(16, 16, 0xFF0000FF));
    red->setPosition(20, 20);  // sticks out right and below
    box->addChild(red);
    auto inner = Quad::create(4, 4, 0x00FF00);
    inner->setPosition(12, 12);
    box->addChild(inner);
    Bitmap f = frame();
    for (const auto& c : list.commands) EXPECT_FALSE(c.clip.enabled);
    EXPECT_EQ(rgb(f.pixel(25, 25)), 0xFF0000u);
    EXPECT_EQ(rgb(f.pixel(29, 29)), 0xFF0000u);
    EXPECT_EQ(rgb(f.pixel(30, 25)), 0u) << "cut at the clip's right edge";
    EXPECT_EQ(rgb(f.pixel(25, 30)), 0u);
    EXPECT_EQ(rgb(f.pixel(13, 13)), 0x00FF00u);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.vertices[list.commands[0].firstVertex + 3].u, 10.0f / 16) << "the region is cut with it";

    // A scaled picture inside the clip (at a scale whose edges come out a rounding step past
    // the picture) draws whole without a clip; once the clip cuts it, SDL clips it.
    box->removeChildren();
    box->setClipRect(Rect{0, 0, 64, 60});
    auto inside = Image::create(Texture::solid(120, 120, 0xFFFF00FF));
    inside->setScale(50.0f / 120);
    box->addChild(inside);
    f = frame();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_FALSE(list.commands[0].clip.enabled);
    EXPECT_EQ(rgb(f.pixel(5, 5)), 0xFFFF00u) << "a scaled picture inside the clip draws";
    EXPECT_EQ(rgb(f.pixel(49, 49)), 0xFFFF00u);
    box->setClipRect(Rect{0, 0, 64, 30});
    f = frame();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_TRUE(list.commands[0].clip.enabled) << "a scaled picture the clip cuts keeps the clip";
    EXPECT_EQ(rgb(f.pixel(5, 29)), 0xFFFF00u);
    EXPECT_EQ(rgb(f.pixel(5, 31)), 0u);
}
