/*
 * Exercises the widgets on a started runtime, mostly by tapping them where they lie on the stage
 * and reading back their state. Sizes are chosen so that each expected position can be worked out
 * from skin sizes and gaps. Animated widgets move only through ticks(), and timed ones only when
 * the manual clock is advanced and the timers are then updated. A few widgets keep static state,
 * such as the parked focus of QInput and the limits of QPager, and those tests reset it at their
 * end.
 */
#include <unistd.h>

#include <filesystem>

#include "QTestFixture.h"
#include "display/DisplayEvents.h"
#include "display/ThreeSliceImage.h"
#include "q/QButton.h"
#include "q/QButton2.h"
#include "q/QDropDown.h"
#include "q/QEvents.h"
#include "q/QInput.h"
#include "q/QLabel.h"
#include "q/QPager.h"
#include "q/QProgressBar.h"
#include "q/QRadio.h"
#include "q/QTextArea.h"
#include "q/QTimer.h"
#include "q/QToggle.h"

namespace {
zem::Texture::Ptr solid(int w, int h) { return zem::Texture::solid(w, h, 0x808080FF); }

struct WidgetFixture : QFixture {
    void SetUp() override {
        QFixture::SetUp();
        // Starts the runtime on the default 1024 x 768 stage, so the tests below can add to
        // Q::root at once.
        start();
    }
    void tapOn(const zem::DisplayObject& e) {
        // The bounds have to be in stage coordinates, since tap() feeds the stage directly. That
        // way it works for elements nested in other containers too, and the centre keeps clear of
        // shared edges.
        zem::Rect b = e.getBounds(nullptr);
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }
};
}  // namespace

TEST_F(WidgetFixture, ButtonsTakeTouchesOnlyWithASkin) {
    EXPECT_FALSE(QButton().touchable());
    // A skin in the fourth argument alone is enough to make the button touchable.
    EXPECT_TRUE(QButton(0, nullptr, nullptr, solid(50, 20)).touchable());
    QButton b(0, solid(100, 30));
    EXPECT_TRUE(b.touchable());
    // Width 0 means the skin's own width, while the 300 below stretches it.
    EXPECT_FLOAT_EQ(b.width(), 100);
    EXPECT_FLOAT_EQ(b.height(), 30);
    QButton wide(300, solid(100, 30));
    EXPECT_FLOAT_EQ(wide.width(), 300);
    // The default ratio keeps 30 pixels left and 40 right of a 100-pixel skin unstretched.
    auto* skin = dynamic_cast<zem::ThreeSliceImage*>(wide.skin(zem::Button::State::Up).get());
    ASSERT_TRUE(skin);
    zem::ThreeSliceImage::Column c[3];
    skin->columns(c);
    EXPECT_FLOAT_EQ(c[0].width, 30);
    // Only the middle column takes up the stretch: 300 - 30 - 40 = 230.
    EXPECT_FLOAT_EQ(c[1].width, 230);
    EXPECT_FLOAT_EQ(c[2].width, 40);
    QButton2 two(0, solid(40, 40));
    ASSERT_TRUE(two.label2);
    EXPECT_EQ(two.label2->parent(), &two);
}

TEST_F(WidgetFixture, RadioDisablesTheChosenButton) {
    std::vector<QRadio::Item> chosen;
    QRadio radio([&](const QRadio::Item& i) { chosen.push_back(i); });
    std::vector<QButton::Ptr> buttons;
    for (int i = 0; i < 3; ++i) {
        auto b = std::make_shared<QButton>(100, solid(100, 40));
        // Steps of 50 for buttons 40 high leave gaps, so a tap on one centre cannot reach its
        // neighbour.
        b->setPosition(0, float(50 * i));
        Q::root->addChild(b);
        radio.addItem(b);
        buttons.push_back(b);
    }
    tapOn(*buttons[1]);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], buttons[1]);
    EXPECT_EQ(radio.selected, buttons[1]);
    // The chosen button is disabled, which is what blocks choosing it again. Choosing another one
    // must enable it again, or it could not be picked later.
    EXPECT_FALSE(buttons[1]->isEnabled());
    tapOn(*buttons[1]);  // disabled: no second choice
    EXPECT_EQ(chosen.size(), 1u);
    tapOn(*buttons[2]);
    EXPECT_TRUE(buttons[1]->isEnabled());
    EXPECT_FALSE(buttons[2]->isEnabled());
    radio.onClick(zem::Quad::create(1, 1));  // not a member: nothing
    EXPECT_EQ(chosen.size(), 2u);
}

TEST_F(WidgetFixture, DropDownPlacesItsListAndReportsTheChoice) {
    auto thumb = std::make_shared<QButton>(200, solid(200, 40));
    auto dd = std::make_shared<QDropDown>(thumb, solid(50, 50), solid(20, 10), 0, 5);
    dd->setPosition(100, 100);
    Q::root->addChild(dd);
    auto one = std::make_shared<QButton>(200, solid(200, 30));
    auto two = std::make_shared<QButton>(200, solid(200, 30));
    dd->addItem(one, "One");
    dd->addItem(two, "Two");
    dd->setPrompt("Pick");
    EXPECT_FLOAT_EQ(one->y(), 0);
    EXPECT_FLOAT_EQ(two->y(), 30);
    // The list hangs 40 + 5 = 45 below the top of the thumb. Its view is as high as the two items
    // of 30 together, and the arrow sits at the right end: 200 - 20 = 180.
    EXPECT_FLOAT_EQ(dd->list->y(), 45);  // thumb height + gap
    EXPECT_FLOAT_EQ(dd->content->viewHeight(), 60);
    EXPECT_FLOAT_EQ(dd->arrow->x(), 180);
    EXPECT_TRUE(dd->arrow->flipY());
    EXPECT_FALSE(dd->list->visible());
    dd->setType("up");
    // Opening upwards, the list has to clear its own height and the gap: -(60 + 5) = -65.
    EXPECT_FLOAT_EQ(dd->list->y(), -65);
    dd->setType("down");

    std::vector<int> positions;
    // Listens on the stage and not on the widget, so the choice event has to travel up from the
    // drop-down to be seen.
    auto sub = stage->addEventListener(QEvents::ON_SELECTED, [&](zem::Event& e) {
        auto item = *QEvents::from(e)->resultAs<QRadio::Item>();
        positions.push_back(dd->selected.indexOf(item.get()));
    });
    tapOn(*thumb);
    EXPECT_TRUE(dd->isOpenned);
    EXPECT_TRUE(dd->list->visible());
    // The thumb must stay enabled after being tapped, because a second tap on it closes the list.
    EXPECT_TRUE(thumb->isEnabled());
    tapOn(*two);
    // The second item added is at position 2, so position 0 is taken before any item is added.
    // clearAll() further down likewise leaves one entry behind.
    EXPECT_EQ(positions, std::vector<int>{2});
    EXPECT_EQ(dd->prompt(), "Two");
    EXPECT_FALSE(dd->isOpenned);
    EXPECT_FALSE(dd->list->visible());
    EXPECT_FALSE(two->isEnabled());

    tapOn(*thumb);
    tapOn(*thumb);
    EXPECT_FALSE(dd->isOpenned);
    EXPECT_TRUE(thumb->isEnabled());
    // Opening and closing through the thumb is not a choice, so nothing more is reported.
    EXPECT_EQ(positions.size(), 1u);

    dd->clearAll();
    EXPECT_EQ(dd->selected.items.size(), 1u);
    EXPECT_FLOAT_EQ(dd->content->viewHeight(), 0);
}

TEST_F(WidgetFixture, ToggleShowsItsTexts) {
    QToggle t(solid(120, 40), solid(40, 40), "OpenSansBold", 20, 0xFFFFFF, "YES", "NO");
    EXPECT_EQ(t.onText(), "YES");
    EXPECT_EQ(t.offText(), "NO");
    EXPECT_FLOAT_EQ(t.trackWidth(), 120);
    EXPECT_EQ(t.onLabel()->format().font, "OpenSansBold");
}

TEST_F(WidgetFixture, ToggleSkinsFollowItsState) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs that happen side by side from sharing a
    // directory.
    const fs::path dir = fs::temp_directory_path() / ("zem_q_toggle_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<std::string> files;
    for (const char* n :
         {"radio-circle-active", "radio-circle-inactive", "radio-background-active", "radio-background-inactive"}) {
        zem::Bitmap(40, 20, 0xFFFFFFFF).savePng((dir / (std::string(n) + ".png")).string());
        files.push_back((dir / (std::string(n) + ".png")).string());
    }
    Q::createGeneralAssets(files);
    // Lets the loading proceed before the directory is removed; the files have to be read by then.
    frame(5);
    fs::remove_all(dir);
    auto textureOf = [](const zem::DisplayObject::Ptr& skin) {
        auto* s = dynamic_cast<zem::ThreeSliceImage*>(skin.get());
        // A skin of another kind gives null here, which the comparisons then report as a mismatch
        // with a loaded texture.
        return s ? s->texture() : nullptr;
    };
    QToggle t(solid(120, 40), solid(40, 40), "OpenSans", 20, 0xFFFFFF, "YES", "NO");
    // Stops the test if the images were not loaded, since comparing null with null below could
    // pass without showing anything.
    ASSERT_TRUE(Q::getTexture("radio-circle-active"));
    EXPECT_EQ(textureOf(t.thumb()), Q::getTexture("radio-circle-inactive"));
    EXPECT_EQ(textureOf(t.onTrackSkin()), Q::getTexture("radio-background-inactive"));
    // While the toggle is off, both halves of the track use the inactive background. Selecting it
    // must replace the skins that were set up at construction.
    EXPECT_EQ(textureOf(t.offTrackSkin()), Q::getTexture("radio-background-inactive"));
    t.setIsSelected(true);
    EXPECT_EQ(textureOf(t.thumb()), Q::getTexture("radio-circle-active"));
    EXPECT_EQ(textureOf(t.onTrackSkin()), Q::getTexture("radio-background-active"));
    EXPECT_FLOAT_EQ(t.onTrackSkin()->width(), 120);  // the track keeps the toggle's width
}

TEST_F(WidgetFixture, TextInputsTakeTheirSizeFromTheBackground) {
    QTextArea area(0, 0, solid(300, 120));
    EXPECT_FLOAT_EQ(area.editorWidth(), 300);
    EXPECT_FLOAT_EQ(area.editorHeight(), 120);
    QTextArea sized(200, 0, solid(300, 120));
    // The two sizes are settled separately: a given width of 200 is used as it is, and the height
    // of 0 is still taken from the background.
    EXPECT_FLOAT_EQ(sized.editorWidth(), 200);
    EXPECT_FLOAT_EQ(sized.editorHeight(), 120);
    QInput input(0, solid(250, 50));
    EXPECT_FLOAT_EQ(input.editorWidth(), 250);
    EXPECT_FLOAT_EQ(input.editorHeight(), 50);
    input.textFormat.size = 17.6f;
    input.textFormat.bold = true;
    // Changing the fields of textFormat does not reach the editor by itself; this call carries
    // them over. The size is rounded to a whole number on the way, 17.6 to 18.
    input.setEditorFormat();
    EXPECT_EQ(input.editor->textFormat().size, 18);
    EXPECT_TRUE(input.editor->textFormat().bold);
}

TEST_F(WidgetFixture, FocusIsParkedOffScreenOnIosOnly) {
    auto a = std::make_shared<QInput>(200, solid(200, 40));
    auto b = std::make_shared<QInput>(200, solid(200, 40));
    b->setY(100);
    Q::root->addChild(a);
    Q::root->addChild(b);
    host.maker = "Linux";
    a->setFocus();
    stage->setFocus(nullptr);
    EXPECT_FALSE(QInput::parking());

    host.maker = "Apple iOS";
    a->setFocus();
    // The focus passes from one input to the next, so a lasting loss never occurs and no parked
    // field may appear.
    b->setFocus();  // straight to another input: nothing parked
    EXPECT_FALSE(QInput::parking());
    EXPECT_EQ(stage->focus(), b);
    stage->setFocus(nullptr);
    ASSERT_TRUE(QInput::parking());
    // Keeps a reference so that the field can still be asked, after the timer has dropped it,
    // whether it was disposed.
    auto parked = stage->focus();
    ASSERT_TRUE(parked);
    EXPECT_FLOAT_EQ(parked->x(), -64);
    // The parked field lives for 250 ms: one short of that it is still there, and the next
    // millisecond removes it. Advancing the clock does nothing until timers.update() runs.
    clock.advance(249);
    timers.update();
    EXPECT_TRUE(QInput::parking());
    clock.advance(1);
    timers.update();
    EXPECT_FALSE(QInput::parking());
    EXPECT_TRUE(parked->disposed());

    stage->setFocus(nullptr);
    a->setFocus();
    // Focusing the input that already has the focus must not upset the tracking: the loss on the
    // next line still has to park.
    a->setFocus();
    stage->setFocus(nullptr);
    ASSERT_TRUE(QInput::parking());
    a->setFocus();  // gaining focus drops the parked field at once
    EXPECT_FALSE(QInput::parking());
    // The parking state is static, so it is cleared before another test can meet it.
    QInput::reset();
}

TEST_F(WidgetFixture, LabelRenderCallbackRunsOnceWhenShown) {
    auto l = std::make_shared<QLabel>("OpenSans", 20, 0xFFFFFF, "Hello", solid(16, 16));
    EXPECT_FALSE(l->touchable());
    ASSERT_TRUE(l->icon);
    EXPECT_TRUE(l->isHtml());
    int calls = 0;
    l->setOnRender([&](QLabel& self) {
        ++calls;
        // By the time the callback runs the text has been laid out, so its bounds can be used for
        // placing other things.
        EXPECT_GT(self.textBounds().width, 0);
    });
    EXPECT_EQ(calls, 0);
    Q::root->addChild(l);
    EXPECT_EQ(calls, 1);
    l->removeFromParent();
    Q::root->addChild(l);
    // The callback is spent after its first run; taking the label off and showing it again does
    // not repeat it.
    EXPECT_EQ(calls, 1);
    l->addBackground(solid(60, 20));
    // Index 0 puts the background beneath the text and the icon.
    EXPECT_EQ(l->getChildAt(0), l->background);
}

TEST_F(WidgetFixture, PreloaderBarFollowsLoadingUntilDone) {
    QProgressBar bar(solid(300, 20), solid(300, 20), true);
    EXPECT_FLOAT_EQ(bar.width(), 300);
    EXPECT_DOUBLE_EQ(bar.autoValue(), 0.5);
    auto send = [&](double r) {
        QEvents e(QEvents::ON_RESOURCES_LOADED, QLoadProgress{r});
        stage->dispatchEvent(e);
    };
    send(0.25);
    EXPECT_DOUBLE_EQ(bar.autoValue(), 0.25);
    send(1);
    // Reaching 1 ends the subscription, so the late 0.1 cannot pull a finished bar back.
    EXPECT_FALSE(bar.listening());
    send(0.1);
    EXPECT_DOUBLE_EQ(bar.autoValue(), 1);
    bar.setAutoValue(0);
    EXPECT_FALSE(bar.fill()->visible());
    QProgressBar plain(solid(300, 20), solid(300, 20));
    send(0.3);
    // Without the third argument the bar does not follow the loading events and stays at its
    // initial 0.5.
    EXPECT_DOUBLE_EQ(plain.autoValue(), 0.5);
}

TEST_F(WidgetFixture, TimerForcedOnceThenOncePerTick) {
    std::vector<int> counts;
    QTimer t(
        100,
        [&](const QTimerEvent& e) {
            EXPECT_EQ(e.type, "timer");
            counts.push_back(e.currentTarget->currentCount());
        },
        5);
    EXPECT_TRUE(counts.empty());
    t.timer->start();
    t.forceStart();
    // The forced call comes at once and reports count 0. It does not use up one of the five
    // repeats, as the full list below shows.
    EXPECT_EQ(counts, std::vector<int>{0});
    // Seven intervals for a timer limited to five: the last two must add nothing.
    for (int i = 0; i < 7; ++i) {
        clock.advance(100);
        timers.update();
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    int direct = 0;
    QTimer d(
        100, [&](const QTimerEvent&) { ++direct; }, 0, true);
    EXPECT_EQ(direct, 1);
    EXPECT_TRUE(d.timer->running());
    // Disposal has to stop the underlying timer, otherwise the three intervals that follow would
    // call back again.
    d.onDispose();
    clock.advance(300);
    timers.update();
    EXPECT_EQ(direct, 1);
}

namespace {
// A minimal card with the two things the pager asks for: its id and the button that shares it. The
// button sits inside the card, so a tap on it has to be matched to the right card.
class TestCard : public zem::Container, public QPagerCard {
public:
    explicit TestCard(int32_t id) : id_(id) {
        addChild(zem::Quad::create(600, 120, 0x224422));
        share_ = std::make_shared<QButton>(120, zem::Texture::solid(120, 40, 0x3355AAFF));
        share_->setPosition(20, 70);
        addChild(share_);
    }
    int32_t achievementId() const override { return id_; }
    std::shared_ptr<zem::DisplayObject> shareButton() const override { return share_; }

private:
    int32_t id_;
    QButton::Ptr share_;
};

// Fills a pager with test cards and writes down what it shares.
struct TestShelf : QPagerOwner {
    std::vector<int32_t> shared;
    // Makes a new card for each request and ignores the second argument.
    std::shared_ptr<zem::DisplayObject> pagerCard(int32_t id, int32_t) override {
        return std::make_shared<TestCard>(id);
    }
    void pagerShare(int32_t id) override { shared.push_back(id); }
};
}  // namespace

TEST_F(WidgetFixture, PagerOpenedAndClosedQuicklyEndsHidden) {
    TestShelf shelf;
    const auto& shared = shelf.shared;
    auto tab = std::make_shared<QButton>(100, solid(100, 30));
    auto pager = std::make_shared<QPager>(solid(200, 100), tab, shelf, false);
    Q::root->addChild(pager);
    pager->addItem(7, 100);
    pager->addItem(8, 200);
    EXPECT_FLOAT_EQ(pager->bk->height(), 175);  // 350 x 0.5
    EXPECT_FLOAT_EQ(pager->bk->width(), 1024);
    // Closed, the clip leaves just the 30 pixels of the tab's height showing.
    EXPECT_DOUBLE_EQ(pager->clipHeight(), 30);

    pager->open();
    ticks(25);
    EXPECT_DOUBLE_EQ(pager->clipHeight(), 175);
    EXPECT_FLOAT_EQ(tab->y() + tab->height(), 175);  // the tab hangs under the shelf
    // The tab is centred on the stage: (1024 - 100) / 2 = 462.
    EXPECT_FLOAT_EQ(tab->x(), 462);
    EXPECT_FLOAT_EQ(pager->strip->y(), tab->y());

    auto card = std::dynamic_pointer_cast<TestCard>(pager->cards->content()->getChildAt(1));
    ASSERT_TRUE(card);
    EXPECT_FLOAT_EQ(card->x(), 330 + 15);
    tapOn(*card->shareButton());
    EXPECT_EQ(shared, std::vector<int32_t>{8});
    // The share button is hidden once used, so the same card cannot be shared by a second tap.
    EXPECT_FALSE(card->shareButton()->visible());

    // Turns the slide round twice before it can finish. Each call must replace the running slide;
    // a leftover one could open the pager again or hide it at the wrong moment.
    pager->close();
    ticks(3);
    pager->open();
    ticks(3);
    pager->close();
    EXPECT_EQ(QTweenManager::count(), 1u);  // only the last slide runs
    ticks(25);
    EXPECT_FALSE(pager->isOpenned);
    EXPECT_FALSE(pager->visible());
    EXPECT_DOUBLE_EQ(pager->clipHeight(), 30);

    // The tab toggles a shown pager.
    pager->setVisible(true);
    // A class-wide setting, not one of this pager, which is why QPager::reset() follows at the
    // end.
    QPager::hideBelow = 0;
    tapOn(*tab);
    EXPECT_TRUE(pager->isOpenned);
    QPager::reset();
}
