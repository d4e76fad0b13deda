// The level-up popup, the star burst, the twinkling star, the shelf and the share-pager card.
#include <gtest/gtest.h>

#include <cmath>

#include "ExtrasFixture.h"
#include "page/RecordingPage.h"
#include "q/QPopupManager.h"
#include "q/utils/QGenerator.h"
#include "q/utils/QMath.h"
#include "scenes/game/extras/QPagerItem.h"
#include "scenes/game/extras/Shelf.h"
#include "scenes/game/extras/StarAnimation.h"
#include "scenes/game/extras/VictoryStars.h"
#include "scenes/popups/LevelComplete.h"
#include "sfs/CUtils.h"
#include "social/ScriptedFacebook.h"
#include "social/SocialHooks.h"

namespace {

// Runs the extras on a stage whose time moves only when a test steps it, then compares positions,
// scales, texts and recorded calls with worked-out values. SetUp puts a scripted Facebook and a
// recording page behind the static hooks, so a share ends up as data the tests can read. A tick
// stands for 0.01 s, so tick counts are chosen to land between the steps of an animation. Popups,
// settings, the tween list and the star generator are shared statics, so the order of opening,
// closing and stepping matters within a test.
struct TableExtrasTest : ExtrasFixture {
    zem::ScriptedFacebook facebook;
    zem::RecordingPage page;

    void SetUp() override {
        ExtrasFixture::SetUp();
        // The hooks take the addresses of this fixture's own members. GoogleTest builds a new
        // fixture for each test, so they have to be set again each time.
        SocialHooks::facebook = &facebook;
        SocialHooks::page = &page;
        Settings::CURRENCY = "$";
        Settings::FB_APP_URL = "https://apps.example/zem";
        Settings::CDN_URL = "https://cdn.example";
        // With a fixed seed, the draws from this engine repeat from run to run, so a failure that
        // depends on them can be reproduced.
        QrandomEngine().seed(7);
    }
    // The stars the level-up popups put on the root.
    int starsOnRoot() const {
        int n = 0;
        // Looks at the root's direct children and tells a star by its texture, so other images on
        // the root are passed over.
        for (const auto& c : Q::root->children())
            if (auto img = std::dynamic_pointer_cast<zem::Image>(c);
                img && img->texture() == Q::getTexture("victory_star"))
                ++n;
        return n;
    }
    // Returns with the popup already one second old. Times in the tests that use it count from its
    // opening, not from the return.
    LevelComplete::Ptr levelUp(int level, int bonus) {
        auto p = std::make_shared<LevelComplete>(level, bonus);
        QPopupManager::showPopup(p);
        ticks(100);
        return p;
    }
    // Taps the centre of the object's box in stage coordinates: a box at x 100 with width 40 is
    // tapped at 120.
    void tapOn(const zem::DisplayObject& obj) {
        auto b = obj.getBounds(stage.get());
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }
};

TEST_F(TableExtrasTest, LevelUpShowsItsTextsAndPlaysItsSound) {
    auto p = levelUp(12, 5000);
    // Comparing the whole list also catches a sound played twice or a second, unexpected one.
    EXPECT_EQ(audio.played(), std::vector<std::string>{"level_up"});
    EXPECT_EQ(p->txtTitle->text(), Q::text("POPUP_LEVEL_UP_TITLE") + " 12 " + Q::text("POPUP_LEVEL_UP_TITLE_PRE"));
    EXPECT_EQ(p->txtSubtitle->text(), "$5000 " + Q::text("POPUP_LEVEL_UP_SUBTITLE"));
    EXPECT_EQ(p->txtContent->text(), Q::text("POPUP_LEVEL_UP_CONTENT"));
    // Two missing texts would compare equal above, so the content must also be non-empty.
    EXPECT_FALSE(Q::text("POPUP_LEVEL_UP_CONTENT").empty());
    EXPECT_EQ(p->btnAction->label(), Q::text("POPUP_LEVEL_UP_ACTION_BUTTON_TEXT"));
    EXPECT_EQ(p->icon->texture(), Q::getTexture("badge-level-up"));
}

TEST_F(TableExtrasTest, TheShareButtonWorksOnlyForFacebookPlayers) {
    auto p = levelUp(3, 100);
    EXPECT_EQ(p->btnAction->alpha(), 0.5f);
    EXPECT_FALSE(p->btnAction->touchable());
    tapOn(*p->btnAction);
    EXPECT_TRUE(facebook.graphPosts.empty());
    EXPECT_TRUE(p->btnAction->visible());
    p->dispose();

    struct Case {
        const char* target;
        size_t pageCalls;
    };
    // The Facebook post is expected on both targets, the page call on "web" alone.
    for (Case c : {Case{"android", 0}, Case{"web", 1}}) {
        SCOPED_TRACE(c.target);
        SocialHooks::target = c.target;
        // Both recorders live through the whole loop. Without clearing them, the second pass would
        // count the first one's post.
        page.calls.clear();
        facebook.graphPosts.clear();
        Fbsocial::loginWithFacebook = true;
        auto q = levelUp(7, 100);
        EXPECT_EQ(q->btnAction->alpha(), 1);
        tapOn(*q->btnAction);
        EXPECT_FALSE(q->btnAction->visible());
        ASSERT_EQ(facebook.graphPosts.size(), 1u);
        const zem::FieldList expected{{"message", ""},
                                      {"link", "https://apps.example/zem"},
                                      {"caption", "https://apps.example/zem"},
                                      {"name", Settings::getShareTitle("LVL", 7)},
                                      {"description", Q::text("STR_FBDESC_LVL")},
                                      {"picture", "https://cdn.example/img/_chiev/kessmarlow/ALVL.png"}};
        EXPECT_EQ(facebook.graphPosts[0].second, expected);
        ASSERT_EQ(page.calls.size(), c.pageCalls);
        if (c.pageCalls) {
            EXPECT_EQ(page.calls[0], "level_up 42 7");
        }
        // checkPopup gives 0 here and -1 once the popup is gone, as the screen change test
        // expects.
        EXPECT_EQ(QPopup::checkPopup<LevelComplete>(), 0);  // still open
        q->dispose();
    }
}

TEST_F(TableExtrasTest, EightStarsFloatAndSpinOnTheRootWhileThePopupIsOpen) {
    auto p = levelUp(2, 10);
    ASSERT_EQ(starsOnRoot(), 8);
    for (int i = 0; i < 8; ++i) {
        const auto& s = p->stars[size_t(i)];
        // Places are fractions of the stage: 0.5 on a stage 800 wide puts the star at 400.
        EXPECT_FLOAT_EQ(s->x(), float(LevelComplete::STAR_PLACES[size_t(i)][0] * Q::stageWidth));
        EXPECT_FLOAT_EQ(s->y(), float(LevelComplete::STAR_PLACES[size_t(i)][1] * Q::stageHeight));
        EXPECT_FALSE(s->touchable());
        // The sign of a spin is its direction, so the two permitted speeds are compared without
        // it.
        const float spin = std::fabs(p->spins[size_t(i)]);
        EXPECT_TRUE(std::fabs(spin - 0.1f) < 1e-6 || std::fabs(spin - 0.2f) < 1e-6) << spin;
    }
    // levelUp ran 100 ticks: star 0 has grown (0.3 s) and is fading; star 7 waits until 1.75 s.
    EXPECT_EQ(p->stars[7]->alpha(), 0);
    // Star 3 starts at 0.75 s and star 7 at 1.75 s, so after one second star 7 still has its
    // starting scale.
    EXPECT_FLOAT_EQ(p->stars[7]->scaleX(), 0.1f);
    ticks(6);  // star 3 grows from 0.75 s to 1.05 s and rests until 1.35 s
    EXPECT_FLOAT_EQ(p->stars[3]->scaleX(), 0.5f);
    EXPECT_EQ(p->stars[3]->alpha(), 1);
    // It then pulses for ever between 0.5 and 0.1.
    float least = 1, most = 0;
    // Four seconds sampled at every tick. The starting values 1 and 0 lie outside the pulse, so
    // the first sample replaces both.
    for (int t = 0; t < 400; ++t) {
        ticks(1);
        least = std::min(least, p->stars[3]->scaleX());
        most = std::max(most, p->stars[3]->scaleX());
    }
    EXPECT_NEAR(least, 0.1f, 0.01f);
    EXPECT_NEAR(most, 0.5f, 0.01f);

    const float before = p->stars[0]->rotation();
    frame();
    // The angle may wrap within the frame. Going from 3.1 to -3.083 differs by -6.183, and taking
    // out the nearest full turn leaves the real 0.1.
    const float turned = std::remainder(p->stars[0]->rotation() - before, 2 * 3.14159265f);
    EXPECT_NEAR(turned, p->spins[0], 1e-4);

    p->dispose();
    EXPECT_EQ(starsOnRoot(), 0);
    frame();  // no turning after closing
}

TEST_F(TableExtrasTest, ANewLevelUpReplacesTheOpenOne) {
    levelUp(4, 10);
    QPopup::forceClose<LevelComplete>();
    auto second = levelUp(5, 10);
    // Eight and not sixteen: the first popup's stars must leave the root along with it.
    EXPECT_EQ(starsOnRoot(), 8);
    EXPECT_EQ(QPopup::opens.size(), 1u);
    EXPECT_EQ(second->level, 5);
}

TEST_F(TableExtrasTest, AScreenChangeSweepsTheLevelUpAndItsStars) {
    auto p = levelUp(6, 10);
    // Now 1.5 s in, with star 7 still waiting for its start, so the scene changes while animations
    // are pending.
    ticks(50);
    Q::changeScene("Test");
    EXPECT_EQ(starsOnRoot(), 0);
    EXPECT_EQ(QPopup::checkPopup<LevelComplete>(), -1);
    // Nothing is compared after this. The frame and the extra second give any handler or tween
    // left behind the chance to run on the removed stars.
    frame();
    ticks(100);
}

TEST_F(TableExtrasTest, TheBurstFliesSixteenStarsOutThenLetsThemFall) {
    auto burst = VictoryStars::create();
    Q::root->addChild(burst);
    EXPECT_FALSE(burst->touchable());
    ASSERT_EQ(burst->stars.size(), 16u);
    for (const auto& s : burst->stars) {
        EXPECT_EQ(s->x(), 0);
        EXPECT_FLOAT_EQ(s->scaleX(), 0.01f);
    }
    const double k = Q::assetsScaleFactor, pi = 3.14159265358979;
    // Star 15 leaves at 0.45 s and arrives 1 s later; the first fall starts at 1.7 s.
    ticks(146);
    // Keeps the height each star reached, so that its fall can be measured from there.
    std::vector<float> outY;
    for (int i = 0; i < 16; ++i) {
        const auto& s = burst->stars[size_t(i)];
        const double dist = std::hypot(s->x(), s->y());
        EXPECT_NEAR(dist, 240 * k, 0.5) << i;
        const double angle = std::atan2(s->y(), s->x());
        // Star i aims at i sixteenths of a turn, give or take pi/128. The remainder is needed
        // because atan2 gives -pi/2 where star 12's aim is 3pi/2.
        EXPECT_NEAR(std::remainder(angle - 2 * pi * i / 16, 2 * pi), 0, pi / 128 + 1e-3) << i;
        EXPECT_FLOAT_EQ(s->scaleX(), 0.5f);
        EXPECT_EQ(s->alpha(), 1);
        outY.push_back(s->y());
    }
    // The last fall ends at 0.45 + 1 + 0.7 + 0.225 + 0.65 s.
    ticks(300);
    for (int i = 0; i < 16; ++i) {
        const auto& s = burst->stars[size_t(i)];
        EXPECT_EQ(s->alpha(), 0) << i;
        // y grows downwards, so a fall is positive. By now 4.46 s have passed, well after the last
        // fall ends at 3.025 s.
        const double drop = s->y() - outY[size_t(i)];
        EXPECT_GE(drop, 50 * k - 1e-3) << i;
        EXPECT_LE(drop, 100 * k + 1e-3) << i;
    }
    EXPECT_TRUE(burst->parent());  // stays where it was put
}

TEST_F(TableExtrasTest, TwinklesAndTheLoopingStarOwnsTheSharedGenerator) {
    // Created with false, a star leaves the shared generator's callback unset and twinkles when
    // play is called: 0.25 s up to 1.8, then 0.25 s back.
    auto seat = StarAnimation::create(false);
    EXPECT_FALSE(Settings::star_animation_generator->onDataGenerated);
    seat->play();
    ticks(25);
    EXPECT_FLOAT_EQ(seat->scaleX(), 1.8f);
    EXPECT_NEAR(seat->rotation(), 1, 1e-5);
    ticks(25);
    EXPECT_FLOAT_EQ(seat->scaleX(), 1);
    EXPECT_NEAR(seat->rotation(), 0, 1e-5);

    auto first = StarAnimation::create();
    auto topBar = StarAnimation::create();
    auto& gen = *Settings::star_animation_generator;
    // The generator fires after 200 to 400 frames, each time with a new delay.
    for (int firing = 0; firing < 3; ++firing) {
        EXPECT_GE(gen.currentDelay(), 200);
        EXPECT_LE(gen.currentDelay(), 400);
        int frames = 0;
        // A running tween is the sign that the generator has fired. The limit of 500 ends the loop
        // if it never does.
        while (QTweenManager::count() == 0 && frames < 500) {
            gen.onUpdate();
            ++frames;
        }
        EXPECT_GE(frames, 200);
        EXPECT_LE(frames, 400);
        ticks(1);
        EXPECT_GT(topBar->scaleX(), 1) << "the star created last twinkles";
        EXPECT_EQ(first->scaleX(), 1);
        // The twinkle takes 0.5 s, so 0.6 s empties the tween list again. Otherwise the next
        // round's loop would stop at once.
        ticks(60);
    }
    topBar.reset();  // gone: the generator fires into nothing
    // 500 updates exceed the longest delay of 400, so a firing is certain to fall within them. The
    // first star is still alive but must not take over.
    for (int i = 0; i < 500; ++i) gen.onUpdate();
    EXPECT_EQ(QTweenManager::count(), 0u);
}

TEST_F(TableExtrasTest, AShelfCentresItsRowAndEndsTheTitleAtTheLastItem) {
    Shelf::WIDTH = 630 * Q::assetsScaleFactor;
    struct Case {
        std::vector<float> widths;
        double gap;
    };
    for (const Case& c : {Case{{60}, 0}, Case{{40, 50, 30}, 10}}) {
        Shelf shelf("Best hand");
        // The gap has to be set before onInit, after which the row's positions are read.
        shelf.gap = c.gap;
        for (float w : c.widths) shelf.addItem(zem::Quad::create(w, 40, 0xFFFFFF));
        shelf.onInit();
        // Starting at minus one gap leaves one gap fewer than items: -10 + 50 + 60 + 40 = 140 for
        // the second case.
        double length = -c.gap;
        for (float w : c.widths) length += w + c.gap;
        const auto& first = shelf.items.front();
        const auto& last = shelf.items.back();
        EXPECT_NEAR(first->x(), (Shelf::WIDTH - length) / 2, 1e-3);
        EXPECT_NEAR(last->x() + last->width(), (Shelf::WIDTH + length) / 2, 1e-3);
        for (const auto& item : shelf.items) {
            EXPECT_FALSE(item->touchable());
            EXPECT_NEAR(item->y() + item->height(), 25 * Q::assetsScaleFactor, 1e-3);  // 25 below the top
        }
        EXPECT_NEAR(shelf.title->x() + shelf.title->width(), last->x() + last->width(), 1e-3);
        EXPECT_EQ(shelf.bk->width(), float(Shelf::WIDTH));
    }
}

TEST_F(TableExtrasTest, ASharePagerCardWithAndWithoutItsPicture) {
    Settings::CURRENCY = "$";
    auto card = QPagerItem::create("PL2", 250, 3);  // no picture service: the picture never comes
    EXPECT_EQ(card->id, "PL2");
    EXPECT_EQ(card->achievementId(), 3);
    EXPECT_FALSE(card->picture);
    EXPECT_EQ(card->txtBonus->text(), Q::text("BONUS"));
    EXPECT_EQ(card->txtBonusValue->text(), "$250");
    const std::string key = "ACHV_" + CUtils::cheevGetTitleCode("PL2");
    EXPECT_EQ(card->txtInfo->text(),
              Q::text(key + "_TITLE") + "<br>" + CUtils::cheevGetDescription("PL2", Q::text(key + "_DESC")));
    EXPECT_EQ(card->btnShare->label(), Q::text("SHARE"));
    EXPECT_EQ(card->btnShare->alpha(), 0.5f);
    EXPECT_FALSE(card->btnShare->touchable());
    const double m = 16 * Q::assetsScaleFactor;
    EXPECT_NEAR(card->bar->y() + card->bar->height(), card->bk->height() - m, 1e-3);
    EXPECT_NEAR(card->txtInfo->x(), card->bk->width() + 20 * Q::assetsScaleFactor, 1e-3);

    auto pic = zem::Texture::fromBitmap(zem::Bitmap(400, 200, 0xFF0000FF));
    // Hands the picture over directly, as no service will deliver it in this test.
    card->onPicture(pic);
    ASSERT_TRUE(card->picture);
    EXPECT_NEAR(card->picture->width(), card->bk->width() - 2 * m, 1e-3);
    // The bitmap is 400 by 200, so fitting it to the width between the margins makes it half as
    // high as wide.
    EXPECT_NEAR(card->picture->height(), (card->bk->width() - 2 * m) / 2, 1e-3);
    EXPECT_NEAR(card->picture->y(), 0.4 * m, 1e-3);
    // The picture goes directly above the background, so what was already drawn over the
    // background stays in front of it.
    EXPECT_EQ(card->getChildIndex(card->picture.get()), card->getChildIndex(card->bk.get()) + 1);

    Fbsocial::loginWithFacebook = true;
    auto fbCard = QPagerItem::create("WCM", 10);
    EXPECT_EQ(fbCard->btnShare->alpha(), 1);
    EXPECT_TRUE(fbCard->btnShare->touchable());
}

}  // namespace
