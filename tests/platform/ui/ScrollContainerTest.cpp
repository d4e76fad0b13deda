/*
 * Checks how ScrollContainer and ScrollText turn presses, moves, wheel steps and passing frames
 * into a scroll position, and when a gesture still counts as a tap on a child. Most tests use
 * List, whose rows add up to 2000 px in a 200 px view, so positions run from 0 to 1800. Motion
 * after a release, springing back and timed scrolling only advance as the test runs frames, so
 * each stage of a movement can be looked at. A tap is seen as a TRIGGERED event from a row's
 * button, recorded in tapped.
 */
#include <gtest/gtest.h>

#include "UiTestStage.h"
#include "ui/Button.h"
#include "ui/MouseWheelEvent.h"
#include "ui/ScrollContainer.h"
#include "ui/ScrollText.h"
#include "ui/UiEvents.h"

using namespace zem;
using zem::test::skin;
using zem::test::UiStage;

namespace {

// 50 rows of 40 px buttons in a 200 px view at (100, 100).
struct List {
    UiStage ui;
    ScrollContainer::Ptr scroll = ScrollContainer::create(300, 200);
    std::vector<int> tapped;
    List() {
        scroll->setPosition(100, 100);
        for (int i = 0; i < 50; ++i) {
            auto b = Button::create(skin(i % 2 ? 0x333333 : 0x444444, 300, 40));
            // Unscrolled, row i covers stage y from 100 + 40i to 140 + 40i, so y 150 is in row 1
            // and y 250 in row 3.
            b->setY(i * 40.0f);
            // i is captured by value, so each row reports its own number. this is captured too, so
            // a List must not be moved once built.
            b->on(UiEvents::TRIGGERED, [this, i](Event&) { tapped.push_back(i); });
            scroll->addItem(b);
        }
        ui.stage->addChild(scroll);
    }
};

}  // namespace

TEST(ScrollContainerTest, ATapClicksButADragNeverDoes) {
    List l;
    EXPECT_FLOAT_EQ(l.scroll->maxVerticalScrollPosition(), 50 * 40 - 200);
    l.ui.tap(200, 150);  // row 1
    EXPECT_EQ(l.tapped, std::vector<int>{1});

    // Wobble under the threshold still counts as a tap.
    l.ui.press(200, 150);
    // 4 px across and 6 px down is about 7.2 px of travel, and y 156 is still inside row 1.
    l.ui.move(204, 156);
    l.ui.release(204, 156);
    EXPECT_EQ(l.tapped, (std::vector<int>{1, 1}));
    EXPECT_EQ(l.scroll->verticalScrollPosition(), 0);

    // A drag that ends back over the row it began on scrolls and clicks nothing.
    l.ui.press(200, 250);
    l.ui.move(200, 230);
    l.ui.move(200, 200);
    // Counted from where it passed the threshold (230), so the content does not jump.
    EXPECT_FLOAT_EQ(l.scroll->verticalScrollPosition(), 30);
    // A button on its own would trigger when the pointer comes back and is released over it, so
    // the container must have taken the touch from the row when the drag began.
    l.ui.move(200, 250, 0.3);
    l.ui.release(200, 250, 0.3);
    EXPECT_EQ(l.tapped, (std::vector<int>{1, 1}));
    EXPECT_TRUE(l.scroll->horizontalScrollPosition() == 0);
}

TEST(ScrollContainerTest, FlingsGoOnAfterReleaseAndStopInsideTheRange) {
    List l;
    l.ui.press(200, 280);
    // Eight quick moves from 270 to 130, with the release following at the same point, so the
    // content still has speed when it is let go.
    for (int y = 270; y >= 130; y -= 20) l.ui.move(200, static_cast<float>(y), 0, 0.01);
    l.ui.release(200, 130, 0, 0.01);
    float atRelease = l.scroll->verticalScrollPosition();
    EXPECT_TRUE(l.scroll->isScrolling());
    l.ui.frames(10);
    float later = l.scroll->verticalScrollPosition();
    // No finger is down during these ten frames, so the extra 50 px can only come from the fling.
    EXPECT_GT(later, atRelease + 50);
    l.ui.frames(600);
    EXPECT_FALSE(l.scroll->isScrolling());
    EXPECT_LE(l.scroll->verticalScrollPosition(), l.scroll->maxVerticalScrollPosition());
    EXPECT_TRUE(l.tapped.empty());
    // A press stops a fling at once, and its release clicks nothing.
    l.scroll->setVerticalScrollPosition(0);
    l.ui.press(200, 280);
    for (int y = 270; y >= 130; y -= 20) l.ui.move(200, static_cast<float>(y), 0, 0.01);
    l.ui.release(200, 130, 0, 0.01);
    l.ui.frames(2);
    // Caught two frames after the release, while the fling is still running.
    l.ui.press(200, 200);
    float held = l.scroll->verticalScrollPosition();
    l.ui.frames(20);
    // Exact equality is meant: a held list must not creep at all.
    EXPECT_EQ(l.scroll->verticalScrollPosition(), held);
    // Press and release are at the same point, which would normally be a tap, but this press was
    // spent on stopping the fling.
    l.ui.release(200, 200);
    EXPECT_TRUE(l.tapped.empty());
    l.ui.tap(200, 200);  // the list at rest: taps work again
    EXPECT_EQ(l.tapped.size(), 1u);
}

TEST(ScrollContainerTest, ElasticEdgesSpringBackAndHardEdgesHold) {
    for (bool elastic : {true, false}) {
        SCOPED_TRACE(elastic ? "elastic" : "hard");
        List l;
        l.scroll->setElastic(elastic);
        l.ui.press(200, 150);
        // This first 20 px gets the drag past the threshold, so that the next 100 px pull on the
        // content.
        l.ui.move(200, 170);
        l.ui.move(200, 270, 0, 0.5);  // pull down past the top, slowly
        // A negative position means the content is pulled below the top edge. With hard edges the
        // same pull is held at 0.
        if (elastic) EXPECT_LT(l.scroll->verticalScrollPosition(), 0);
        else EXPECT_EQ(l.scroll->verticalScrollPosition(), 0);
        l.ui.release(200, 270, 0, 0.5);
        l.ui.frames(120);
        // The spring has to end on exactly 0, not just close to it, and then stop counting as
        // scrolling.
        EXPECT_EQ(l.scroll->verticalScrollPosition(), 0);
        EXPECT_FALSE(l.scroll->isScrolling());
    }
}

TEST(ScrollContainerTest, ScrollToPositionAndTheWheel) {
    List l;
    // 5000 is beyond the end and is cut to 1800. Without a duration the jump is immediate.
    l.scroll->scrollToPosition(0, 5000);
    EXPECT_FLOAT_EQ(l.scroll->verticalScrollPosition(), l.scroll->maxVerticalScrollPosition());
    l.scroll->scrollToPosition(0, 400, 0.25);
    l.ui.frames(5);
    float mid = l.scroll->verticalScrollPosition();
    // Five frames into the timed scroll the position is still on its way from 1800 to 400; thirty
    // more let it finish.
    EXPECT_GT(mid, 400);
    EXPECT_LT(mid, l.scroll->maxVerticalScrollPosition());
    l.ui.frames(30);
    EXPECT_FLOAT_EQ(l.scroll->verticalScrollPosition(), 400);

    EXPECT_TRUE(ScrollContainer::routeWheel(*l.ui.stage, 200, 150, 0, -2));  // towards the user: down the list
    // Each wheel step is worth 40 px and negative steps go down the list: 400 + 2 * 40 = 480.
    EXPECT_FLOAT_EQ(l.scroll->verticalScrollPosition(), 480);
    EXPECT_TRUE(ScrollContainer::routeWheel(*l.ui.stage, 200, 150, 0, 100));
    // 100 steps up would pass the top by far; the wheel stops at 0 and does not overshoot.
    EXPECT_FLOAT_EQ(l.scroll->verticalScrollPosition(), 0);
    // The plain form a window loop sends: an event of that type with the steps as a Point.
    Event plain(UiEvents::MOUSE_WHEEL, std::make_shared<const Point>(Point{0, -1}), true);
    // The event is dispatched on the row under the pointer, not on the container, so it has to
    // travel up the display tree to scroll the list.
    l.ui.stage->hitTest({200, 150})->dispatchEvent(plain);
    EXPECT_FLOAT_EQ(l.scroll->verticalScrollPosition(), 40);
    EXPECT_TRUE(l.tapped.empty());
}

TEST(ScrollTextTest, StickToEndKeepsTheNewestLineInView) {
    UiStage ui;
    TextFormat f;
    f.size = 14;
    auto log = ScrollText::create(300, 100, f);
    ui.stage->addChild(log);
    for (int i = 0; i < 30; ++i) log->appendLine("<font color=\"#FFCC00\">Ana:</font> line " + std::to_string(i));
    EXPECT_GT(log->maxVerticalScrollPosition(), 0);
    EXPECT_EQ(log->verticalScrollPosition(), 0);  // not asked to follow: stays at the top
    log->setStickToEnd(true);
    log->appendLine("newest");
    EXPECT_FLOAT_EQ(log->verticalScrollPosition(), log->maxVerticalScrollPosition());
    float before = log->maxVerticalScrollPosition();
    log->appendLine("one more");
    EXPECT_GT(log->maxVerticalScrollPosition(), before);
    EXPECT_FLOAT_EQ(log->verticalScrollPosition(), log->maxVerticalScrollPosition());
    // Lines stack without gaps or overlaps, and the text reads as one.
    const auto& b = log->blocks();
    // One block per appended line: 30 in the loop, then "newest" and "one more".
    ASSERT_EQ(b.size(), 32u);
    for (size_t i = 1; i < b.size(); ++i) EXPECT_FLOAT_EQ(b[i]->y(), b[i - 1]->y() + b[i - 1]->height());
    // "newest<br>one more" has 6 + 4 + 8 = 18 characters, so finding it 18 from the end means the
    // text finishes with it.
    EXPECT_EQ(log->text().rfind("newest<br>one more"), log->text().size() - 18);
    EXPECT_EQ(log->text().find("<br>"), log->text().find("line 0") + 6);

    log->setText("");
    EXPECT_EQ(log->maxVerticalScrollPosition(), 0);
    log->appendLine("first");
    EXPECT_EQ(log->text(), "first");  // no break before the first line
}

TEST(ScrollContainerTest, OnlyMovementAlongTheScrollingAxesCountsAsADrag) {
    struct Case {
        const char* name;
        ScrollContainer::Direction dir;
        // Offset of the second move. The first goes half as far and the third twice as far, so -60
        // puts the pointer at -30, -60 and -120 from the press.
        float dx, dy;
        bool drags;
    } cases[] = {
        {"horizontal, sideways", ScrollContainer::Direction::Horizontal, -60, 0, true},
        {"horizontal, up and down", ScrollContainer::Direction::Horizontal, 0, 30, false},
        {"vertical, sideways", ScrollContainer::Direction::Vertical, 30, 0, false},
        {"both, diagonal", ScrollContainer::Direction::Both, -8, -8, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiStage ui;
        auto strip = ScrollContainer::create(200, 200, c.dir);
        // Larger than the view on both axes, so there is content to scroll either way and only the
        // direction setting decides. The pointer also stays over it, so a gesture that is no drag
        // ends as a tap.
        auto wide = Button::create(skin(0x222222, 1000, 1000));
        int taps = 0;
        wide->on(UiEvents::TRIGGERED, [&](Event&) { ++taps; });
        strip->addItem(wide);
        ui.stage->addChild(strip);
        ui.press(100, 100);
        ui.move(100 + c.dx / 2, 100 + c.dy / 2);
        ui.move(100 + c.dx, 100 + c.dy);
        ui.move(100 + 2 * c.dx, 100 + 2 * c.dy);  // the drag moves the content from its start on
        ui.release(100 + 2 * c.dx, 100 + 2 * c.dy, 0, 0.5);
        EXPECT_EQ(taps, c.drags ? 0 : 1);
        bool moved = strip->horizontalScrollPosition() != 0 || strip->verticalScrollPosition() != 0;
        EXPECT_EQ(moved, c.drags);
    }
}
