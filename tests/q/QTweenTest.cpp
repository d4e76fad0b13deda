/*
 * Checks the tween manager on plain objects, without stage or runtime, by counting ticks. A
 * duration in seconds becomes 100 ticks per second, so expected values are start plus distance
 * times ticks done over ticks in total. The manager is one static list shared by all tests, which
 * is why the fixture empties it on both sides of each test. Besides the arithmetic, the tests pin
 * down what may happen to that list while it is being walked: removal, additions from callbacks,
 * restarts and targets that vanish.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "q/tween/Back.h"
#include "q/tween/QTweenHandle.h"
#include "q/tween/QTweenManager.h"

namespace {
// A plain object with two tweenable values.
struct Box : QTweenable {
    double x = 0, y = 0;
    bool disposed = false;
    // Gives the manager a getter and setter pair per name. Both capture this, so they may only be
    // used while the Box lives. An empty result tells the manager that there is nothing to tween
    // under that name.
    std::optional<QTweenProperty> tweenProperty(const std::string& name) override {
        if (name == "x") return QTweenProperty{[this] { return x; }, [this](double v) { x = v; }};
        if (name == "y") return QTweenProperty{[this] { return y; }, [this](double v) { y = v; }};
        return std::nullopt;
    }
    bool tweenAlive() const override { return !disposed; }
};

struct TweenFixture : ::testing::Test {
    // Clears the static list before the test as well as after it, so tweens left by other code
    // cannot change the counts.
    void SetUp() override { QTweenManager::reset(); }
    void TearDown() override { QTweenManager::reset(); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) QTweenManager::onUpdate();
    }
};
}  // namespace

TEST_F(TweenFixture, LinearTweenStepsAndIsRemovedAtItsLastTick) {
    auto box = std::make_shared<Box>();
    bool done = false;
    QTweenOptions o;
    // to() returns the options themselves, so the callback is set on o and not on a copy.
    o.to("x", 100).onComplete = [&] { done = true; };
    QTweenManager::addTween(QTweenTarget::of(box), 0.25, o);
    ticks(1);
    EXPECT_DOUBLE_EQ(box->x, 4);
    ticks(23);
    // After 24 of 25 ticks x is 24 x 4 = 96 and the tween is still listed. Tick 25 writes the end
    // value, calls onComplete and removes it, with no extra tick in between.
    EXPECT_DOUBLE_EQ(box->x, 96);
    EXPECT_FALSE(done);
    EXPECT_EQ(QTweenManager::count(), 1u);
    ticks(1);
    EXPECT_DOUBLE_EQ(box->x, 100);
    EXPECT_TRUE(done);
    EXPECT_EQ(QTweenManager::count(), 0u);
}

TEST_F(TweenFixture, DelayedTweenTakesStartValuesAtCreation) {
    auto box = std::make_shared<Box>();
    box->x = 10;
    int started = 0;
    QTweenOptions o;
    o.to("x", 110).delay = 0.07;
    o.onStarted = [&] { ++started; };
    auto tw = QTweenManager::addTween(QTweenTarget::of(box), 0.1, o);
    box->x = 50;  // moved meanwhile: the tween still starts from 10
    // The delay of 0.07 s is 7 ticks. During the first six nothing is written and onStarted has
    // not run.
    ticks(6);
    EXPECT_DOUBLE_EQ(box->x, 50);
    EXPECT_EQ(started, 0);
    ticks(1);  // counter 0: start values
    // Tick 7 starts the tween by writing the value stored at creation, so x jumps from 50 back to
    // 10. The ten ticks after it cover the 100 up to 110.
    EXPECT_DOUBLE_EQ(box->x, 10);
    EXPECT_EQ(started, 1);
    ticks(10);
    EXPECT_DOUBLE_EQ(box->x, 110);
    // The returned pointer stays usable after the manager has dropped the tween, and finished
    // tells how it ended.
    EXPECT_TRUE(tw->finished);
    EXPECT_EQ(started, 1);
}

TEST_F(TweenFixture, RemoveTweenOfRemovesNeighboursWithoutCompletion) {
    auto a = std::make_shared<Box>();
    auto b = std::make_shared<Box>();
    int completions = 0;
    QTweenOptions o;
    o.to("x", 10).onComplete = [&] { ++completions; };
    QTweenManager::addTween(QTweenTarget::of(a), 0.05, o);
    // A second tween of the same target right behind the first: after the first is taken out, the
    // one that moves into its place must be looked at too.
    QTweenManager::addTween(QTweenTarget::of(a), 0.05, QTweenOptions().to("y", 10));
    QTweenManager::addTween(QTweenTarget::of(b), 0.05, QTweenOptions().to("x", 10));
    QTweenManager::removeTweenOf(a.get());
    ticks(5);
    EXPECT_DOUBLE_EQ(a->x, 0);
    EXPECT_DOUBLE_EQ(a->y, 0);
    EXPECT_DOUBLE_EQ(b->x, 10);
    // Removal is not completion: onComplete stays silent even though more ticks pass than the
    // tween would have needed.
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenFixture, FinishAllLandsEveryTweenAndKeepsChainsAndLoopsGoing) {
    auto chained = std::make_shared<Box>(), looped = std::make_shared<Box>(), waiting = std::make_shared<Box>();
    auto gone = std::make_shared<Box>();
    int rounds = 0, started = 0, completions = 0;
    // A chain restarts itself from its completion, as the loading spinner does.
    std::function<void()> next = [&] {
        QTweenOptions o;
        o.to("x", chained->x + 10).onComplete = [&] {
            ++rounds;
            next();
        };
        QTweenManager::addTween(QTweenTarget::of(chained), 0.5, o);
    };
    next();
    QTweenOptions loop;
    loop.to("x", 20).loop = true;
    loop.onComplete = [&] { ++completions; };
    QTweenManager::addTween(QTweenTarget::of(looped), 0.2, loop);
    QTweenOptions later;
    later.to("y", 5).delay = 0.5;
    later.onStarted = [&] { ++started; };
    QTweenManager::addTween(QTweenTarget::of(waiting), 0.1, later);
    QTweenManager::addTween(QTweenTarget::of(gone), 0.1, QTweenOptions().to("x", 9));
    // Disposed before its first tick, so it is dropped without a write and its x stays 0 through
    // finishAll().
    gone->disposed = true;
    ticks(3);

    QTweenManager::finishAll();
    // The chain lands on 10 and its callback adds the next round to 20. That new tween must not be
    // finished in the same call, or a chain that restarts itself would keep finishAll() from
    // returning.
    EXPECT_DOUBLE_EQ(chained->x, 10);
    EXPECT_EQ(rounds, 1);
    EXPECT_DOUBLE_EQ(looped->x, 20);
    EXPECT_EQ(completions, 1);
    EXPECT_DOUBLE_EQ(waiting->y, 5);
    // Still inside its delay when finished, so landing it has to run onStarted as well as write
    // the end value.
    EXPECT_EQ(started, 1);
    EXPECT_DOUBLE_EQ(gone->x, 0);
    // Left running: the chain's next round (added by the callback) and the loop.
    EXPECT_EQ(QTweenManager::count(), 2u);
    ticks(50);
    EXPECT_DOUBLE_EQ(chained->x, 20);
    EXPECT_EQ(rounds, 2);
    // The loop takes 20 ticks a round, so 50 ticks add at least two completions to the one from
    // finishAll().
    EXPECT_GE(completions, 3);
}

TEST_F(TweenFixture, RemovalDuringTickDoesNotSkipOthers) {
    auto a = std::make_shared<Box>();
    auto b = std::make_shared<Box>();
    auto c = std::make_shared<Box>();
    QTweenOptions first;
    // Runs in the middle of the manager's pass, with a, b and c in the list in that order. It
    // removes the tween being processed and the one that is next.
    first.to("x", 100).onUpdate = [&] {
        QTweenManager::removeTweenOf(a.get());
        QTweenManager::removeTweenOf(b.get());
    };
    QTweenManager::addTween(QTweenTarget::of(a), 1, first);
    QTweenManager::addTween(QTweenTarget::of(b), 1, QTweenOptions().to("x", 100));
    QTweenManager::addTween(QTweenTarget::of(c), 1, QTweenOptions().to("x", 100));
    ticks(1);
    EXPECT_DOUBLE_EQ(a->x, 1);  // applied before it removed itself
    EXPECT_DOUBLE_EQ(b->x, 0);  // removed before its turn
    EXPECT_DOUBLE_EQ(c->x, 1);  // not skipped
    EXPECT_EQ(QTweenManager::count(), 1u);
}

TEST_F(TweenFixture, TweenAddedInCallbackJoinsAtTheEnd) {
    auto a = std::make_shared<Box>();
    auto b = std::make_shared<Box>();
    QTweenOptions o;
    o.to("x", 1).onComplete = [&] { QTweenManager::addTween(QTweenTarget::of(b), 0.02, QTweenOptions().to("x", 20)); };
    QTweenManager::addTween(QTweenTarget::of(a), 0.01, o);
    // One tick is the whole length of a's tween, so b's tween is added during that tick. It is
    // listed at once but takes its first step in the next tick: 20 over 2 ticks gives 10.
    ticks(1);
    EXPECT_EQ(QTweenManager::count(), 1u);
    EXPECT_DOUBLE_EQ(b->x, 0);
    ticks(1);
    EXPECT_DOUBLE_EQ(b->x, 10);
}

TEST_F(TweenFixture, DisposedTargetIsNotWrittenAndDropped) {
    auto box = std::make_shared<Box>();
    QTweenManager::addTween(QTweenTarget::of(box), 1, QTweenOptions().to("x", 100));
    ticks(2);
    box->disposed = true;
    ticks(1);
    EXPECT_DOUBLE_EQ(box->x, 2);
    EXPECT_EQ(QTweenManager::count(), 0u);

    auto gone = std::make_shared<Box>();
    QTweenManager::addTween(QTweenTarget::of(gone), 1, QTweenOptions().to("x", 100));
    gone.reset();
    ticks(1);
    // Once the last outside reference is gone, the tween goes as well. A tween target therefore
    // does not keep its object alive.
    EXPECT_EQ(QTweenManager::count(), 0u);
}

TEST_F(TweenFixture, LoopReverseGoesBackAndForth) {
    auto box = std::make_shared<Box>();
    QTweenOptions o;
    o.to("x", 10);
    o.loop = true;
    o.reverse = true;
    QTweenManager::addTween(QTweenTarget::of(box), 0.05, o);
    ticks(5);
    EXPECT_DOUBLE_EQ(box->x, 10);
    ticks(5);
    // The way back takes the same 5 ticks as the way out, and the turn costs no tick of its own,
    // so the ends fall on ticks 5, 10 and 15.
    EXPECT_DOUBLE_EQ(box->x, 0);
    ticks(5);
    EXPECT_DOUBLE_EQ(box->x, 10);
    EXPECT_EQ(QTweenManager::count(), 1u);
}

TEST_F(TweenFixture, ReverseWithoutLoopReturnsToStart) {
    auto box = std::make_shared<Box>();
    box->x = 3;
    QTweenOptions o;
    o.to("x", 10).reverse = true;
    QTweenManager::addTween(QTweenTarget::of(box), 0.05, o);
    ticks(5);
    // Without loop there is no animated way back: tick 5 ends the tween and puts x back to the 3
    // it had at creation.
    EXPECT_DOUBLE_EQ(box->x, 3);
}

TEST_F(TweenFixture, EaseParamsAndIdRemoval) {
    auto box = std::make_shared<Box>();
    QTweenOptions o;
    o.to("x", 1).ease = &Back::easeIn;
    o.easeParam = 0.0;  // no overshoot: u^3
    o.id = "chips";
    QTweenManager::addTween(QTweenTarget::of(box), 0.1, o);
    ticks(5);
    // Halfway through its 10 ticks u is 0.5, and 0.5 cubed is 0.125. A plain linear tween would be
    // at 0.5.
    EXPECT_NEAR(box->x, 0.125, 1e-12);
    QTweenManager::removeTweensById("other");
    EXPECT_EQ(QTweenManager::count(), 1u);
    QTweenManager::removeTweensById("chips");
    EXPECT_EQ(QTweenManager::count(), 0u);
}

TEST_F(TweenFixture, UnknownOptionNamesAreIgnoredAndOddDurationsEnd) {
    auto box = std::make_shared<Box>();
    // 0.07 s is 7.000000000000001 ticks in binary: it must still end on tick 7.
    QTweenManager::addTween(QTweenTarget::of(box), 0.07, QTweenOptions().to("x", 7).to("nothing", 5));
    ticks(7);
    // Compared with a tolerance, since the tick count of this duration is not exact in binary. The
    // empty list below is what proves that it ended.
    EXPECT_NEAR(box->x, 7, 1e-9);
    EXPECT_EQ(QTweenManager::count(), 0u);
}

TEST_F(TweenFixture, ARestartedTweenRunsAgainFromItsStartAsTheSameObject) {
    auto box = std::make_shared<Box>();
    QTweenOptions o;
    o.to("x", 2).reverse = true;  // a pulse: up, then back at once
    box->x = 1;
    auto pulse = QTweenManager::addTween(QTweenTarget::of(box), 0.05, o);
    ticks(4);
    EXPECT_DOUBLE_EQ(box->x, 1.8);
    ticks(1);
    EXPECT_DOUBLE_EQ(box->x, 1) << "back to the start at its end";
    EXPECT_EQ(QTweenManager::count(), 0u);

    QTweenManager::restart(pulse);
    // The tween had finished and left the list; restart() puts the same object back instead of
    // making a copy, so pointers held by callers stay valid.
    EXPECT_EQ(QTweenManager::tweens().size(), 1u);
    EXPECT_EQ(QTweenManager::tweens()[0], pulse);
    ticks(2);
    EXPECT_DOUBLE_EQ(box->x, 1.4);
    // Restarted while running (and after being removed by its target): once in the list.
    QTweenManager::restart(pulse);
    QTweenManager::removeTweenOf(box.get());
    QTweenManager::restart(pulse);
    EXPECT_EQ(QTweenManager::count(), 1u);
    ticks(1);
    // x stood at 1.4 when the tween was restarted. One tick of 0.2 leads to 1.2 and not 1.6, so
    // the start value of 1 from creation is used again.
    EXPECT_DOUBLE_EQ(box->x, 1.2) << "from the start again";
    ticks(4);
    EXPECT_DOUBLE_EQ(box->x, 1);
    EXPECT_EQ(QTweenManager::count(), 0u);
}

TEST_F(TweenFixture, AHeldTweenEndsWhenItsHandleGoesAndOnlyThen) {
    auto box = std::make_shared<Box>();
    bool done = false;
    QTweenOptions o;
    o.to("x", 100).onComplete = [&] { done = true; };
    // Kept in a unique_ptr so the test can choose when the handle is destroyed.
    auto holder = std::make_unique<QTweenHandle>(QTweenManager::addTween(QTweenTarget::of(box), 0.25, o));
    ticks(1);
    EXPECT_DOUBLE_EQ(box->x, 4);
    // Moved on, the tween still runs: only the last holder removes it.
    QTweenHandle moved = std::move(*holder);
    // Destroys the handle that was moved from. It no longer holds the tween, so its end must not
    // remove it.
    holder.reset();
    ticks(1);
    EXPECT_DOUBLE_EQ(box->x, 8);
    ASSERT_TRUE(moved);
    // Dropped, it stops where it is, without its completion, and leaves the list.
    moved = QTweenHandle();
    ticks(5);
    EXPECT_DOUBLE_EQ(box->x, 8);
    EXPECT_FALSE(done);
    EXPECT_EQ(QTweenManager::count(), 0u);
    EXPECT_TRUE(QTweenManager::tweens().empty());
    // A released one plays on to its end.
    QTweenHandle loose(QTweenManager::addTween(QTweenTarget::of(box), 0.1, o));
    // After release() the handle has no say over the tween any more, so it runs its 10 ticks and
    // onComplete sets done, which the dropped tween above had left false.
    loose.release();
    ticks(10);
    EXPECT_DOUBLE_EQ(box->x, 100);
    EXPECT_TRUE(done);
}
