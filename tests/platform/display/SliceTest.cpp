/*
 * Stretches skins and checks where the slice borders land: the ends and corners keep their texture
 * size while the middle takes up the difference. When the target is smaller than both ends
 * together, the middle drops to zero and the ends shrink by one common factor.
 */
#include <gtest/gtest.h>

#include "display/NineSliceImage.h"
#include "display/ThreeSliceImage.h"

using namespace zem;

TEST(ThreeSlice, EndsKeepTheirSizeWhenStretched) {
    auto tex = Texture::solid(100, 40, 0xFFFFFFFF);
    // The middle is what the ends leave: 250 - 30 - 40 = 180. At width 35 the ends need 70, so
    // both are halved to 15 and 20.
    struct Case {
        float ratio, width;
        float left, middle, right;
    };
    // A 100 px skin with ratio 0.3 keeps 30 px on the left and 40 px on the right.
    const Case cases[] = {
        {0.3f, 100, 30, 30, 40},  {0.3f, 250, 30, 180, 40},
        {0.3f, 70, 30, 0, 40},    {0.3f, 35, 15, 0, 20},  // narrower than both ends: they shrink together
        {0.1f, 300, 10, 210, 80},
    };
    for (const auto& c : cases) {
        ThreeSliceImage s(tex, c.ratio);
        s.setWidth(c.width);
        ThreeSliceImage::Column col[3];
        s.columns(col);
        EXPECT_NEAR(col[0].width, c.left, 1e-4) << c.ratio << " " << c.width;
        EXPECT_NEAR(col[1].width, c.middle, 1e-4) << c.ratio << " " << c.width;
        EXPECT_NEAR(col[2].width, c.right, 1e-4) << c.ratio << " " << c.width;
        EXPECT_NEAR(col[2].x + col[2].width, c.width, 1e-4);
        EXPECT_FLOAT_EQ(s.width(), c.width);
        EXPECT_FLOAT_EQ(s.scaleX(), 1) << "slicing resizes, it does not scale";
    }
    ThreeSliceImage s(tex);
    EXPECT_FLOAT_EQ(s.height(), 40);
    s.setHeight(60);
    EXPECT_FLOAT_EQ(s.height(), 60);
}

TEST(NineSlice, CornersKeepTheirSizeEdgesStretch) {
    auto tex = Texture::solid(60, 40, 0xFFFFFFFF);
    NineSliceImage n(tex, Rect{10, 5, 30, 20});  // right edge 20 px, bottom 15 px
    // The inner lines sit at 200 - 20 = 180 and 100 - 15 = 85.
    n.setSize(200, 100);
    float xs[4], ys[4];
    n.grid(xs, ys);
    EXPECT_FLOAT_EQ(xs[1], 10);
    EXPECT_FLOAT_EQ(xs[2], 180);
    EXPECT_FLOAT_EQ(xs[3], 200);
    EXPECT_FLOAT_EQ(ys[1], 5);
    EXPECT_FLOAT_EQ(ys[2], 85);
    EXPECT_FLOAT_EQ(ys[3], 100);
    // The corners need 30 by 20 px, so both axes scale by 0.5: left 10 becomes 5, top 5 becomes
    // 2.5, and the two inner vertical lines meet at 5.
    n.setSize(15, 10);  // smaller than the corners: they shrink proportionally
    n.grid(xs, ys);
    EXPECT_FLOAT_EQ(xs[1], 5);
    EXPECT_FLOAT_EQ(xs[2], 5);
    EXPECT_FLOAT_EQ(xs[3], 15);
    EXPECT_FLOAT_EQ(ys[1], 2.5f);
    EXPECT_FLOAT_EQ(ys[3], 10);
    EXPECT_FLOAT_EQ(n.width(), 15);
}
