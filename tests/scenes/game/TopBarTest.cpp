// The table under its own top bar: the room the bar takes, its taps before the table's, and its
// shop button following whether the local player sits.
#include "TableFixture.h"
#include "q/utils/QGenerator.h"
#include "scenes/gui/TopBar.h"
#include "scenes/gui/TopMiddle.h"

namespace tabletest {
namespace {

class TableTopBar : public TableTest {
protected:
    // A fresh table, this time with the bar.
    void openWithBar() {
        fakeScreens = RecordingScreens(&realScreens, {"joinTable", "showTableTopBar"});
        game = std::dynamic_pointer_cast<Game>(Q::changeScene("Game"));
        ASSERT_TRUE(game);
        game->onResize();
    }
};

TEST_F(TableTopBar, TheTableLiesBelowTheBar) {
    game->onResize();
    EXPECT_EQ(game->topBarHeight, 0) << "no bar, no room taken";
    const float tableY = game->bkTable->y(), backY = game->btnBack->y();

    openWithBar();
    auto bk = TopBar::bk();
    ASSERT_TRUE(bk);
    EXPECT_EQ(bk->parent(), game.get());
    EXPECT_GT(game->topBarHeight, 0);
    EXPECT_FLOAT_EQ(game->topBarHeight, bk->height());
    EXPECT_NEAR(game->bkTable->y(), tableY + game->topBarHeight / 2, 0.5f) << "centred in the room left";
    EXPECT_NEAR(game->btnBack->y(), backY + game->topBarHeight, 0.5f);
}

TEST_F(TableTopBar, TheBarsLightFlashesWhenTheStarGeneratorFires) {
    openWithBar();
    auto middle = TopBar::middleBar();
    ASSERT_TRUE(middle && middle->light);
    ASSERT_TRUE(Settings::star_animation_generator->onDataGenerated) << "the light listens to the generator";
    for (int i = 0; i < 100; ++i) game->render();  // the first flash, at building, is over
    ASSERT_FLOAT_EQ(middle->light->alpha(), 0.f);
    // The table advances the generator by one tick per drawn frame: within 400 frames it fires.
    float brightest = 0;
    for (int i = 0; i < 420; ++i) {
        game->render();
        brightest = std::max(brightest, middle->light->alpha());
    }
    EXPECT_GT(brightest, 0.5f);
    EXPECT_GE(Settings::star_animation_generator->numParticles, 1);
}

TEST_F(TableTopBar, TheBarTakesItsTapsAndItsShopFollowsTheSeat) {
    openWithBar();
    auto right = TopBar::topBarRightButtons();
    ASSERT_TRUE(right);
    EXPECT_FALSE(right->btnShop->touchable()) << "watching: no shop";
    EXPECT_FLOAT_EQ(right->btnShop->alpha(), 0.5f);

    // The join reply opens a fresh table, with a bar of its own.
    joinThree();
    right = TopBar::topBarRightButtons();
    ASSERT_TRUE(right);
    ASSERT_TRUE(game->shopEnabled);
    EXPECT_TRUE(right->btnShop->touchable());
    EXPECT_FLOAT_EQ(right->btnShop->alpha(), 1.f);

    tap(right->btnLeaderboards);
    tap(right->btnShop);
    EXPECT_EQ(fakeScreens.count("showLeaderboard"), 1);
    EXPECT_EQ(fakeScreens.count("showShop"), 1);

    game->enableBtnShop(false);
    EXPECT_FALSE(right->btnShop->touchable());
    EXPECT_FLOAT_EQ(right->btnShop->alpha(), 0.5f);
}

}  // namespace
}  // namespace tabletest
