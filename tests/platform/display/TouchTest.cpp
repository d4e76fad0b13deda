/*
 * Feeds touches, hovers and keys straight into a Stage and checks which elements hear them. A
 * touch keeps the target it began on, while a hover follows whatever lies under the pointer. Most
 * tests listen through a Probe, which logs the phases and counts clicks by looking at where the
 * touch ends.
 */
#include <gtest/gtest.h>

#include "display/Quad.h"
#include "display/Stage.h"
#include "display/TouchEvent.h"

using namespace zem;

namespace {

// Records the touch events an element hears and applies the click rule to them: a touch that
// began on the element and ends with its point over the element.
struct Probe {
    std::vector<std::string> log;
    int clicks = 0;
    Subscription sub;
    // Set when a touch begins and cleared when it ends. It holds a strong reference, so the object
    // stays alive for the hit test at the end.
    DisplayObject::Ptr downTarget;

    // The listener keeps a pointer to this Probe, so the Probe must stay where it is while
    // subscribed. The element is captured as a raw pointer, used to ask for the touch that
    // concerns it.
    void attach(const DisplayObject::Ptr& obj) {
        sub = obj->addEventListener(DisplayEvents::TOUCH, [this, o = obj.get()](Event& e) {
            const auto* te = TouchEvent::from(e);
            const Touch* t = te->getTouch(o);
            // An event without a touch for this element means the pointer has left it.
            if (!t) {
                log.push_back("out");
                return;
            }
            // Indexed by the numeric value of TouchPhase, so the order here has to follow the
            // enum.
            static const char* names[] = {"hover", "began", "moved", "stationary", "ended"};
            log.push_back(names[int(t->phase)]);
            if (t->phase == TouchPhase::Began) downTarget = t->targetObject();
            if (t->phase == TouchPhase::Ended && downTarget) {
                // The point is converted to the target's own coordinates before the hit test. An
                // "ended" without a "began" on this element never gets here, because downTarget is
                // still empty.
                if (downTarget->hitTestPoint(t->getLocation(downTarget.get()))) ++clicks;
                downTarget.reset();
            }
        });
    }
};

// a covers x 0 to 100 and b x 150 to 250, both y 0 to 100. The gap between them and the area below
// belong to the stage alone.
struct TouchFixture : ::testing::Test {
    Stage::Ptr stage = Stage::create(300, 200);
    Quad::Ptr a = Quad::create(100, 100, 0xFF0000);
    Quad::Ptr b = Quad::create(100, 100, 0x00FF00);
    void SetUp() override {
        b->setX(150);
        stage->addChild(a);
        stage->addChild(b);
    }
};

}  // namespace

TEST_F(TouchFixture, TargetIsFixedWhenTheTouchBegins) {
    Probe pa, pb;
    pa.attach(a);
    pb.attach(b);
    stage->touchBegan(0, 50, 50, 0);
    stage->touchMoved(0, 160, 50, 0.1);  // over b now
    stage->touchEnded(0, 160, 50, 0.2);
    EXPECT_EQ(pa.log, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_TRUE(pb.log.empty());
    EXPECT_EQ(pa.clicks, 0) << "ended over another element";
}

TEST_F(TouchFixture, ClickRule) {
    struct Case {
        const char* what;
        std::vector<Point> path;  // began, moves..., ended
        int clicks;
    };
    // x 120 is in the gap between a and b. Only the first and last points decide: leaving on the
    // way costs nothing if the touch comes back before it ends.
    const std::vector<Case> cases = {
        {"press and release on it", {{10, 10}, {10, 10}}, 1},
        {"moved but stayed on it", {{10, 10}, {90, 90}, {80, 80}}, 1},
        {"left and released outside", {{10, 10}, {120, 50}, {120, 50}}, 0},
        {"left and came back", {{10, 10}, {200, 190}, {120, 50}, {40, 40}}, 1},
        {"began outside, ended on it", {{120, 10}, {10, 10}}, 0},
    };
    for (const auto& c : cases) {
        Probe p;
        p.attach(a);
        stage->touchBegan(0, c.path.front().x, c.path.front().y, 0);
        // Sends just the points between first and last, so a path of two points has no move.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) stage->touchMoved(0, c.path[i].x, c.path[i].y, 0);
        stage->touchEnded(0, c.path.back().x, c.path.back().y, 0);
        EXPECT_EQ(p.clicks, c.clicks) << c.what;
    }
}

TEST_F(TouchFixture, HiddenPartsAtTheEndDoNotClick) {
    Probe p;
    p.attach(a);
    stage->touchBegan(0, 10, 10, 0);
    // The click rule tests the element as it is at the end of the touch, so a press that began
    // while it was touchable no longer counts.
    a->setTouchable(false);  // disabled while pressed
    stage->touchEnded(0, 10, 10, 0);
    EXPECT_EQ(p.clicks, 0);
}

// The button sits at (10,150), so (15,155) is 5 px inside both of its children. As a touch group
// it is reported itself, in place of the child that was hit.
TEST_F(TouchFixture, TouchGroupIsTheOnlyTarget) {
    auto button = Container::create();
    auto skin = button->addChild(Quad::create(60, 30));
    auto label = button->addChild(Quad::create(20, 10));
    button->setTouchGroup(true);
    button->setPosition(10, 150);
    stage->addChild(button);
    DisplayObject* target = nullptr;
    auto sub = stage->addEventListener(
        DisplayEvents::TOUCH, [&](Event& e) { target = TouchEvent::from(e)->touches()[0].targetObject().get(); });
    stage->touchBegan(0, 15, 155, 0);  // over the label and the skin
    EXPECT_EQ(target, button.get());
    stage->touchEnded(0, 15, 155, 0);
}

TEST_F(TouchFixture, HoverMovesOnAndLeavesAndTheCursorFollows) {
    Probe pa, pb;
    pa.attach(a);
    pb.attach(b);
    b->setUseHandCursor(true);
    stage->hover(10, 10, 0);
    EXPECT_EQ(stage->cursor(), Cursor::Arrow);
    stage->hover(160, 10, 0);
    EXPECT_EQ(stage->cursor(), Cursor::Hand);
    stage->pointerLeft(0);
    EXPECT_EQ(pa.log, (std::vector<std::string>{"hover", "out"}));
    EXPECT_EQ(pb.log, (std::vector<std::string>{"hover", "out"}));
    EXPECT_EQ(stage->cursor(), Cursor::Arrow);
}

TEST_F(TouchFixture, AContainerHearsEachHoverOnceAndTheLeavingOnce) {
    auto scene = Container::create();
    // The fixture put both quads directly on the stage; they move into the scene so that it is
    // their common parent.
    stage->removeChildren();
    scene->addChild(a);
    scene->addChild(b);
    stage->addChild(scene);
    Probe ps;
    ps.attach(scene);
    stage->hover(10, 10, 0);
    // The scene hears a second "hover" but no "out" in between, since the pointer is still over
    // one of its descendants.
    stage->hover(160, 10, 0);   // from a to b, both inside the scene
    stage->hover(160, 150, 0);  // below both: the stage itself
    EXPECT_EQ(ps.log, (std::vector<std::string>{"hover", "hover", "out"}));
}

TEST_F(TouchFixture, CancelledAndDisposedTouchesNeverClick) {
    Probe p;
    p.attach(a);
    stage->touchBegan(0, 10, 10, 0);
    // The listener still hears "ended", so an element can drop its pressed look. The touch was
    // last at (10,10), which is on the quad and would count as a click, so a cancelled touch has
    // to end at a point that misses it.
    stage->cancelTouches(0);  // the window lost focus
    EXPECT_EQ(p.log.back(), "ended");
    EXPECT_EQ(p.clicks, 0);
    EXPECT_FALSE(stage->touching());

    stage->touchBegan(0, 160, 10, 0);
    // Passing true disposes the quad as well, and the reset drops the fixture's own reference. The
    // stage must still carry the touch to its end.
    b->removeFromParent(true);
    b.reset();  // the target is gone while touched
    stage->touchMoved(0, 170, 10, 0);
    stage->touchEnded(0, 170, 10, 0);
    EXPECT_FALSE(stage->touching());
}

TEST_F(TouchFixture, MultiTapCountAndOtherFingersAreStationary) {
    // Points into copy, which each event overwrites, so it is set anew every time.
    const Touch* seen = nullptr;
    std::vector<Touch> copy;
    auto sub = a->addEventListener(DisplayEvents::TOUCH, [&](Event& e) {
        copy = TouchEvent::from(e)->touches();
        seen = &copy[0];
    });
    stage->touchBegan(0, 10, 10, 1.0);
    stage->touchEnded(0, 10, 10, 1.05);
    // The second tap comes 0.2 after the first and close to it, so it counts as a double tap. The
    // one at 5.0 is too late and starts again at 1.
    stage->touchBegan(0, 12, 11, 1.2);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->tapCount, 2);
    stage->touchBegan(1, 50, 50, 1.3);  // a second finger
    ASSERT_EQ(copy.size(), 2u);
    // The touch that caused the event comes first in the list; the finger that did nothing follows
    // as Stationary.
    EXPECT_EQ(copy[0].id, 1);
    EXPECT_EQ(copy[1].phase, TouchPhase::Stationary);
    stage->touchBegan(0, 10, 10, 5.0);
    EXPECT_EQ(copy[0].tapCount, 1);
}

TEST_F(TouchFixture, KeysAndTextGoToTheFocusedElement) {
    std::vector<std::string> log;
    auto s1 = a->addEventListener(DisplayEvents::KEY_DOWN, [&](Event& e) {
        log.push_back("a:" + std::to_string(int(KeyboardEvent::from(e)->key())));
    });
    auto s2 = stage->addEventListener(DisplayEvents::KEY_DOWN, [&](Event&) { log.push_back("stage"); });
    auto s3 = a->addEventListener(DisplayEvents::TEXT_INPUT,
                                  [&](Event& e) { log.push_back("text:" + TextInputEvent::from(e)->text()); });
    // With no focus the key goes to the stage itself. With focus the element hears it first and
    // then the stage, which is why "stage" follows "a:2" in the log.
    stage->keyDown(Key::Enter, 13, false, false, false);
    EXPECT_FALSE(stage->textInputWanted());
    stage->setFocus(a);
    EXPECT_FALSE(stage->textInputWanted()) << "a quad takes no text";
    // Focus alone is not enough for text input; the element must also accept it.
    a->setAcceptsTextInput(true);
    EXPECT_TRUE(stage->textInputWanted());
    stage->keyDown(Key::Backspace, 8, false, false, false);
    stage->textInput("\xE6\x9D\x8E");
    // Once off the stage the element hears no more keys, though it was never unfocused, and the
    // last key reaches the stage only.
    a->removeFromParent();
    EXPECT_FALSE(stage->textInputWanted()) << "focus off the stage takes nothing";
    stage->keyDown(Key::Enter, 13, false, false, false);
    EXPECT_EQ(log, (std::vector<std::string>{"stage", "a:2", "stage", "text:\xE6\x9D\x8E", "stage"}));
}
