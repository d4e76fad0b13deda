// The table controls a game server may offer: the time bank on the seat and above the bar, and
// nothing of them from a server that never sends them.
#include "TableFixture.h"

namespace tabletest {
namespace {

class TableControls : public TableTest {
protected:
    // Mia's turn after Ann's call.
    void myTurn() {
        joinThree();
        dealThree();
        ticks(300);
        reply("MG02", {"77", "2", "15", "1", "3", "5", "100", "200", "3000"});
        reply("MG04", {"78", "5", "15", "skip", "2900", "2", "100", "100", "", "1", "3", "5", "50", "200", "4950"});
        advance(1000);
    }
    ControlsBar& row() { return *game->controlsBar; }
    std::string rowText() { return row().txBank->text(); }
};

TEST_F(TableControls, AServerWithoutThemShowsNone) {
    myTurn();
    advance(20000);
    game->render();
    EXPECT_FALSE(row().visible());
    EXPECT_EQ(seat(5).statusText(), "Mia");
}

TEST_F(TableControls, TheOwnReserveShowsAboveTheBarWhileSeated) {
    joinThree();
    reply("MK01", {"5", "15", "false"});
    game->render();
    EXPECT_TRUE(row().visible());
    EXPECT_EQ(rowText(), "TIME BANK 15s");
    // Another seat's balance is not the own one; a seat out of range is dropped.
    reply("MK01", {"2", "9", "false"});
    reply("MK01", {"11", "3", "false"});
    EXPECT_EQ(rowText(), "TIME BANK 15s");
    // Standing up hides it.
    reply("M011", {"5", "false"});
    game->render();
    EXPECT_FALSE(row().visible());
}

TEST_F(TableControls, ARunningReserveCountsDownOnTheSeatAndTheBar) {
    myTurn();
    reply("MK01", {"5", "15", "false"});
    advance(15800);
    reply("MK01", {"5", "15", "true"});
    game->render();
    EXPECT_EQ(seat(5).statusText(), "15s");
    EXPECT_TRUE(seat(5).statusHighlighted());
    EXPECT_EQ(rowText(), "TIME BANK 15s");
    EXPECT_TRUE(row().bankRunning);
    EXPECT_TRUE(game->animatedBorder->visible());
    EXPECT_EQ(game->animatedBorder->maxTimer, 15 * 60) << "the seat's frame starts again for the reserve";
    advance(3000);
    EXPECT_EQ(seat(5).statusText(), "12s");
    EXPECT_EQ(rowText(), "TIME BANK 12s");
    // Mia acts: the count stops and the server tells what is left.
    reply("MG04", {"79", "8", "15", "skip", "4900", "2", "50", "100", "", "1", "3", "5", "100", "200", "3900"});
    reply("MK01", {"5", "11", "false"});
    advance(1000);
    EXPECT_EQ(rowText(), "TIME BANK 11s");
    EXPECT_FALSE(row().bankRunning);
    advance(3000);
    EXPECT_EQ(seat(5).statusText(), "CALL") << "the count stopped with the action";
}

TEST_F(TableControls, AnotherSeatsReserveShowsOnThatSeatOnly) {
    joinThree();
    reply("MK01", {"5", "15", "false"});
    dealThree();
    ticks(300);
    reply("MG02", {"77", "2", "15", "1", "3", "5", "100", "200", "3000"});
    advance(15800);
    reply("MK01", {"2", "20", "true"});
    EXPECT_EQ(seat(2).statusText(), "20s");
    EXPECT_EQ(rowText(), "TIME BANK 15s");
    EXPECT_FALSE(row().bankRunning);
}

}  // namespace
}  // namespace tabletest
