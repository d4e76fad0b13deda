// The local player's own turn: it shows when the own cards are in hand, runs by the clock, and
// nothing covers the action bar meanwhile; a player stood up for turns that ran out is told why.
#include "TableFixture.h"

#include "display/EnterFrameEvent.h"
#include "q/QPopupManager.h"
#include "scenes/popups/LevelComplete.h"
#include "scenes/popups/NormalError.h"

namespace tabletest {
namespace {

using OwnTurn = TableTest;

// Mia (5, the local player) is to act, with CALL, FOLD and RAISE; her turn's token is 78.
const Values kMiasTurn{"78", "5", "15", "1", "3", "5", "50", "200", "3000"};
// Mia's call: the turn passes to Bob (8).
const Values kMiaCalls{"79", "8", "15", "skip", "4900", "2", "50", "100", "", "0", "3", "4", "0", "200", "3900"};

TEST_F(OwnTurn, TheOwnTurnWaitsForTheOwnCardsToLand) {
    joinThree();
    dealThree();
    reply("MG02", kMiasTurn);  // as a loaded machine sees it: the turn comes while the cards fly
    auto& bar = *game->bottomPart;
    EXPECT_FALSE(bar.btnCall->visible());
    EXPECT_NE(game->animatedBorder->position, 4);
    ticks(300);  // the cards land
    EXPECT_TRUE(seat(5).cards[1]->visible());
    EXPECT_TRUE(bar.btnCall->visible());
    EXPECT_TRUE(game->animatedBorder->visible());
    EXPECT_EQ(game->animatedBorder->position, 4);
    EXPECT_EQ(game->TOKEN, 78);
}

TEST_F(OwnTurn, FramesThatNeverComeDelayTheTurnNoLongerThanTheDealTakesTheServer) {
    joinThree();
    dealThree();
    reply("MG02", kMiasTurn);
    auto& bar = *game->bottomPart;
    // Six cards and two more of the server's card times, with no frame drawn meanwhile.
    advance(8 * Game::kDealCardMs - 1);
    EXPECT_FALSE(bar.btnCall->visible());
    advance(1);
    EXPECT_TRUE(bar.btnCall->visible());
    // The frame starts as far run as the turn's clock.
    EXPECT_EQ(game->animatedBorder->counter, 8 * Game::kDealCardMs * 60 / 1000);
}

TEST_F(OwnTurn, TheTurnFrameRunsByTheClockAtAnyFrameRate) {
    for (int fps : {24, 30, 60, 144}) {
        SCOPED_TRACE(fps);
        joinThree();
        dealThree();
        ticks(300);
        reply("MG02", {"77", "2", "15", "1", "3", "5", "100", "200", "3000"});
        ASSERT_EQ(game->animatedBorder->maxTimer, 15 * 60);
        // Seven and a half seconds of frames at that rate: the frame is half full.
        for (int i = 0; i < fps * 15 / 2; ++i) {
            zem::EnterFrameEvent frame(1.0 / fps);
            game->dispatchEvent(frame);
        }
        EXPECT_NEAR(game->animatedBorder->counter, 450, 2);
    }
}

TEST_F(OwnTurn, NothingButAnErrorCoversTheActionBarOnTheOwnTurn) {
    joinThree();
    dealThree();
    ticks(300);
    // What the player had open while the others acted: the shop (any popup stands for it), an
    // error message and the level-up of the hand's start.
    auto shop = std::make_shared<QPopup>();
    QPopupManager::showPopup(shop);
    auto error = std::make_shared<NormalError>("text", ErrorBehaviour::Notice);
    QPopupManager::showPopup(error);
    SfsIngameExperience xp;
    xp.exp_level = 3;
    xp.exp_bonus = 1500;
    game->side->onInGameExperience(xp);
    ASSERT_GE(QPopup::checkPopup<LevelComplete>(), 0);

    reply("MG02", kMiasTurn);
    EXPECT_TRUE(game->bottomPart->btnCall->visible());
    EXPECT_TRUE(shop->disposed());
    EXPECT_FALSE(error->disposed());
    EXPECT_LT(QPopup::checkPopup<LevelComplete>(), 0);
    // A level-up that comes during the turn waits as well.
    xp.exp_level = 4;
    game->side->onInGameExperience(xp);
    EXPECT_LT(QPopup::checkPopup<LevelComplete>(), 0);

    // The action shown: the last level-up comes back.
    tap(game->bottomPart->btnCall);
    reply("MG04", kMiaCalls);
    const int open = QPopup::checkPopup<LevelComplete>();
    ASSERT_GE(open, 0);
    EXPECT_EQ(dynamic_cast<LevelComplete*>(QPopup::opens[static_cast<size_t>(open)])->level, 4);
}

TEST_F(OwnTurn, APlayerStoodUpAfterTurnsThatRanOutIsToldWhy) {
    const struct {
        const char* name;
        bool answers, asksToStand;
        bool told;
    } cases[] = {
        {"the turn ran out", false, false, true},
        {"the turn was answered", true, false, false},
        {"the player stood up", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakeScreens.calls.clear();
        joinThree();
        dealThree();
        ticks(300);
        reply("MG02", kMiasTurn);
        if (c.answers) tap(game->bottomPart->btnCall);
        reply("MG04", kMiaCalls);  // Mia's turn is over, by her tap or by the server's clock
        if (c.asksToStand) Settings::cClient->doSwitchStatus(0);
        reply("M011", {"5", "false"});
        EXPECT_EQ(fakeScreens.count("showNormalError"), c.told ? 1 : 0);
        if (c.told) {
            EXPECT_EQ(fakeScreens.last("showNormalError"), " ios " + Q::text("STOOD_UP_TIMEOUT"));
        }
    }
}

}  // namespace
}  // namespace tabletest
