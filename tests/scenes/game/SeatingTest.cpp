// Who sits where: joins, players arriving and leaving, robots, sitting down and standing up.
#include "TableFixture.h"

namespace tabletest {
namespace {

using Seating = TableTest;

TEST_F(Seating, WatchingFromTheStartShowsSitArrowsOnFreeSeats) {
    reply(
        "M009",
        concat({{"skip", "0", "1", "2", "true", "3000", "false"}, profile("7", "Ann"), {"55", "1", "3", "9", "100"}}));
    EXPECT_FALSE(game->standUpMode());
    EXPECT_TRUE(seat(1).sitArrowShown());
    EXPECT_EQ(seat(1).txDownStatus->text(), "SIT");
    EXPECT_FALSE(seat(2).sitArrowShown());
    EXPECT_EQ(seat(2).statusText(), "Ann");
    EXPECT_EQ(Settings::ROOM_ID, "55");

    // A tap on a free seat with enough chips asks for it; the seat is taken only on the reply.
    Settings::ROOM_TAX = 500;
    tap(seat(4).bk);
    auto requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].cmd, "R010");
    EXPECT_EQ(requests[0].params, (Values{"4"}));
    EXPECT_FALSE(seat(4).player->sit);
    reply("M016", {"4", "false", "2500"});
    EXPECT_EQ(seat(4).player.get(), Settings::me.get());
    EXPECT_TRUE(game->standUpMode());
    EXPECT_TRUE(game->shopEnabled);
    EXPECT_FALSE(seat(1).visible()) << "free seats hide once the local player sits";
    EXPECT_EQ(seat(4).coinsHolder->label->text(), "$2.5K");
}

TEST_F(Seating, TooFewChipsOpensTheBankInsteadOfSitting) {
    reply("M009", concat({{"skip", "0", "0"}, {"55", "1", "3", "9", "100"}}));
    Settings::ROOM_TAX = 200000;
    tap(seat(6).bk);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(fakeScreens.count("showBank"), 1);
    EXPECT_EQ(fakeScreens.last("showBank"), "0") << "on its chips tab";
}

TEST_F(Seating, SeatNumbersOutsideTheTableAreIgnored) {
    joinThree();
    reply("M011", {"11", "false"});
    reply("M008", concat({{"0", "true", "1200"}, profile("9", "Zed")}));
    for (int n = 1; n <= 10; ++n) EXPECT_NE(seat(n).statusText(), "Zed");
    EXPECT_EQ(seat(2).statusText(), "Ann");
}

TEST_F(Seating, RobotKeepsTheLeaversStackAndBetUntilTheNextHand) {
    joinThree();
    dealThree();
    ticks(300);
    // Bob leaves mid-hand; a house player continues with his 3900 and his forced 100.
    reply("M011", {"8", "true"});
    auto& bob = seat(8);
    EXPECT_TRUE(bob.player->robot);
    EXPECT_EQ(bob.statusText(), Q::text("ROBOT_NAME") + "8");
    EXPECT_FALSE(bob.touchable());
    EXPECT_EQ(bob.player->bet, 100);
    EXPECT_EQ(bob.player->my_game_coins, 3900);
    EXPECT_FALSE(bob.cards[0]->isFront);
    // Another player arrives at a free seat while Mia sits: shown, nothing else changes.
    reply("M008", concat({{"3", "false", "1200"}, profile("11", "Cy")}));
    EXPECT_EQ(seat(3).statusText(), "Cy");
    EXPECT_TRUE(game->standUpMode());
    // The next hand start removes the robot: the seat is hidden while Mia sits.
    reply("M012", {"5", "0", "0", "0", "0"});
    EXPECT_FALSE(bob.player->sit);
    EXPECT_FALSE(bob.visible());
}

TEST_F(Seating, StandingUpDuringAHandLeavesARobotAndShowsSitArrows) {
    joinThree();
    dealThree();
    ticks(300);
    tap(game->btnBack);
    auto requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].cmd, "R010");
    EXPECT_EQ(requests[0].params, (Values{"0"}));
    reply("M011", {"5", "true"});
    EXPECT_FALSE(game->standUpMode());
    EXPECT_FALSE(Settings::me->sit);
    EXPECT_EQ(Settings::me->position, -1);
    EXPECT_FALSE(game->shopEnabled);
    EXPECT_TRUE(seat(1).sitArrowShown());
    EXPECT_TRUE(seat(10).sitArrowShown());
    EXPECT_FALSE(seat(2).sitArrowShown());
    auto& robot = seat(5);
    EXPECT_TRUE(robot.player->robot);
    EXPECT_NE(robot.player.get(), Settings::me.get());
    EXPECT_EQ(robot.player->my_game_coins, 4950);
    EXPECT_EQ(robot.player->bet, 50);
    EXPECT_FALSE(game->bottomPart->btnCheckAuto->touchable());
    // At the next hand start the robot goes and a watcher sees the arrow there.
    reply("M012", {"5", "0", "0", "0", "0"});
    EXPECT_TRUE(seat(5).sitArrowShown());
}

// Seats left while the deal is in the air: an emptied seat gets no card backs, and the robot
// that plays on for the local player keeps its cards face down.
TEST_F(Seating, CardsLandingOnALeftSeatStayHidden) {
    joinThree();
    dealThree();
    ticks(20);  // the first card is on its way, none has landed
    reply("M011", {"8", "false"});
    reply("M011", {"5", "true"});
    ticks(300);
    EXPECT_FALSE(seat(8).cards[0]->visible());
    EXPECT_FALSE(seat(8).cards[1]->visible());
    auto& robot = seat(5);
    ASSERT_TRUE(robot.player->robot);
    EXPECT_TRUE(robot.cards[0]->visible());
    EXPECT_FALSE(robot.cards[0]->isFront);
    EXPECT_FALSE(robot.cards[1]->isFront);
    EXPECT_TRUE(seat(2).cards[1]->visible()) << "Ann, still seated, gets her cards";
}

TEST_F(Seating, AnotherPlayerLeavingWhileWatchingShowsTheArrow) {
    reply(
        "M009",
        concat({{"skip", "0", "1", "2", "true", "3000", "false"}, profile("7", "Ann"), {"55", "1", "3", "9", "100"}}));
    Settings::idChat["7"] = true;
    reply("M011", {"2", "false"});
    EXPECT_TRUE(seat(2).sitArrowShown());
    EXPECT_FALSE(seat(2).player->sit);
    reply("M008", concat({{"2", "true", "3000"}, profile("7", "Ann")}));
    EXPECT_FALSE(Settings::idChat["7"]) << "a player who comes back is unmuted";
}

TEST_F(Seating, JoiningARunningHandShowsThePotAndTheBoard) {
    reply("M009", concat({{"skip", "5", "false", "5000", "1", "2", "true", "3000", "false"},
                          profile("7", "Ann"),
                          {"55", "2", "3", "9", "100"},
                          {"3", "2", "2", "skip", "3", "10H", "_AS", "02D", "600", "1", "150"},
                          {"2", "100", "2", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
                          {"false"}}));
    EXPECT_EQ(game->currentPot, 750);
    EXPECT_EQ(game->betHolder->label->text(), "$750");
    EXPECT_FLOAT_EQ(game->betHolder->alpha(), 1.f);
    EXPECT_TRUE(game->bottomPart->notification->visible());
    EXPECT_EQ(game->cardsNum, 3);
    EXPECT_TRUE(game->dealer->visible());
    advance(500);
    ticks(40);
    EXPECT_TRUE(game->cards[2]->isFront) << "the dealt board flips 0.25 s apart";
    EXPECT_FALSE(seat(2).cards[0]->isFront);
    EXPECT_TRUE(seat(2).cards[0]->visible());
}

TEST_F(Seating, TheHandInProgressNoticeIsForTheSeatedLateJoinerOnly) {
    const Values room{"55", "2", "3", "9", "100"},
        hand{"3", "2", "2", "skip", "3", "10H", "_AS", "02D", "600", "1", "150"},
        pots{"2", "100", "2", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
    struct Case {
        const char* what;
        Values head;
        bool told;
    };
    const Case cases[] = {
        {"watching", {"skip", "0", "1", "2", "true", "3000", "false"}, false},
        {"seated, waiting for the next hand", {"skip", "5", "false", "5000", "1", "2", "true", "3000", "false"}, true},
        {"seated and in the hand", {"skip", "5", "true", "5000", "1", "2", "true", "3000", "false"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reply("M009", concat({c.head, profile("7", "Ann"), room, hand, pots, {"false"}}));
        ASSERT_TRUE(game);
        EXPECT_EQ(game->bottomPart->notification->visible(), c.told);
        if (c.told) {
            EXPECT_NE(game->bottomPart->notification->line->text().find("in progress"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace tabletest
