#include <gtest/gtest.h>

#include "display/Juggler.h"

using namespace zem;

TEST(Juggler, DelayedCallsRepeatsAndAnimations) {
    Juggler j;
    std::vector<std::string> log;
    auto once = j.delayedCall(0.5, [&] { log.push_back("once"); });
    auto rep = j.repeatCall(
        0.2, [&] { log.push_back("rep"); }, 3);
    double seen = 0;
    auto anim = j.add([&](double dt) {
        seen += dt;
        return seen < 0.3;
    });
    j.advanceTime(0.25);  // rep once
    j.advanceTime(0.25);  // once (added first, runs first), rep (0.4); the animation ends
    EXPECT_FALSE(anim.active());
    j.advanceTime(1.0);  // a long frame fires the last repeat; the count stops it
    EXPECT_EQ(log, (std::vector<std::string>{"rep", "once", "rep", "rep"}));
    EXPECT_EQ(j.size(), 0u);
}

TEST(Juggler, HandlesCancelAndPurgeStopsEverything) {
    Juggler j;
    int fired = 0;
    {
        auto h = j.delayedCall(0.1, [&] { ++fired; });
    }  // the handle went away: cancelled
    auto kept = j.delayedCall(0.1, [&] { ++fired; });
    auto released = j.delayedCall(0.1, [&] { ++fired; });
    released.release();
    j.advanceTime(0.2);
    EXPECT_EQ(fired, 2);

    auto a = j.repeatCall(
        0.1, [&] { ++fired; }, 0, 1);
    auto b = j.repeatCall(
        0.1, [&] { ++fired; }, 0, 2);
    j.purgeGroup(1);
    j.advanceTime(0.1);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(a.active());
    j.purge();  // a scene change
    j.advanceTime(1);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(b.active());
}

TEST(Juggler, OwnerGoneAndChangesDuringAdvance) {
    Juggler j;
    int fired = 0;
    auto owner = std::make_shared<int>(1);
    j.delayedCall(owner, 0.1, [&] { ++fired; });
    owner.reset();
    j.advanceTime(0.2);
    EXPECT_EQ(fired, 0);

    // An animation that purges the juggler, and one added during the advance, are safe.
    AnimationHandle later;
    auto first = j.add([&](double) {
        later = j.delayedCall(0, [&] { ++fired; });
        return false;
    });
    j.advanceTime(0.1);
    EXPECT_EQ(fired, 0) << "added during an advance: runs from the next one";
    j.advanceTime(0.1);
    EXPECT_EQ(fired, 1);
    auto purger = j.add([&](double) {
        j.purge();
        return true;
    });
    auto victim = j.delayedCall(0.05, [&] { ++fired; });
    j.advanceTime(0.1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(j.size(), 0u);
}
