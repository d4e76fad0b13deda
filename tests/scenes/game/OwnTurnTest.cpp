// The local player's own turn: it shows when the own cards are in hand and runs by the clock.
#include "TableFixture.h"

#include "display/EnterFrameEvent.h"

namespace tabletest {
namespace {

using OwnTurn = TableTest;

// Mia (5, the local player) is to act, with CALL, FOLD and RAISE; her turn's token is 78.
const Values kMiasTurn{"78", "5", "15", "1", "3", "5", "50", "200", "3000"};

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

}  // namespace
}  // namespace tabletest
