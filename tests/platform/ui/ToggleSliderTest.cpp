/*
 * Checks three controls that turn a position into a value or a value into a size: ToggleSwitch,
 * Slider and ProgressBar. The switch and the slider are worked by touches on a stage and report
 * through CHANGE events, which the tests count or record. The slider's arithmetic is also tested
 * off the stage with a table of positions, and the progress bar by setting its value alone. The
 * expected numbers all follow from the skin sizes given at creation.
 */
#include <gtest/gtest.h>

#include "UiTestStage.h"
#include "ui/ProgressBar.h"
#include "ui/Slider.h"
#include "ui/ToggleSwitch.h"
#include "ui/UiEvents.h"

using namespace zem;
using zem::test::skin;
using zem::test::UiStage;

TEST(ToggleSwitchTest, TapsAndDragsToggleWithOneChangeEach) {
    UiStage ui;
    // A 40 px thumb on a 100 px track can travel 60 px, so its x is 0 when off and 60 when on. The
    // label takes the part the thumb leaves free.
    auto toggle = ToggleSwitch::create(skin(0x00AA00, 100, 40), skin(0x444444, 100, 40), skin(0xFFFFFF, 40, 40));
    toggle->setOnText("YES");
    toggle->setOffText("NO");
    toggle->setPosition(100, 100);
    ui.stage->addChild(toggle);
    int changes = 0;
    toggle->on(UiEvents::CHANGE, [&](Event&) { ++changes; });

    EXPECT_FALSE(toggle->isSelected());
    EXPECT_TRUE(toggle->offLabel()->visible());
    EXPECT_FALSE(toggle->onLabel()->visible());
    EXPECT_EQ(toggle->offLabel()->x(), 40);  // NO beside the thumb on the left

    ui.tap(150, 120);
    EXPECT_TRUE(toggle->isSelected());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(toggle->thumb()->x(), 60);
    EXPECT_TRUE(toggle->onLabel()->visible());
    EXPECT_EQ(toggle->onLabel()->x(), 0);  // YES on the left, the thumb on the right

    // A drag of the thumb to the left half switches off when let go.
    ui.press(180, 120);
    ui.move(150, 120);
    ui.move(110, 120);
    EXPECT_EQ(changes, 1);  // nothing until released
    ui.release(110, 120);
    EXPECT_FALSE(toggle->isSelected());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(toggle->thumb()->x(), 0);

    // A drag that stops short of the middle leaves it as it was.
    ui.press(120, 120);
    ui.move(150, 120);
    ui.release(150, 120);
    EXPECT_FALSE(toggle->isSelected());
    EXPECT_EQ(changes, 2);

    // Setting the value it already has sends no event, while a real change from code sends one
    // just as a tap does.
    toggle->setIsSelected(false);
    EXPECT_EQ(changes, 2);
    toggle->setIsSelected(true);
    EXPECT_EQ(changes, 3);
}

TEST(SliderTest, ValueFollowsThumbPositions) {
    // Each case gives a thumb position and the value it stands for on a range of 0 to 100.
    // Vertical sliders count from the bottom: position 150 of 200 gives 100 - 75 = 25. An inset of
    // 10 shortens the travel to 180, from 10 to 190. With a step of 10, position 104 means 52 and
    // rounds to 50, while 111 means 55.5 and rounds to 60.
    struct Case {
        const char* name;
        Slider::Direction dir;
        float inset;
        double step;
        float position;
        double value;
    } cases[] = {
        // track 220 long, thumb 20: travel 200 (minus the insets)
        {"horizontal start", Slider::Direction::Horizontal, 0, 0, 0, 0},
        {"horizontal middle", Slider::Direction::Horizontal, 0, 0, 100, 50},
        {"horizontal end", Slider::Direction::Horizontal, 0, 0, 200, 100},
        {"horizontal past the end", Slider::Direction::Horizontal, 0, 0, 500, 100},
        {"vertical top is maximum", Slider::Direction::Vertical, 0, 0, 0, 100},
        {"vertical bottom is minimum", Slider::Direction::Vertical, 0, 0, 200, 0},
        {"vertical quarter", Slider::Direction::Vertical, 0, 0, 150, 25},
        {"inset start", Slider::Direction::Vertical, 10, 0, 10, 100},
        {"inset end", Slider::Direction::Vertical, 10, 0, 190, 0},
        {"inset before start", Slider::Direction::Vertical, 10, 0, 0, 100},
        {"step", Slider::Direction::Horizontal, 0, 10, 104, 50},
        {"step rounds up", Slider::Direction::Horizontal, 0, 10, 111, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool h = c.dir == Slider::Direction::Horizontal;
        auto s = Slider::create(c.dir, skin(0x333333, h ? 220 : 20, h ? 20 : 220), skin(0xFFFFFF, 20, 20));
        s->setMaximum(100);
        s->setThumbInset(c.inset);
        s->setStep(c.step);
        EXPECT_DOUBLE_EQ(s->valueForThumbPosition(c.position), c.value);
        s->setValue(c.value);
        // The way back from value to position has to agree with the way there. A small tolerance
        // allows for rounding in the divisions.
        double back = s->valueForThumbPosition(s->thumbPosition());
        EXPECT_NEAR(back, c.value, 1e-9);
        // The thumb skin must really sit at the computed position, on the axis the slider runs
        // along.
        EXPECT_EQ(h ? s->thumb()->x() : s->thumb()->y(), s->thumbPosition());
    }
}

TEST(SliderTest, TrackPressJumpsAndDragsChangeTheValue) {
    UiStage ui;
    auto s = Slider::create(Slider::Direction::Vertical, skin(0x333333, 20, 220), skin(0xFFFFFF, 20, 20));
    s->setMinimum(0);
    s->setMaximum(200);
    s->setPosition(50, 50);
    ui.stage->addChild(s);
    std::vector<double> seen;
    // Reading the value inside the listener shows that it is already the new one when CHANGE goes
    // out.
    s->on(UiEvents::CHANGE, [&](Event&) { seen.push_back(s->value()); });

    ui.press(60, 50 + 160);  // thumb middle to y 160: position 150 of 200 -> a quarter
    EXPECT_DOUBLE_EQ(s->value(), 50);
    ui.move(60, 50 + 60);  // position 50 -> three quarters
    EXPECT_DOUBLE_EQ(s->value(), 150);
    // Stage y 0 is above the slider, which starts at 50. The drag goes on outside it, and the
    // value is held at the maximum.
    ui.move(60, 0);  // past the top
    EXPECT_DOUBLE_EQ(s->value(), 200);
    ui.release(60, 0);
    EXPECT_EQ(seen, (std::vector<double>{50, 150, 200}));

    // Grabbing the thumb off-centre does not move it.
    ui.press(60, 50 + 15);
    EXPECT_DOUBLE_EQ(s->value(), 200);
    ui.release(60, 50 + 15);
    EXPECT_EQ(seen.size(), 3u);
}

TEST(ProgressBarTest, FillFollowsTheValueAndHidesAtZero) {
    auto bar = ProgressBar::create(skin(0x222222, 300, 20), skin(0x00FF00, 300, 20));
    // A padding of 5 on both sides leaves 290 of the 300 px for a full bar, so a value of 0.5
    // gives 145. The value 7 counts as 1 and fills 290.
    bar->setPadding(5);
    EXPECT_FALSE(bar->fill()->visible());
    bar->setValue(0.5);
    EXPECT_TRUE(bar->fill()->visible());
    EXPECT_FLOAT_EQ(bar->fill()->width(), 145);
    bar->setValue(7);
    EXPECT_FLOAT_EQ(bar->fill()->width(), 290);
    // Zero hides the fill altogether, as it was before a value was set.
    bar->setValue(0);
    EXPECT_FALSE(bar->fill()->visible());
}
