// The frame pacer: the nominal frames (60 a second) a drawn frame of some length stands for.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "q/QFramePacer.h"

TEST(QFramePacer, DrawnFramesOfAnyRateGiveSixtyNominalFramesASecond) {
    const struct {
        const char* name;
        std::vector<double> frames;  // seconds each drawn frame took
        int expected;                // nominal frames in all
        int most;                    // the most in one drawn frame
    } cases[] = {
        {"60 a second", std::vector<double>(60, 1.0 / 60), 60, 1},
        {"30 a second", std::vector<double>(30, 1.0 / 30), 60, 2},
        {"24 a second", std::vector<double>(24, 1.0 / 24), 60, 3},
        {"144 a second", std::vector<double>(144, 1.0 / 144), 60, 1},
        {"a millisecond clock at 60",
         [] {
             std::vector<double> v;
             for (int i = 0; i < 60; ++i) v.push_back(i % 3 == 0 ? 0.016 : 0.017);
             return v;
         }(),
         60, 1},
        {"frames that measured no time", std::vector<double>(10, 0.0), 10, 1},
        {"a stall of two seconds", {2.0, 1.0 / 60}, 16, 15},
        {"a broken measure", {NAN, -1.0}, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFramePacer pacer;
        int total = 0, most = 0;
        for (double s : c.frames) {
            const int n = pacer.frames(s);
            total += n;
            most = std::max(most, n);
        }
        EXPECT_EQ(total, c.expected);
        EXPECT_EQ(most, c.most);
    }
}
