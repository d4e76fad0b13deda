/*
 * Evaluates the easing curves of four families at chosen times and compares the results with known
 * numbers. A call takes the elapsed time, the start value, the change and the duration, then
 * optional shape parameters. A table of functions drives the endpoint check, while interior points
 * are worked out by hand or, for the elastic curves, rebuilt from the formula.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "q/tween/Back.h"
#include "q/tween/Elastic.h"
#include "q/tween/Regular.h"
#include "q/tween/Strong.h"

namespace {
struct Named {
    const char* name;
    QEase ease;
};
const Named kAll[] = {
    {"Regular.easeIn", Regular::easeIn},
    {"Regular.easeOut", Regular::easeOut},
    {"Regular.easeInOut", Regular::easeInOut},
    {"Strong.easeIn", Strong::easeIn},
    {"Strong.easeOut", Strong::easeOut},
    {"Strong.easeInOut", Strong::easeInOut},
    {"Back.easeIn", Back::easeIn},
    {"Back.easeOut", Back::easeOut},
    {"Back.easeInOut", Back::easeInOut},
    {"Elastic.easeIn", Elastic::easeIn},
    {"Elastic.easeOut", Elastic::easeOut},
    {"Elastic.easeInOut", Elastic::easeInOut},
};
}  // namespace

// Start 10 and change 90 give an end of 100, so a curve that took the third argument for the end
// value would stop at 90 and fail. Calls through QEase must spell out the two shape arguments,
// hence the empty braces.
TEST(EasingTest, EveryCurveStartsAtBAndEndsAtBPlusC) {
    for (const auto& e : kAll) {
        SCOPED_TRACE(e.name);
        EXPECT_NEAR(e.ease(0, 10, 90, 25, {}, {}), 10, 1e-9);
        EXPECT_NEAR(e.ease(25, 10, 90, 25, {}, {}), 100, 1e-9);
    }
}

TEST(EasingTest, KnownMidpoints) {
    struct Case {
        const char* name;
        double got, want;
    };
    // With t = 5 and d = 20, u is 0.25: linear gives 25, and the quadratic out-curve gives 100 *
    // (1 - 0.75^2) = 43.75. Strong uses the fifth power, so at u = 0.5 a change of 32 gives 32 /
    // 32 = 1.
    const Case cases[] = {
        {"Regular.easeIn is linear", Regular::easeIn(5, 0, 100, 20), 25},
        {"Regular.easeOut quadratic", Regular::easeOut(5, 0, 100, 20), 43.75},
        {"Regular.easeInOut first half", Regular::easeInOut(5, 0, 100, 20), 12.5},
        {"Regular.easeInOut second half", Regular::easeInOut(15, 0, 100, 20), 87.5},
        {"Strong.easeIn u^5", Strong::easeIn(10, 0, 32, 20), 1},
        {"Strong.easeOut", Strong::easeOut(10, 0, 32, 20), 31},
        {"Strong.easeInOut half", Strong::easeInOut(10, 0, 100, 20), 50},
        {"Back.easeOut overshoots", Back::easeOut(10, 0, 1, 20), 1.0876975},
        {"Back.easeIn dips below", Back::easeIn(5, 0, 1, 20), 0.25 * 0.25 * (2.70158 * 0.25 - 1.70158)},
        {"Back.easeInOut half", Back::easeInOut(10, 0, 100, 20), 50},
        {"Back custom s=0 is quadratic-ish", Back::easeIn(10, 0, 1, 20, 0.0), 0.125},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.got, c.want, 1e-6);
    }
}

TEST(EasingTest, ElasticDefaultsAndAmplitude) {
    // Default period 0.3 d, s = p / 4: at u = 0.5 the out-curve is c + c * 2^-5 * sin((10 - 1.5) * 2pi / 6).
    const double d = 20, c = 100;
    // Here p = 6 and s = 1.5, so the sine is taken at 510 degrees, which is 0.5, and the expected
    // value is 100 + 100 / 32 * 0.5 = 101.5625.
    const double p = 0.3 * d, s = p / 4;
    const double want = c * std::pow(2, -5) * std::sin((10 - s) * 2 * M_PI / p) + c;
    EXPECT_NEAR(Elastic::easeOut(10, 0, c, d), want, 1e-9);
    // An amplitude above |c| changes the phase shift to p / 2pi * asin(c / a).
    const double a = 150, s2 = p / (2 * M_PI) * std::asin(c / a);
    EXPECT_NEAR(Elastic::easeOut(10, 0, c, d, a), a * std::pow(2, -5) * std::sin((10 - s2) * 2 * M_PI / p) + c, 1e-9);
    // In-out's default period is 0.44999999999999996 d, computed as 0.3 * 1.5 * d.
    const double pio = 0.3 * 1.5 * d;
    // t = 5 is in the first half: x = 0.5 - 1 = -0.5, so the growth factor is 2^-5 and the branch
    // without the final + c applies.
    const double x = 5 / (d / 2) - 1;
    EXPECT_NEAR(Elastic::easeInOut(5, 0, c, d),
                -0.5 * (c * std::pow(2, 10 * x) * std::sin((x * d - pio / 4) * 2 * M_PI / pio)), 1e-9);
}
