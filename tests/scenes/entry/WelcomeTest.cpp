/*
 * Covers the loading screen, the welcome screen, the overlays above them and the spinner.
 * Q::changeScene() replaces the current screen, while Q::addScene() lays an overlay over it that
 * is later removed by name, and several tests depend on that difference. Load progress arrives as
 * an event on the stage and clicks arrive as taps. The spinner tests move time with ticks() and
 * watch both circle positions and the tween count, since a stopped cycle or a leftover tween shows
 * in one of them. The last test repeats the layout checks at four stage sizes.
 */
#include "EntryFixture.h"
#include "q/QEvents.h"
#include "scenes/Preloader.h"
#include "scenes/Waitting.h"
#include "scenes/Login.h"
#include "scenes/Welcome.h"
#include "scenes/gui/Preloader.h"

TEST_F(EntryTest, LoadingScreenFollowsTheLoadRatioAndTakesTheStartupLogoAway) {
    start();
    // Puts a logo on the stage by hand so that the loading screen has something to take over.
    Core::logo = zem::Container::create();
    stage->addChild(Core::logo);
    // A weak pointer watches the logo without keeping it alive, which a second shared pointer
    // would do.
    auto weakLogo = std::weak_ptr<zem::Container>(Core::logo);
    auto scene = std::dynamic_pointer_cast<Preloader>(Q::changeScene("Preloader"));
    ASSERT_TRUE(scene);
    EXPECT_FALSE(Core::logo);
    // Either outcome is accepted: the logo was destroyed, or something still holds it but it is
    // off the stage.
    EXPECT_TRUE(!weakLogo.lock() || !weakLogo.lock()->parent());
    EXPECT_EQ(scene->status->text(), "Connecting to server ...");
    EXPECT_DOUBLE_EQ(scene->pg->value(), 0);
    for (double ratio : {0.25, 0.5, 1.0}) {
        // The ratio travels through the stage to the bar, which must show it unrounded.
        QEvents e(QEvents::ON_RESOURCES_LOADED, QLoadProgress{ratio});
        stage->dispatchEvent(e);
        EXPECT_DOUBLE_EQ(scene->pg->value(), ratio);
        EXPECT_TRUE(scene->pg->visible());
    }
    // The bar's centre, the hostess and the logo stand where the screen puts them.
    EXPECT_NEAR(centre(*scene->pg).x, 512, 1);
    EXPECT_NEAR(centre(*scene->pg).y, 0.72 * 768, 1);
    EXPECT_NEAR(centre(*scene->hostess).y, 0.42 * 768, 1);
    EXPECT_NEAR(bounds(*scene->background).width, 1024, 0.5);
    EXPECT_NEAR(bounds(*scene->copyright).y + bounds(*scene->copyright).height, 0.95 * 768, 1);
}

TEST_F(EntryTest, PhoneDrawsTheEntryScreensLarger) {
    start(1600, 800);  // 2:1: a phone
    ASSERT_TRUE(Settings::isMobile());
    auto pre = std::dynamic_pointer_cast<Preloader>(Q::changeScene("Preloader"));
    // On a phone the parts are drawn at 1.4 times the usual scale factor, here and on the welcome
    // screen below.
    EXPECT_NEAR(pre->hostess->scaleX(), 1.4 * Q::scaleFactor, 1e-4);
    EXPECT_NEAR(pre->logo->scaleX(), 1.4 * Q::scaleFactor, 1e-4);
    auto welcome = std::dynamic_pointer_cast<Welcome>(Q::changeScene("Welcome"));
    EXPECT_NEAR(welcome->btnLogin->scaleX(), 1.4 * Q::scaleFactor, 1e-4);
    EXPECT_NEAR(welcome->copyright->scaleX(), 1.4 * Q::scaleFactor, 1e-4);
}

TEST_F(EntryTest, RemovingTheConnectingOverlayLeavesTheLoadingScreen) {
    start();
    Q::changeScene("Preloader");
    // The two names differ only in their ending: Preloading is the overlay and Preloader the
    // screen beneath it. Removing the first must leave the second open.
    Q::addScene("Preloading");
    ASSERT_TRUE(sceneOpen("Preloading"));
    Q::removeScene("Preloading");
    EXPECT_FALSE(sceneOpen("Preloading"));
    EXPECT_TRUE(sceneOpen("Preloader"));
}

TEST_F(EntryTest, WelcomeButtonsStandAroundTheCentreWithTheFacebookButtonUnderLogin) {
    start();
    auto w = std::dynamic_pointer_cast<Welcome>(Q::changeScene("Welcome"));
    ASSERT_TRUE(w);
    const auto login = bounds(*w->btnLogin), guest = bounds(*w->btnRegister), fb = bounds(*w->btnFacebook);
    // The login button ends at 506.88 and the guest button starts at 517.12, which leaves a gap of
    // 10.24 around the centre at 512.
    EXPECT_NEAR(login.x + login.width, 0.495 * 1024, 0.5);
    EXPECT_NEAR(guest.x, 0.505 * 1024, 0.5);
    EXPECT_NEAR(login.y, 0.65 * 768, 0.5);
    EXPECT_NEAR(guest.y, 0.65 * 768, 0.5);
    // The gap between the two upper buttons is used again as the vertical distance down to the
    // Facebook button.
    const float gap = guest.x - (login.x + login.width);
    EXPECT_NEAR(fb.x, login.x, 0.5);
    EXPECT_NEAR(fb.y, login.y + login.height + gap, 0.5);
    EXPECT_EQ(w->btnLogin->label(), Q::text("LOGIN"));
    EXPECT_EQ(w->btnRegister->label(), Q::text("GUEST_BUTTON"));
    EXPECT_EQ(w->btnFacebook->label(), "Facebook Connect");
    // Each icon is as far from its button's left edge as from its top.
    for (const auto& b : {w->btnLogin, w->btnRegister, w->btnFacebook}) {
        // The icon is expected as the last child, which draws it over the button's skin and label.
        // Anything added to the button after it would break this lookup.
        auto icon = b->getChildAt(b->numChildren() - 1);
        EXPECT_NEAR(icon->x(), icon->y(), 0.01);
        // Equal space above and below centres the icon: twice its top margin plus its height makes
        // the button height.
        EXPECT_NEAR(icon->y() * 2 + icon->height(), b->buttonHeight(), 0.01);
        EXPECT_FALSE(icon->touchable());
        EXPECT_FLOAT_EQ(b->paddingLeft(), 85 * 0.5f);
    }
}

TEST_F(EntryTest, WelcomeClicksLeadToLoginGuestAndFacebook) {
    start();
    auto w = std::dynamic_pointer_cast<Welcome>(Q::changeScene("Welcome"));
    tap(*w->btnLogin);
    auto login = std::dynamic_pointer_cast<Login>(Q::scene("Login"));
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->loginBox->visible());
    EXPECT_FALSE(sceneOpen("Welcome"));

    w = std::dynamic_pointer_cast<Welcome>(Q::changeScene("Welcome"));
    // Stored as "9" first, so that the "0" found after the guest click is known to come from the
    // click.
    Settings::cClient->setValues("9", "9");
    Settings::firstTime = false;  // the start-up flow has made its first connection
    tap(*w->btnRegister);
    EXPECT_TRUE(sceneOpen("Preloading"));  // the connecting overlay over the welcome screen
    EXPECT_TRUE(sceneOpen("Welcome"));
    EXPECT_EQ(Settings::cClient->var_zem, "0");
    EXPECT_EQ(Settings::cClient->var_zemtok, "0");

    // Opened again because the connecting overlay from the guest click is still over the previous
    // screen.
    w = std::dynamic_pointer_cast<Welcome>(Q::changeScene("Welcome"));
    tap(*w->btnFacebook);
    EXPECT_TRUE(sceneOpen("Waitting"));
    EXPECT_FALSE(w->btnLogin->visible());
    EXPECT_FALSE(w->btnRegister->visible());
    EXPECT_FALSE(w->btnFacebook->visible());
    EXPECT_TRUE(has("facebook"));
    // A fresh welcome screen has its buttons back.
    w = std::dynamic_pointer_cast<Welcome>(Q::changeScene("Welcome"));
    EXPECT_TRUE(w->btnLogin->visible() && w->btnRegister->visible() && w->btnFacebook->visible());
}

TEST_F(EntryTest, WaittingDimsTheWholeStageAndCatchesTouches) {
    start();
    auto welcome = std::dynamic_pointer_cast<Welcome>(Q::changeScene("Welcome"));
    auto wait = std::dynamic_pointer_cast<Waitting>(Q::addScene("Waitting"));
    ASSERT_TRUE(wait);
    EXPECT_FLOAT_EQ(wait->dim->alpha(), 0.95f);
    EXPECT_NEAR(bounds(*wait->dim).width, 1024, 0.5);
    EXPECT_NEAR(bounds(*wait->dim).height, 768, 0.5);
    EXPECT_NEAR(centre(*wait->badge).x, 512, 0.5);
    EXPECT_NEAR(centre(*wait->badge).y, 384, 0.5);
    // The tap aims at a button under the overlay. Login staying closed shows that the overlay took
    // the touch.
    tap(*welcome->btnLogin);
    EXPECT_FALSE(sceneOpen("Login"));
}

TEST_F(EntryTest, SpinnerCirclesKeepCyclingOneAfterAnother) {
    start();
    auto spinner = std::make_shared<gui::Preloader>(60, 60);
    Q::root->addChild(spinner);
    // Stops the test before circles is indexed if the spinner was not built with three children.
    ASSERT_EQ(spinner->numChildren(), 3);
    EXPECT_EQ(spinner->clipRect(), (zem::Rect{0, 0, 60, 60}));
    // Circle 1 enters 0.07 s (7 ticks) after circle 0, each in 20 ticks.
    const float out = -spinner->circles[1]->width();
    // A circle waits at minus its own width, just outside the clip's left edge. After 5 ticks the
    // first has set off, while the second still has 2 ticks to wait.
    ticks(5);
    EXPECT_NE(spinner->circles[0]->x(), out);
    EXPECT_FLOAT_EQ(spinner->circles[1]->x(), out);
    // At tick 20 the first circle has arrived at 60 / 2 + 16 = 46.
    ticks(15);
    EXPECT_NEAR(spinner->circles[0]->x(), 60 / 2 + 16, 0.01);
    // The second circle needs its 7 ticks of delay and then 20 to enter, so it arrives at tick 27,
    // 30 to the left of the first, at 16.
    ticks(7);
    EXPECT_NEAR(spinner->circles[1]->x(), 60 / 2 + 16 - 30, 0.01);
    // Many cycles later every circle still moves.
    for (int cycle = 0; cycle < 10; ++cycle) {
        std::array<float, 3> before{};
        for (int i = 0; i < 3; ++i) before[i] = spinner->circles[i]->x();
        ticks(37);
        int moved = 0;
        for (int i = 0; i < 3; ++i) moved += spinner->circles[i]->x() != before[i];
        // Two of the three are enough, as one circle may be found at the same place in both
        // samples while it rests.
        EXPECT_GE(moved, 2) << "cycle " << cycle;
    }
    EXPECT_GE(QTweenManager::count(), 3u);
    // Removing the spinner has to end its cycle. The 200 ticks let running tweens finish, and a
    // count of zero then shows that none started another.
    spinner->removeFromParent(true);
    ticks(200);
    EXPECT_EQ(QTweenManager::count(), 0u);
}

TEST_F(EntryTest, SpinnerKeepsCyclingThroughWindowResizes) {
    start();
    Q::onStart();  // the runtime listens to resizes from here
    auto spinner = std::make_shared<gui::Preloader>(60, 60);
    Q::root->addChild(spinner);
    // Resizes land at every moment of the cycle: entering, waiting, leaving.
    for (const int wait : {3, 11, 25, 40}) {
        SCOPED_TRACE("resize after " + std::to_string(wait) + " ticks");
        ticks(wait);
        // The count is taken before the resize, so the check after it can demand exactly one more
        // reset.
        const size_t resets = std::count(logs.begin(), logs.end(), "[Q] reseting");
        // Switches between two widths so that each round really changes the size. Setting the same
        // size again would not test a resize.
        stage->setSize(stage->stageWidth() == 1024 ? 1280 : 1024, 768);
        ASSERT_EQ(std::count(logs.begin(), logs.end(), "[Q] reseting"), resets + 1);
        // The reset must leave the spinner with at least one tween for each circle, or the cycle
        // would stop there.
        EXPECT_GE(QTweenManager::count(), 3u);
        std::array<float, 3> before{};
        for (int i = 0; i < 3; ++i) before[i] = spinner->circles[i]->x();
        ticks(37);
        int moved = 0;
        for (int i = 0; i < 3; ++i) moved += spinner->circles[i]->x() != before[i];
        EXPECT_GE(moved, 2);
    }
    spinner->removeFromParent(true);
    ticks(200);
    EXPECT_EQ(QTweenManager::count(), 0u);
}

TEST_F(EntryTest, LoadingAndWelcomePartsKeepClearOfEachOtherOnLowStages) {
    for (const auto& [w, h] : {std::pair{1024.0f, 768.0f}, {1600.0f, 800.0f}, {1920.0f, 1080.0f}, {1280.0f, 640.0f}}) {
        SCOPED_TRACE(std::to_string(int(w)) + "x" + std::to_string(int(h)));
        // start() is called again for each size, so what the previous round left has to be cleared
        // first.
        resetAll();
        start(w, h);
        auto pre = std::dynamic_pointer_cast<Preloader>(Q::changeScene("Preloader"));
        // Top to bottom: logo, bar, status line, copyright line; none covers the next.
        const zem::DisplayObject* column[] = {pre->logo.get(), pre->pg.get(), pre->status.get(), pre->copyright.get()};
        // Compares each part with the one below it. Four parts make three pairs, and i + 1 keeps
        // the index inside the array.
        for (size_t i = 0; i + 1 < std::size(column); ++i)
            EXPECT_LE(bounds(*column[i]).y + bounds(*column[i]).height, bounds(*column[i + 1]).y) << "part " << i;
        EXPECT_LE(bounds(*pre->copyright).y + bounds(*pre->copyright).height, h);
        auto welcome = std::dynamic_pointer_cast<Welcome>(Q::changeScene("Welcome"));
        const zem::Rect fb = bounds(*welcome->btnFacebook), c = bounds(*welcome->copyright);
        EXPECT_LE(fb.y + fb.height, c.y);
        EXPECT_LE(c.y + c.height, h);
    }
}
