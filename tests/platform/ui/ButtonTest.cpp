/*
 * Checks how a Button sizes its parts, picks a skin for each state and turns touches into
 * TRIGGERED events. The Fixture puts one button at (100, 100) on a test stage and counts its
 * triggers. Input goes in through the stage in stage coordinates, so hit testing, state changes
 * and events are tested together; (150, 120) is the usual point inside the button.
 */
#include <gtest/gtest.h>

#include "UiTestStage.h"
#include "ui/Button.h"
#include "ui/UiEvents.h"

using namespace zem;
using zem::test::skin;
using zem::test::UiStage;

namespace {

struct Fixture {
    UiStage ui;
    Quad::Ptr up = skin(0x00FF00), down = skin(0xFF0000, 120, 50), hover = skin(0x0000FF), disabled = skin(0x777777);
    // Uses up, which is declared earlier and so already exists when this initialiser runs.
    Button::Ptr button = Button::create(up);
    int triggered = 0;
    Fixture() {
        button->setPosition(100, 100);
        ui.stage->addChild(button);
        // The handler captures this, so a Fixture must stay where it was built and not be copied
        // or moved.
        button->on(UiEvents::TRIGGERED, [this](Event&) { ++triggered; });
    }
};

}  // namespace

TEST(ButtonTest, SizeAndLayoutAreValidRightAfterConstruction) {
    auto b = Button::create(skin(0x00FF00, 200, 60));
    b->setPaddings(10, 20, 5, 5);
    b->setLabel("PLAY NOW");
    EXPECT_EQ(b->width(), 200);
    EXPECT_EQ(b->height(), 60);
    EXPECT_EQ(b->labelField()->x(), 10);
    // The button is 200 wide with paddings of 10 and 20, which leaves 170; its height of 60 less 5
    // and 5 leaves 50.
    EXPECT_EQ(b->labelField()->width(), 170);
    EXPECT_EQ(b->labelField()->height(), 50);
    // Later skins take the button's size, not their own.
    auto down = skin(0xFF0000, 50, 10);
    b->setDownSkin(down);
    EXPECT_EQ(down->width(), 200);
    EXPECT_EQ(down->height(), 60);
}

TEST(ButtonTest, EachStateShowsItsSkinOrTheDefault) {
    Fixture f;
    f.button->setDownSkin(f.down);
    f.button->setDisabledSkin(f.disabled);  // no hover skin: hover shows the default
    // The steps run in order on one button, so each depends on the state the step before it left.
    // shown is a pointer to a Fixture member: the table can name a skin without having the
    // fixture, and f.*(s.shown) looks it up later. The last step expects Up, not Hover, although
    // the pointer was last over the button.
    struct Step {
        const char* what;
        std::function<void(Fixture&)> act;
        Button::State state;
        Quad::Ptr Fixture::*shown;
    } steps[] = {
        {"initial", [](Fixture&) {}, Button::State::Up, &Fixture::up},
        {"hover", [](Fixture& x) { x.ui.stage->hover(150, 120, x.ui.now); }, Button::State::Hover, &Fixture::up},
        {"press", [](Fixture& x) { x.ui.press(150, 120); }, Button::State::Down, &Fixture::down},
        {"drag out", [](Fixture& x) { x.ui.move(400, 400); }, Button::State::Up, &Fixture::up},
        {"drag back", [](Fixture& x) { x.ui.move(150, 120); }, Button::State::Down, &Fixture::down},
        {"release", [](Fixture& x) { x.ui.release(150, 120); }, Button::State::Hover, &Fixture::up},
        {"disable", [](Fixture& x) { x.button->setIsEnabled(false); }, Button::State::Disabled, &Fixture::disabled},
        {"enable", [](Fixture& x) { x.button->setIsEnabled(true); }, Button::State::Up, &Fixture::up},
    };
    for (auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(f);
        EXPECT_EQ(f.button->state(), s.state);
        EXPECT_EQ(f.button->currentSkin(), f.*(s.shown));
        // The expected skin must be the only visible one, so a skin left showing from an earlier
        // state fails here.
        for (auto* q : {&f.up, &f.down, &f.disabled}) EXPECT_EQ((*q)->visible(), *q == f.*(s.shown));
    }
    // Dragging out and back does not spoil the press: the single release over the button gives the
    // single trigger.
    EXPECT_EQ(f.triggered, 1);
}

TEST(ButtonTest, IsOneTouchTargetAndTriggersOnlyWhenReleasedOverIt) {
    Fixture f;
    f.button->setLabel("LABEL");
    auto icon = skin(0xFFFFFF, 10, 10);
    f.button->setIcon(icon);
    // The icon and the label lie on top of the button but must not become touch targets
    // themselves.
    EXPECT_EQ(f.ui.stage->hitTest({105, 120}), f.button.get());  // over the icon
    EXPECT_EQ(f.ui.stage->hitTest({150, 120}), f.button.get());  // over the label
    f.ui.tap(150, 120);
    EXPECT_EQ(f.triggered, 1);
    f.ui.press(150, 120);
    f.ui.release(500, 500);
    EXPECT_EQ(f.triggered, 1);
    // The pointer ended elsewhere, so the state is Up, where a release over the button gives
    // Hover.
    EXPECT_EQ(f.button->state(), Button::State::Up);
}

TEST(ButtonTest, DisabledButtonTakesNoTouchesUntilEnabled) {
    Fixture f;
    auto behind = skin(0x101010, 800, 600);
    int behindTouches = 0;
    behind->on(DisplayEvents::TOUCH, [&](Event&) { ++behindTouches; });
    // Index 0 puts it beneath the button, covering the whole area the tap can fall through to.
    f.ui.stage->addChildAt(behind, 0);

    f.button->setIsEnabled(false);
    EXPECT_EQ(f.ui.stage->hitTest({150, 120}), behind.get());
    f.ui.tap(150, 120);
    EXPECT_EQ(f.triggered, 0);
    // The tap passes the disabled button, and its press and its release each reach the quad
    // behind, which makes 2. Once the button is enabled again, the count stays at 2.
    EXPECT_EQ(behindTouches, 2);
    EXPECT_EQ(f.button->state(), Button::State::Disabled);

    f.button->setIsEnabled(true);
    f.ui.tap(150, 120);
    EXPECT_EQ(f.triggered, 1);
    EXPECT_EQ(behindTouches, 2);
}

TEST(ButtonTest, AStateChangeRedrawsNoLabel) {
    Fixture f;
    f.button->setDownSkin(f.down);
    f.button->setLabel("OK");
    auto bmp = f.button->labelField();
    // Taken after setLabel, so the first drawing is not counted. The press and release swap skins,
    // which must leave the label's picture as it is.
    int before = bmp->renderCount();
    f.ui.press(150, 120);
    f.ui.release(150, 120);
    EXPECT_EQ(bmp->renderCount(), before);
}
