/*
 * Pins down the number helpers and the tick-driven generator with fixed values. The random tests
 * seed the shared engine first, so their draws repeat from run to run on the same library.
 */
#include <gtest/gtest.h>

#include <map>

#include "q/utils/QGenerator.h"
#include "q/utils/QMath.h"

TEST(QMathTest, QroundHalvesGoUp) {
    EXPECT_DOUBLE_EQ(Qround(0.456, 2), 0.46);
    EXPECT_DOUBLE_EQ(Qround(2.5, 0), 3);
    // Halves go towards positive infinity, not away from zero, so -2.5 becomes -2. A negative
    // digit count, as on the next line, rounds left of the decimal point, here to hundreds.
    EXPECT_DOUBLE_EQ(Qround(-2.5, 0), -2);
    EXPECT_DOUBLE_EQ(Qround(1234.5678, -2), 1200);
}

TEST(QMathTest, Qsimple3MapsWithoutClamping) {
    EXPECT_DOUBLE_EQ(Qsimple3(0, 0, 0.125, 1, 0.0625), 0.5);
    // The line through (0, 10) and (1, 20) is followed beyond its second point: at 2 it gives 10 +
    // 10 x 2 = 30.
    EXPECT_DOUBLE_EQ(Qsimple3(0, 10, 1, 20, 2), 30);
}

TEST(QMathTest, QrandomWholeNumbersEndsHalfAsLikely) {
    QrandomEngine().seed(1234);
    std::map<double, int> counts;
    const int n = 200000;
    for (int i = 0; i < n; ++i) counts[Qrandom(1, 3)]++;
    ASSERT_EQ(counts.size(), 3u);
    // Matches rounding an even draw between 1 and 3: 1 gets only the stretch up to 1.5, a quarter
    // of the range, while 2 gets 1.5 to 2.5, a half.
    EXPECT_NEAR(counts[1] / double(n), 0.25, 0.01);
    EXPECT_NEAR(counts[2] / double(n), 0.50, 0.01);
    EXPECT_NEAR(counts[3] / double(n), 0.25, 0.01);
}

TEST(QMathTest, QrandomDecimalsStayInRange) {
    QrandomEngine().seed(99);
    for (int i = 0; i < 10000; ++i) {
        double v = Qrandom(-2, 5, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 5);
        EXPECT_NEAR(v * 100, std::round(v * 100), 1e-6);
    }
}

TEST(QGeneratorTest, FiresEveryDelayTicksUpToTheLimit) {
    int fired = 0;
    QGenerator g(
        3, [&](QGenerator&) { ++fired; }, 1, 2);
    for (int i = 0; i < 3; ++i) g.onUpdate();
    EXPECT_EQ(fired, 1);
    for (int i = 0; i < 3; ++i) g.onUpdate();
    EXPECT_EQ(fired, 2);
    for (int i = 0; i < 30; ++i) g.onUpdate();
    EXPECT_EQ(fired, 2);  // limit reached: keeps counting, never fires
    g.maxParticles = 3;
    // The delay had long run out while the limit held it back, so a single tick is enough and no
    // new wait of 3 ticks begins.
    g.onUpdate();
    EXPECT_EQ(fired, 3);  // fires as soon as the limit allows
}

TEST(QGeneratorTest, PauseFactorAndPostpone) {
    int fired = 0;
    QGenerator g(
        2, [&](QGenerator&) { ++fired; }, 2);
    EXPECT_DOUBLE_EQ(g.currentDelay(), 4);
    g.paused = true;
    // Paused ticks are not saved up: the full wait is still ahead afterwards.
    for (int i = 0; i < 10; ++i) g.onUpdate();
    EXPECT_EQ(fired, 0);
    g.paused = false;
    g.delay(3);  // 3 x factor 2 = 6 ticks later than usual
    for (int i = 0; i < 9; ++i) g.onUpdate();
    EXPECT_EQ(fired, 0);
    // The normal wait is 2 x 2 = 4 ticks and the postponement adds 6, so tick 10 is the first to
    // fire.
    g.onUpdate();
    EXPECT_EQ(fired, 1);
}

TEST(QGeneratorTest, VariationDrawsWholePercents) {
    QrandomEngine().seed(5);
    QGenerator g(100, nullptr, 1, 0, 100, 300);
    for (int i = 0; i < 200; ++i) {
        g.reset();
        // The drawn percentage is added to the base: 100 plus 100% is 200, and 100 plus 300% is
        // 400. With a base of 100, one percent is one tick, so whole percents show as whole
        // delays.
        ASSERT_GE(g.currentDelay(), 200);
        ASSERT_LE(g.currentDelay(), 400);
        ASSERT_DOUBLE_EQ(g.currentDelay(), std::round(g.currentDelay()));
    }
}
