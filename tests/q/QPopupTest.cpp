/*
 * Opens, stacks and closes popups on a headless stage and checks what remains on screen and in the
 * list of open popups. A popup joins that list and darkens the screen as soon as it is
 * constructed; QPopupManager then puts it on the stage and animates it in. Closing sends a stage
 * event and runs the popup's onClose, and both write to one shared journal so that their order can
 * be compared.
 */
#include "QTestFixture.h"
#include "display/Quad.h"
#include "q/QButton.h"
#include "q/QEvents.h"

namespace {
// Points at the running fixture's journal and is null between tests; note() then drops the text.
std::vector<std::string>* gJournal = nullptr;

// N serves to make separate types: checkPopup and forceClose look popups up by class, so PopA and
// PopB must differ for the tests to tell them apart.
template <int N>
class TestPopup : public QPopup {
public:
    explicit TestPopup(std::string n) : name(std::move(n)) {
        onClose = [this] { note("onClose " + name); };
    }
    void endAnim() override { ++ends; }
    // Records the target and passes it to the base class on request, so a test can press a
    // registered button repeatedly without closing the popup.
    void onAction(const std::shared_ptr<zem::DisplayObject>& target) override {
        actions.push_back(target);
        if (closeOnAction) QPopup::onAction(target);
    }
    static void note(const std::string& s) {
        if (gJournal) gJournal->push_back(s);
    }
    std::string name;
    int ends = 0;
    bool closeOnAction = false;
    std::vector<std::shared_ptr<zem::DisplayObject>> actions;
};
using PopA = TestPopup<1>;
using PopB = TestPopup<2>;

struct PopupFixture : QFixture {
    void SetUp() override {
        QFixture::SetUp();
        gJournal = &journal;
        QPopup::DEFAULT_WIDTH = 850;
        QPopup::DEFAULT_HEIGHT = 515;
        QPopup::BACKGROUNDS = {zem::Texture::solid(100, 100, 0x335533FF)};
        QPopup::BTN_CLOSE_DEFAULT_SKIN = zem::Texture::solid(40, 40, 0xAA0000FF);
        start();
        Q::onStart();
        scene = std::static_pointer_cast<RecordingScene>(Q::changeScene("Test"));
        // Forgets the calls made while the scene was opened, so that whatever appears later comes
        // from the test's own touches.
        scene->calls.clear();
        closes = stage->addEventListener(QEvents::ON_POPUP_CLOSE, [this](zem::Event& e) {
            auto p = *QEvents::from(e)->resultAs<std::shared_ptr<QPopup>>();
            journal.push_back("closed");
            // Kept for comparing identity alone; the popup may be gone by the time a test looks at
            // the list.
            closed.push_back(p.get());
        });
    }
    // The skins are static and outlive the fixture, so they are cleared here rather than left for
    // the next test.
    void TearDown() override {
        gJournal = nullptr;
        QPopup::BACKGROUNDS.clear();
        QPopup::BTN_CLOSE_DEFAULT_SKIN = nullptr;
        QFixture::TearDown();
    }
    // Taps the middle of an element, in stage coordinates.
    void tapOn(const zem::DisplayObject& e) {
        zem::Rect b = e.getBounds(nullptr);
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    std::shared_ptr<RecordingScene> scene;
    zem::Subscription closes;
    std::vector<QPopup*> closed;
};
}  // namespace

TEST_F(PopupFixture, PopupsStackAndCloseInOrder) {
    auto button = scene->addChild(std::make_shared<QButton>(1024, zem::Texture::solid(1024, 768, 0x000000FF)));
    auto a = std::make_shared<PopA>("A");
    // The popup is listed before showPopup has been called.
    EXPECT_EQ(QPopup::opens, (std::vector<QPopup*>{a.get()}));
    QPopupManager::showPopup(a);
    auto b = std::make_shared<PopB>("B");
    QPopupManager::showPopup(b);
    ticks(10);
    EXPECT_EQ(a->ends, 1);
    // Scene, then each popup above its own backdrop; the last shown on top.
    ASSERT_EQ(Q::root->numChildren(), 5);
    EXPECT_EQ(Q::root->getChildAt(2), a);
    EXPECT_EQ(Q::root->getChildAt(4), b);
    auto backdrop = Q::root->getChildAt(3);
    EXPECT_FLOAT_EQ(backdrop->width(), 1024);
    EXPECT_FLOAT_EQ(backdrop->alpha(), 0.95f);

    tap(5, 5);  // on the backdrops: the screen below hears nothing
    EXPECT_TRUE(scene->calls.empty());
    // checkPopup returns the position in the list of open popups, counted from 0, or -1 when no
    // popup of that class is open.
    EXPECT_EQ(QPopup::checkPopup<PopB>(), 1);

    journal.clear();
    tapOn(*b->btnClose);
    // The stage event goes out before the popup's own onClose.
    EXPECT_EQ(journal, (std::vector<std::string>{"closed", "onClose B"}));
    EXPECT_EQ(QPopup::checkPopup<PopB>(), -1);
    EXPECT_EQ(QPopup::checkPopup<PopA>(), 0);
    EXPECT_TRUE(b->disposed());
    // A popup and its backdrop leave together: five children become three, then one.
    EXPECT_EQ(Q::root->numChildren(), 3);

    tapOn(*a->btnClose);
    EXPECT_TRUE(QPopup::opens.empty());
    EXPECT_EQ(Q::root->numChildren(), 1);
    tap(5, 5);
    EXPECT_EQ(scene->clicked.size(), 1u);  // the screen takes touches again
}

// The open list is A1, B, A2. Closing the first PopA leaves B, A2, which puts A2 at index 1; the
// next call takes A2, and a third finds nothing and returns false.
TEST_F(PopupFixture, ForceCloseClosesTheFirstOpenedOfItsClass) {
    auto first = std::make_shared<PopA>("A1");
    auto other = std::make_shared<PopB>("B");
    auto second = std::make_shared<PopA>("A2");
    for (auto p : {std::static_pointer_cast<QPopup>(first), std::static_pointer_cast<QPopup>(other),
                   std::static_pointer_cast<QPopup>(second)})
        QPopupManager::showPopup(p);
    EXPECT_TRUE(QPopup::forceClose<PopA>());
    EXPECT_EQ(closed, std::vector<QPopup*>{first.get()});
    EXPECT_EQ(journal.back(), "onClose A1");
    EXPECT_EQ(QPopup::checkPopup<PopA>(), 1);
    EXPECT_TRUE(QPopup::forceClose<PopA>());
    EXPECT_FALSE(QPopup::forceClose<PopA>());
    EXPECT_EQ(QPopup::checkPopup<PopA>(), -1);
    EXPECT_EQ(QPopup::opens, std::vector<QPopup*>{other.get()});
}

TEST_F(PopupFixture, PhonePopupFitsTheStageAndSlidesToTheMiddle) {
    stage->setSize(1600, 800);
    host.mobile = true;
    // These static sizes need no restoring here, as SetUp assigns them again before each test.
    QPopup::DEFAULT_WIDTH = 1700;
    QPopup::DEFAULT_HEIGHT = 1030;
    int shown = 0;
    auto sub = stage->addEventListener(QEvents::ON_POPUP_SHOW, [&](zem::Event&) { ++shown; });
    auto p = std::make_shared<PopA>("A");
    QPopupManager::showPopup(p);
    // The height is the limit: the popup is scaled to 90% of 800, so 1030 units become 720 pixels,
    // and the width of about 1188 fits easily into 1600.
    const double sc = 0.9 * 800 / 1030;
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(p->scaleX(), float(sc));
    EXPECT_FLOAT_EQ(p->x(), float(800 - 1700 * sc / 2));
    // The slide starts with the popup's centre on the top edge, at y = -360, and ends at 400 - 360
    // = 40.
    EXPECT_FLOAT_EQ(p->y(), float(-1030 * sc / 2));
    ticks(9);
    // Pins the length of the animation: it is still running after nine ticks and ends on the
    // tenth.
    EXPECT_EQ(p->ends, 0);
    ticks(1);
    EXPECT_EQ(p->ends, 1);
    EXPECT_FLOAT_EQ(p->y(), float(400 - 1030 * sc / 2));

    // Not on a phone: the global scale, and h places the centre.
    host.mobile = false;
    auto q = std::make_shared<PopB>("B");
    QPopupManager::showPopup(q, 0.25);
    ticks(10);
    EXPECT_FLOAT_EQ(q->scaleX(), float(Q::scaleFactor));
    // h is a fraction of the stage height, so 0.25 * 800 puts the centre at 200.
    EXPECT_NEAR(q->y() + q->height() / 2, 200, 1e-3);
}

TEST_F(PopupFixture, RegisteredButtonsGoToOnAction) {
    auto p = std::make_shared<PopA>("A");
    auto ok = std::make_shared<QButton>(100, zem::Texture::solid(100, 40, 0x00AA00FF));
    ok->setPosition(300, 300);
    p->addChild(ok);
    p->addButton(ok);
    QPopupManager::showPopup(p);
    ticks(10);
    zem::Rect r = ok->getBounds(nullptr);
    // Leaving the button during a press does not cancel it; what counts is where the touch ends.
    // The second press is released outside and adds no action.
    down(r.x + 5, r.y + 5);
    move(1000, 700);
    move(r.x + 10, r.y + 10);  // back over it before the end
    up(r.x + 10, r.y + 10);
    ASSERT_EQ(p->actions.size(), 1u);
    EXPECT_EQ(p->actions[0], ok);
    down(r.x + 5, r.y + 5);
    up(1000, 700);
    EXPECT_EQ(p->actions.size(), 1u);
    EXPECT_FALSE(p->disposed());
    // From here the base onAction runs as well, and it closes the popup.
    p->closeOnAction = true;
    tapOn(*ok);
    EXPECT_TRUE(p->disposed());
    EXPECT_EQ(journal.back(), "onClose A");
}

TEST_F(PopupFixture, APopupNeverShownStillDarkensUntilDisposed) {
    auto p = std::make_shared<PopA>("A");
    EXPECT_EQ(Q::root->numChildren(), 2);  // the scene and the backdrop
    // Disposing a popup that was not shown still counts as a close: the event is sent and the list
    // is emptied.
    p->dispose();
    EXPECT_EQ(Q::root->numChildren(), 1);
    EXPECT_TRUE(QPopup::opens.empty());
    EXPECT_EQ(closed.size(), 1u);
    {
        // Releasing the last reference, without calling dispose, must clean up the list and the
        // backdrop too.
        auto dropped = std::make_shared<PopB>("B");
        EXPECT_EQ(Q::root->numChildren(), 2);
    }
    EXPECT_EQ(Q::root->numChildren(), 1);  // its backdrop went with it
    EXPECT_TRUE(QPopup::opens.empty());
}
