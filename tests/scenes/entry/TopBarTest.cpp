/*
 * Checks the bar above the lobby and the button and badge classes it shares a folder with. The
 * tests of the bar call start(), sessionInit() for the local player and open() for the lobby, and
 * then reach its blocks through the static accessors of TopBar. Changes to the player reach the
 * labels through the refresh calls of screens(), so a test changes Settings::me first and
 * refreshes after. Time is moved by hand with the juggler and ticks(), which makes the animation
 * checks repeatable. The last two tests build buttons directly and need no lobby.
 */
#include <cmath>

#include "EntryFixture.h"
#include "display/Quad.h"
#include "display/ThreeSliceImage.h"
#include "scenes/Lobby.h"
#include "scenes/gui/Badge1.h"
#include "scenes/gui/ButtonBlue.h"
#include "scenes/gui/ButtonBrown.h"
#include "scenes/gui/ButtonDaily.h"
#include "scenes/gui/ButtonFacebook.h"
#include "scenes/gui/ButtonGreen.h"
#include "scenes/gui/ButtonRed.h"
#include "scenes/gui/ButtonSmallRed.h"
#include "sfs/records/SfsLogin.h"

class TopBarTest : public EntryTest {
protected:
    std::shared_ptr<Lobby> open() { return std::dynamic_pointer_cast<Lobby>(Q::changeScene("Lobby")); }
    // Uses the bounds in the parent's space, which include the object's own scale, so that the
    // ends of blocks with different scales can be compared.
    static float rightEnd(const zem::DisplayObject& o) {
        const auto b = o.getBounds(o.parent());
        return b.x + b.width;
    }
};

TEST_F(TopBarTest, AmountsLevelAndTextsComeFromTheLocalPlayer) {
    start();
    sessionInit("77", 1234567);
    open();
    // The labels are read after this call because refreshBalances() is what writes the amounts
    // into them.
    screens().refreshBalances();
    auto m = TopBar::middleBar();
    auto left = TopBar::topLeft();
    ASSERT_TRUE(m && left);
    EXPECT_EQ(m->goldCoins->label(), "35");
    EXPECT_EQ(m->coins->label(), "$1,234,567");
    EXPECT_EQ(m->buyHint->label(), "BUY CHIPS\n& ZEM");
    EXPECT_FALSE(m->buyHint->touchable());
    EXPECT_EQ(TopLeft::middle->label(), Q::text("ME"));
    EXPECT_EQ(left->levelText->text(), "Lvl. 12");
    EXPECT_DOUBLE_EQ(left->expBar->value(), 0.46);  // 456 of 1000, two decimals
    // Both values change without a refresh, so the next check can show that the old amount stays
    // on the bar until the hooks are called.
    Settings::me->my_total_funds = 10;
    Settings::me->level = 13;
    EXPECT_EQ(m->coins->label(), "$1,234,567");  // amounts do not follow by themselves
    screens().refreshBalances();
    screens().refreshLevel();
    EXPECT_EQ(m->coins->label(), "$10");
    EXPECT_EQ(left->levelText->text(), "Lvl. 13");
}

TEST_F(TopBarTest, ExperienceBarRoundsAndShowsNoFillAtZero) {
    start();
    sessionInit();
    open();
    auto left = TopBar::topLeft();
    // The bar holds the progress rounded to two decimals: 0.456 becomes 0.46 and 0.454 becomes
    // 0.45.
    const struct {
        double progress, shown;
        float fillAlpha;
    } cases[] = {{0.456, 0.46, 1}, {0.454, 0.45, 1}, {0, 0, 0}, {1, 1, 1}};
    for (const auto& c : cases) {
        left->setLevel(c.progress);
        EXPECT_DOUBLE_EQ(left->expBar->value(), c.shown) << c.progress;
        // At zero the fill may be either hidden or fully transparent, as both look empty. The
        // fillAlpha of that row is therefore not compared.
        if (c.progress == 0) EXPECT_TRUE(!left->expBar->fill()->visible() || left->expBar->fill()->alpha() == 0);
        else EXPECT_FLOAT_EQ(left->expBar->fill()->alpha(), c.fillAlpha);
    }
    left->setSignal(0.5);
    // The signal is shown by narrowing a clip over a fill that keeps its width: 0.5 leaves half
    // the fill in view and 0 leaves nothing.
    EXPECT_FLOAT_EQ(left->signalClip->clipRect()->width, left->signalFill->width() / 2);
    left->setSignal(0);
    EXPECT_FLOAT_EQ(left->signalClip->clipRect()->width, 0);
}

TEST_F(TopBarTest, NarrowStageHidesTwoButtonsAndWideningBringsThemBack) {
    start(1200, 768);
    sessionInit();
    open();
    auto right = TopBar::topBarRightButtons();
    auto middle = TopBar::middleBar();
    auto left = TopBar::topLeft();
    ASSERT_TRUE(right && middle && left);
    // Holds the whole layout rule for both states, so that the same checks run before narrowing,
    // while narrow and after widening again.
    auto check = [&](bool narrow) {
        EXPECT_EQ(right->btnAchievements->visible(), !narrow);
        EXPECT_EQ(right->btnItems->visible(), !narrow);
        EXPECT_TRUE(right->btnShop->visible() && right->btnLeaderboards->visible() && right->btnSettings->visible());
        // The right group's right edge at 99% of the width.
        EXPECT_NEAR(right->x() + right->fullWidth() * right->scaleX(), 0.99 * Q::stageWidth, 0.5);
        // The middle bar ends 8 units, times the scale factor, to the left of the right group.
        const float end = static_cast<float>(right->x() - 8 * Q::scaleFactor);
        // With two buttons hidden, the middle bar moves right into the space they left. The button
        // widths are scaled but the padding is added as it is: with scale 0.5, buttons 60 wide and
        // a padding of 10, the shift is 2 * 0.5 * 60 + 10 = 70.
        const float shift = narrow ? static_cast<float>(2 * right->scaleX() * right->btnAchievements->buttonWidth() +
                                                        TopBarRightButtons::RIGHT_BUTTONS_PADDING)
                                   : 0;
        EXPECT_NEAR(rightEnd(*middle), end + shift, 0.5);
    };
    check(false);
    // At the wide size the middle bar must also start after the left block ends, as it is placed
    // from the right and could run into it.
    EXPECT_GE(middle->getBounds(middle->parent()).x, rightEnd(*left));
    stage->setSize(900, 768);
    // Called by the test itself after the size is set, so that the bar is laid out for the new
    // width before it is checked.
    Q::onResize();
    check(true);
    stage->setSize(1200, 768);
    Q::onResize();
    check(false);
}

TEST_F(TopBarTest, BarBlocksAreSizedByTheStageHeight) {
    start();
    sessionInit();
    open();
    // The casts give the list one element type, without which the loop could not deduce it from
    // three different classes.
    for (zem::DisplayObject* b : {static_cast<zem::DisplayObject*>(TopBar::topLeft().get()),
                                  static_cast<zem::DisplayObject*>(TopBar::middleBar().get()),
                                  static_cast<zem::DisplayObject*>(TopBar::topBarRightButtons().get())}) {
        // At a height of 768 this is 59.9, whatever the width of the stage.
        EXPECT_NEAR(b->height(), 0.078 * 768, 0.5);
        EXPECT_FLOAT_EQ(b->y(), 4);
    }
    // top() raises the three blocks over what the scene added later.
    auto scene = Q::scene("Lobby");
    // A child added last is drawn over the others, so this quad covers the bar until top() is
    // called.
    scene->addChild(zem::Quad::create(10, 10));
    TopBar::top();
    // The highest index is drawn on top, so the left block ends above the middle one and that one
    // above the right group.
    const int n = scene->numChildren();
    EXPECT_EQ(scene->getChildAt(n - 1), TopBar::topLeft());
    EXPECT_EQ(scene->getChildAt(n - 2), TopBar::middleBar());
    EXPECT_EQ(scene->getChildAt(n - 3), TopBar::topBarRightButtons());
    EXPECT_TRUE(TopBar::bk()->visible());
    // The background is twice the stage width of 1024. Starting at -512, it reaches 1536 and so
    // overhangs both sides by 512.
    EXPECT_NEAR(TopBar::bk()->width(), 2048, 0.5);
    EXPECT_NEAR(TopBar::bk()->x(), -512, 0.5);
}

TEST_F(TopBarTest, ClicksOpenTheirPopupsWithTheGuestChecks) {
    start(1200, 768);  // wide enough for all five buttons
    for (const char* uid : {"77", "-5"}) {
        SCOPED_TRACE(uid);
        // A user id with a leading minus sign stands for a guest, so "-5" is one and "77" is not.
        const bool guest = uid[0] == '-';
        sessionInit(uid);
        open();
        auto m = TopBar::middleBar();
        auto r = TopBar::topBarRightButtons();
        // The member text is the hook entry a tap should record, with its argument. Rows marked
        // always open for guests too: a guest's tap on the shop records "guest", but on settings
        // it records "settings".
        const struct {
            zem::DisplayObject* target;
            const char* member;
            bool always;
        } cases[] = {
            {TopLeft::middle.get(), "profile 0", false}, {m->goldCoins.get(), "bank 1", false},
            {m->coins.get(), "bank 0", false},           {m->buyHint.get(), "bank 0", false},
            {r->btnItems.get(), "profile 2", false},     {r->btnAchievements.get(), "profile 1", false},
            {r->btnShop.get(), "shop 0", false},         {r->btnLeaderboards.get(), "leaderboard", true},
            {r->btnSettings.get(), "settings", true},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.member);
            // Cleared before each tap, so the comparison also fails if one tap records two
            // entries.
            hooks.clear();
            tap(*c.target);  // the buy hint lets the tap through to the chips button
            const std::string expect = guest && !c.always ? "guest" : c.member;
            EXPECT_EQ(hooks, (std::vector<std::string>{expect}));
        }
    }
}

TEST_F(TopBarTest, AmountAnimationsJumpAfterTheirDelayAndSettleElastically) {
    start();
    sessionInit();
    open();
    auto m = TopBar::middleBar();
    screens().animateTotalFunds();
    screens().animateZem();
    // The steps add up to 0.09, 0.11 and 0.26 s, which brackets the delays: the Zem icon jumps
    // between the first two and the chips icon between the last two.
    juggler.advanceTime(0.09);
    EXPECT_FLOAT_EQ(m->goldCoinsIcon->scaleX(), 1);
    juggler.advanceTime(0.02);  // 0.11 s: the Zem icon has jumped, the chips icon not yet
    EXPECT_FLOAT_EQ(m->goldCoinsIcon->scaleX(), 1.8f);
    EXPECT_FLOAT_EQ(m->coinsIcon->scaleX(), 1);
    juggler.advanceTime(0.15);
    EXPECT_FLOAT_EQ(m->coinsIcon->scaleX(), 1.8f);
    EXPECT_FLOAT_EQ(m->coinsIcon->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(m->coins->textRenderer()->scaleX(), 1.3f);
    EXPECT_FLOAT_EQ(m->coins->textRenderer()->alpha(), 0);
    ticks(100);  // half way an elastic curve is close to its end already
    EXPECT_NEAR(m->coinsIcon->scaleX(), 1, 0.05);
    ticks(110);
    EXPECT_FLOAT_EQ(m->coinsIcon->scaleX(), 1);
    EXPECT_FLOAT_EQ(m->coinsIcon->alpha(), 1);
    // The remainder folds whole turns away, so a final rotation of 0 or of 2 * M_PI passes alike.
    EXPECT_NEAR(std::remainder(m->coinsIcon->rotation(), 2 * M_PI), 0, 1e-4);  // a whole turn
    EXPECT_FLOAT_EQ(m->coins->textRenderer()->scaleX(), 1);
    EXPECT_FLOAT_EQ(m->goldCoins->textRenderer()->alpha(), 1);
}

TEST_F(TopBarTest, WithoutABarTheHooksDoNothing) {
    start();
    sessionInit();
    open();
    // Started just before the scene is left, so its delayed part is still pending when the bar
    // goes away.
    screens().animateTotalFunds();
    Q::changeScene("Preloader");
    EXPECT_FALSE(TopBar::middleBar());
    // Moves well past the delay of the pending animation, which must not touch the bar that is
    // gone.
    juggler.advanceTime(1);
    screens().animateZem();
    screens().refreshBalances();
    screens().setLevelBar(0.5);
    screens().refreshLevel();
    ticks(10);
    EXPECT_FALSE(TopBar::topLeft());
}

TEST_F(TopBarTest, SmallRedButtonShowsThePlainSkinWhenDisabled) {
    start();
    ButtonSmallRed b;
    // Unwraps the texture from a skin. A skin that is missing or not a three slice image gives
    // null, which then fails the comparison with a real texture.
    auto tex = [](const zem::DisplayObject::Ptr& s) {
        auto t = std::dynamic_pointer_cast<zem::ThreeSliceImage>(s);
        return t ? t->texture() : nullptr;
    };
    EXPECT_EQ(tex(b.currentSkin()), Q::getTexture("list-lobby-hover"));
    b.setIsEnabled(false);
    EXPECT_EQ(tex(b.currentSkin()), Q::getTexture("list-lobby"));
    EXPECT_FLOAT_EQ(b.buttonWidth(), 30);
    EXPECT_FLOAT_EQ(b.buttonHeight(), 30);
}

TEST_F(TopBarTest, ButtonFamilyWidthsAndFaces) {
    start();  // 1024 art: design units x 0.5
    // The number given to green and brown picks the font and leaves the width alone, while the one
    // given to facebook sets the width: 335 without it and 200 with it.
    const struct {
        const char* name;
        std::shared_ptr<QButton> button;
        float width;
        const char* font;
    } cases[] = {
        {"red", std::make_shared<ButtonRed>(250.0f), 250, "OpenSansBold"},
        {"green", std::make_shared<ButtonGreen>(), 175, "OpenSansBold"},
        {"green 1", std::make_shared<ButtonGreen>(1), 175, "OpenSans"},
        {"brown", std::make_shared<ButtonBrown>(), 150, "OpenSans"},
        {"brown 3", std::make_shared<ButtonBrown>(3), 150, "OpenSansExtraBold"},
        {"facebook", std::make_shared<ButtonFacebook>(), 335, "OpenSansBold"},
        {"facebook 200", std::make_shared<ButtonFacebook>(200.0f), 200, "OpenSansBold"},
        {"daily", std::make_shared<ButtonDaily>(), 335, "OpenSansBold"},
        {"daily own width", std::make_shared<ButtonDaily>(-1, "left", false), 120, "OpenSansBold"},
        {"blue", std::make_shared<ButtonBlue>(), 125, "OpenSansBold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.button->buttonWidth(), c.width);
        EXPECT_EQ(c.button->textFormat().font, c.font);
        // Bold is expected for every row, including those whose font name does not say so.
        EXPECT_TRUE(c.button->textFormat().bold);
    }
    Badge1 badge("+$1,000");
    EXPECT_FLOAT_EQ(badge.width(), 70);
    EXPECT_FLOAT_EQ(badge.height(), 25);
    EXPECT_EQ(badge.textFormat().size, 13);
    EXPECT_EQ(badge.textFormat().color, 0x000000u);
    EXPECT_FALSE(badge.touchable());
}
