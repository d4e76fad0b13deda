/*
 * Drives TimerService and Timer with a clock moved by hand, so the tests decide exactly when time
 * passes and never sleep. advance() moves the clock and then calls update() once, and that is when
 * due callbacks run. Callbacks leave marks in a log, a list or a counter, which the tests compare
 * with the expected order or number. Handles are kept in locals because destroying one cancels its
 * call, unless release() was used; calls tied to an owner object need no handle. Only the last
 * test reads the real clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "time/TimerService.h"

using namespace zem;

namespace {
struct Fixture : ::testing::Test {
    ManualClock clock;
    // Built from clock, which must therefore be declared first: members are initialised in the
    // order of their declaration.
    TimerService timers{clock};
    std::vector<std::string> log;
    void advance(int64_t ms) {
        clock.advance(ms);
        timers.update();
    }
    // Each entry is followed by a space, so expected strings end in one too.
    std::string joined() const {
        std::string s;
        for (auto& l : log) s += l + " ";
        return s;
    }
};
}  // namespace

TEST_F(Fixture, DelayedCallFiresOnceAtItsTime) {
    auto h = timers.callLater(500, [&] { log.push_back("a"); });
    // One millisecond short of 500. The next step reaches 500 exactly, which already counts as
    // due.
    advance(499);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(h.active());
    advance(1);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(h.active());
    advance(10000);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Fixture, NextDueIsTheEarliestScheduledCall) {
    // With nothing scheduled the answer is the largest int64_t, so it can be compared with other
    // deadlines without a special case.
    EXPECT_EQ(timers.nextDueMs(), INT64_MAX);
    const int64_t t0 = clock.nowMs();
    auto late = timers.callLater(900, [] {});
    auto soon = timers.callLater(300, [] {});
    auto tick = timers.every(500, [] {});
    // Due times are points on the clock, not delays: the earliest of t0 + 900, t0 + 300 and t0 +
    // 500.
    EXPECT_EQ(timers.nextDueMs(), t0 + 300);
    advance(300);
    EXPECT_EQ(timers.nextDueMs(), t0 + 500);
    advance(200);
    EXPECT_EQ(timers.nextDueMs(), t0 + 900);  // the repeating call is due again at 1000
    late.cancel();
    tick.cancel();
    advance(1000);
    EXPECT_EQ(timers.nextDueMs(), INT64_MAX);
}

TEST_F(Fixture, HandleCancelsWhenDestroyedUnlessReleased) {
    {
        auto h = timers.callLater(10, [&] { log.push_back("dropped"); });
    }
    auto kept = timers.callLater(10, [&] { log.push_back("released"); });
    kept.release();
    advance(20);
    EXPECT_EQ(joined(), "released ");
}

TEST_F(Fixture, OwnedCallDoesNothingOnceOwnerIsGone) {
    auto owner = std::make_shared<int>(1);
    timers.callLater(owner, 100, [&] { log.push_back("alive"); });
    auto gone = std::make_shared<int>(2);
    timers.callLater(gone, 100, [&] { log.push_back("gone"); });
    gone.reset();
    // reset() dropped the last reference to the owner, so the service must not hold one itself.
    // The orphaned call stops counting as pending even before its time.
    EXPECT_EQ(timers.pending(), 1u);
    advance(100);
    EXPECT_EQ(joined(), "alive ");
}

TEST_F(Fixture, OneBigStepFiresInDueOrderAndChainsFromDueTime) {
    std::vector<int64_t> at;
    // It schedules itself through a reference to this variable, which must therefore outlive the
    // last call.
    std::function<void()> chain = [&] {
        at.push_back(timers.now());
        if (at.size() < 3) timers.callLater(1000, chain).release();
    };
    timers.callLater(1000, chain).release();
    auto late = timers.callLater(2500, [&] { at.push_back(-timers.now()); });
    advance(3000);
    // A single update covers all 3000 ms, yet now() gives each callback its own due time. The
    // chain runs at 1000 and 2000, the separate call (marked by the minus sign) at 2500, and the
    // last link, scheduled during this same update, at 3000.
    EXPECT_EQ(at, (std::vector<int64_t>{1000, 2000, -2500, 3000}));
}

TEST_F(Fixture, TiesFireInSchedulingOrder) {
    auto a = timers.callLater(50, [&] { log.push_back("a"); });
    auto b = timers.callLater(50, [&] { log.push_back("b"); });
    auto c = timers.callLater(50, [&] { log.push_back("c"); });
    advance(50);
    EXPECT_EQ(joined(), "a b c ");
}

TEST_F(Fixture, CancelGroupStopsOnlyThatGroup) {
    auto a = timers.callLater(
        10, [&] { log.push_back("scene"); }, 7);
    // The trailing 7 is the group, so this repeating call and the one above are cancelled
    // together, while the call below has no such argument and runs.
    auto t = timers.every(
        10, [&] { log.push_back("tick"); }, 7);
    auto b = timers.callLater(10, [&] { log.push_back("other"); });
    timers.cancelGroup(7);
    advance(30);
    EXPECT_EQ(joined(), "other ");
    EXPECT_FALSE(t.active());
}

TEST_F(Fixture, CancelFromInsideAnEarlierCall) {
    // Declared before the first call because that callback captures it, and filled in only
    // afterwards.
    TimerHandle second;
    auto first = timers.callLater(10, [&] {
        second.cancel();
        log.push_back("first");
    });
    second = timers.callLater(10, [&] { log.push_back("second"); });
    // Both calls are due in this update and the first was scheduled first, so the second must
    // still be stoppable when its turn is next.
    advance(10);
    EXPECT_EQ(joined(), "first ");
}

TEST_F(Fixture, TimerRepeatsCountsAndCompletes) {
    Timer t(timers, 1000, 3);
    t.onTimer = [&] { log.push_back("t" + std::to_string(t.currentCount())); };
    t.onComplete = [&] { log.push_back("done"); };
    t.start();
    // 2500 ms contains the ticks at 1000 and 2000 only. The count is already raised when onTimer
    // runs, hence "t1" for the first.
    advance(2500);
    EXPECT_EQ(joined(), "t1 t2 ");
    EXPECT_TRUE(t.running());
    // The clock reaches 7500, room for seven ticks, but the limit of 3 ends the timer, with
    // onComplete after the last tick.
    advance(5000);
    EXPECT_EQ(joined(), "t1 t2 t3 done ");
    EXPECT_FALSE(t.running());
}

TEST_F(Fixture, TimerStopResetAndRestart) {
    // A repeat count of 0 sets no limit.
    Timer t(timers, 100, 0);
    int ticks = 0;
    t.onTimer = [&] { ++ticks; };
    t.start();
    t.start();  // a second start while running changes nothing
    advance(250);
    EXPECT_EQ(ticks, 2);
    t.stop();
    advance(1000);
    EXPECT_EQ(ticks, 2);
    // stop() keeps the count; reset() is what clears it.
    EXPECT_EQ(t.currentCount(), 2);
    t.reset();
    EXPECT_EQ(t.currentCount(), 0);
    t.start();
    advance(100);
    EXPECT_EQ(t.currentCount(), 1);
}

TEST_F(Fixture, DestroyedTimerNeverFires) {
    int ticks = 0;
    {
        Timer t(timers, 10, 0);
        t.onTimer = [&] { ++ticks; };
        t.start();
    }
    advance(100);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(timers.pending(), 0u);
}

TEST(SteadyClockTest, IsMonotonic) {
    SteadyClock c;
    int64_t a = c.nowMs();
    int64_t b = c.nowMs();
    // Two readings may fall in the same millisecond, so equal values are allowed.
    EXPECT_GE(b, a);
    EXPECT_GE(a, 0);
}
