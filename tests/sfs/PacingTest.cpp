// Pacing of the hand replies on the manual clock: what is dispatched when, and with which record.
#include "SfsTestSupport.h"

namespace sfstest {
namespace {

// A turn without a new card: token, seat to act, the acting seat's figures, the buttons.
Values turn(const std::string& token, const std::string& seat, const std::string& action = "2") {
    // The acting seat's figures are coins 700, the action, payment 200 and current bet 400. The
    // empty ninth value stands where a card would be and selects the plain turn path; no pot
    // figures follow it, just three buttons, the call amount and the bet limits.
    return {token, seat, "15", "skip", "700", action, "200", "400", "", "1", "3", "5", "50", "100", "2000"};
}

// A turn that opens a new betting round with one card.
Values turnWithCard(const std::string& token, const std::string& seat) {
    // With a card in the ninth place, the pot, the number of side pots and their amounts come
    // before the buttons: 800, one side pot, 120.
    return {token, seat, "15",  "skip", "700", "2", "200", "400", "05C",
            "800", "1",  "120", "0",    "3",   "4", "0",   "100", "2000"};
}

Values flop(const std::string& token, const std::string& seat) {
    // Unlike the turn replies there is no skipped value after the seconds, so the coins come one
    // place earlier.
    return {token, seat, "15",  "900", "2", "100", "200", "10H", "_AS", "02D",
            "600", "1",  "150", "0",   "3", "4",   "0",   "100", "2500"};
}

struct Expect {
    int64_t at;
    const char* type;
};

class Pacing : public SfsTest {
protected:
    void expectTimeline(const std::vector<Expect>& expected) {
        ASSERT_EQ(seen.size(), expected.size()) << ::testing::PrintToString(types());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(seen[i].event.type(), expected[i].type) << "event " << i;
            EXPECT_EQ(seen[i].at, expected[i].at) << "event " << i << " " << expected[i].type;
        }
    }
    void sitAt(const std::string& seat) {
        // Taking the seat raises an event of its own, which is cleared so that a timeline begins
        // with the reply under test.
        reply("M016", {seat, "true", "3000"});
        seen.clear();
    }
};

TEST_F(Pacing, TwoTurnsCloseTogetherGiveOneNextTurnWithTheNewestToken) {
    sitAt("2");
    // The first turn starts a 1000 ms wait. The second arrives at 400 and replaces the record to
    // be sent but not the wait, so the event comes at 1000 with token 12. The extra 5000 ms show
    // that no second one follows at 1400.
    reply("MG04", turn("11", "5"));
    advance(400);
    reply("MG04", turn("12", "6"));
    advance(600);
    advance(5000);
    expectTimeline({{0, CEvent::SFS_INGAME_ACTION},
                    {400, CEvent::SFS_INGAME_ACTION},
                    {1000, CEvent::SFS_INGAME_NEXT_TURN},
                    {1000, CEvent::SFS_INGAME_GUI}});
    EXPECT_EQ(seen[2].rec<SfsIngameNextTurn>().token, 12);
    EXPECT_EQ(seen[2].rec<SfsIngameNextTurn>().turn, 6);
    EXPECT_EQ(seen[1].rec<SfsIngameAction>().player_index, 5) << "the second reply reports the first's seat to act";
}

TEST_F(Pacing, TurnWithACardEndsTheRoundFirst) {
    sitAt("2");
    // Our seat 2 acted last, so the action in the reply counts as our own and is kept in
    // aux_my_last_action.
    client.aux_last_turn = 2;
    reply("MG04", turnWithCard("21", "6"));
    EXPECT_EQ(client.aux_cards_visible, 1);
    EXPECT_EQ(client.aux_my_last_action, 2);
    advance(1000);
    advance(2000);
    expectTimeline({{0, CEvent::SFS_INGAME_ACTION},
                    {1000, CEvent::SFS_INGAME_END_ROUND},
                    {3000, CEvent::SFS_INGAME_NEXT_TURN},
                    {3000, CEvent::SFS_INGAME_GUI}});
    const auto& round = seen[1].rec<SfsIngameEndRound>();
    EXPECT_EQ(round.board, (std::vector<std::string>{"05C"}));
    EXPECT_EQ(round.pot, 800);
    EXPECT_EQ(round.side_pots, (std::vector<double>{120}));
    // The round record holds the seat to act in dealer_index, 6 here.
    EXPECT_EQ(round.dealer_index, 6);
    const auto& action = seen[0].rec<SfsIngameAction>();
    EXPECT_EQ(action.player_index, 2);
    EXPECT_EQ(action.game_coins, 700);
    EXPECT_EQ(action.last_payment, 200);
    EXPECT_EQ(action.current_bet, 400);
    EXPECT_FALSE(seen[3].rec<SfsIngameDisplayGUI>().my_turn);
}

TEST_F(Pacing, TurnAfterAFlopInterleaves) {
    sitAt("3");
    client.aux_last_turn = 4;
    // The two replies wait separately: the flop ends its round at 1000 and sends its turn at 3000,
    // while the plain turn received at 500 is due at 1500. So token 32 goes out before the older
    // token 31, and the buttons shown last are the flop's.
    reply("MG03", flop("31", "5"));
    EXPECT_EQ(client.aux_cards_visible, 3);
    EXPECT_EQ(client.aux_last_turn, 5);
    advance(500);
    reply("MG04", turn("32", "6"));
    // Steps of 500 stop on each due time, so the recorded times equal the due times.
    for (int i = 0; i < 10; ++i) advance(500);
    expectTimeline({{0, CEvent::SFS_INGAME_ACTION},
                    {500, CEvent::SFS_INGAME_ACTION},
                    {1000, CEvent::SFS_INGAME_END_ROUND},
                    {1500, CEvent::SFS_INGAME_NEXT_TURN},
                    {1500, CEvent::SFS_INGAME_GUI},
                    {3000, CEvent::SFS_INGAME_NEXT_TURN},
                    {3000, CEvent::SFS_INGAME_GUI}});
    EXPECT_EQ(seen[0].rec<SfsIngameAction>().player_index, 4);
    EXPECT_EQ(seen[1].rec<SfsIngameAction>().player_index, 5);
    const auto& round = seen[2].rec<SfsIngameEndRound>();
    EXPECT_EQ(round.board, (std::vector<std::string>{"10H", "_AS", "02D"}));
    EXPECT_EQ(round.pot, 600);
    EXPECT_EQ(round.side_pots, (std::vector<double>{150}));
    EXPECT_EQ(round.dealer_index, 5);
    EXPECT_EQ(seen[3].rec<SfsIngameNextTurn>().token, 32);
    EXPECT_EQ(seen[5].rec<SfsIngameNextTurn>().token, 31);
    EXPECT_EQ(seen[6].rec<SfsIngameDisplayGUI>().bet_max, 2500);
}

TEST_F(Pacing, HandEndInThreeSteps) {
    Values end{"5", "0", "2", "0", "100", "10H", "_AS", "02D", "05C", "_KD", "1000", "0", "0", "1", "7", "2"};
    for (int i = 0; i < 10; ++i) end.push_back("-1");
    for (int i = 0; i < 10; ++i) end.push_back("-1");
    reply("MG10", end);
    // One millisecond short of each delay nothing new may appear, which fixes the delays at
    // exactly 1000 and 2000.
    advance(999);
    EXPECT_EQ(seen.size(), 1u);
    advance(1);
    advance(1999);
    EXPECT_EQ(seen.size(), 2u);
    advance(1);
    expectTimeline(
        {{0, CEvent::SFS_INGAME_ACTION}, {1000, CEvent::SFS_INGAME_END_ROUND}, {3000, CEvent::SFS_INGAME_END}});
}

TEST_F(Pacing, ALateDrainFiresOnTheDueTimes) {
    // A stalled loop that catches up at once still dispatches in order and times later steps
    // from when the earlier ones were due.
    Values end{"5", "0", "2", "0", "100", "", "", "", "", "", "1000", "0", "0", "1", "7", "2"};
    reply("MG10", end);
    // The clock moves without running the timers, so one update finds both steps overdue. The
    // second is due at 1000 + 2000 = 3000; counted from the late drain it would be due at 7000 and
    // be missing here.
    clock.advance(5000);
    timers.update();
    EXPECT_EQ(types(), (std::vector<std::string>{CEvent::SFS_INGAME_ACTION, CEvent::SFS_INGAME_END_ROUND,
                                                 CEvent::SFS_INGAME_END}));
}

struct WithholdCase {
    const char* name;
    const char* ownAction;
    bool guiShown;
};

TEST_F(Pacing, ButtonsWithheldAfterOwnFoldOrAllIn) {
    // Action 1 is a fold and 6 an all-in: after either the player has nothing left to decide in
    // this hand, so turns are still announced but without buttons.
    const WithholdCase cases[] = {
        {"fold", "1", false}, {"all-in", "6", false}, {"call", "2", true}, {"raise", "5", true}};
    for (const auto& c : cases) {
        seen.clear();
        sitAt("2");
        // The action is taken as ours because the last seat to act equals our seat. The three
        // replies then cover the plain path twice and the path through an ended round once.
        client.aux_last_turn = 2;
        reply("MG04", turn("40", "3", c.ownAction));
        advance(1000);
        reply("MG04", turn("41", "4"));  // seat 3 acted: our last action stays
        advance(1000);
        reply("MG04", turnWithCard("42", "5"));
        advance(3000);
        size_t gui = 0, next = 0;
        for (const auto& s : seen) {
            gui += s.event.type() == CEvent::SFS_INGAME_GUI;
            next += s.event.type() == CEvent::SFS_INGAME_NEXT_TURN;
        }
        EXPECT_EQ(next, 3u) << c.name;
        EXPECT_EQ(gui, c.guiShown ? 3u : 0u) << c.name;
        EXPECT_EQ(client.aux_my_last_action, std::stoi(c.ownAction)) << c.name;
        reply("M012", {"5", "0", "0", "0", "0"});
    }
    // The next hand start lifts the hold.
    seen.clear();
    client.aux_my_last_action = 1;
    reply("M012", {"5", "0", "0", "0", "0"});
    // Seat 3 counts as the last to act, so the action in the reply is not ours and cannot affect
    // the hold that the hand start lifted.
    client.aux_last_turn = 3;
    reply("MG04", turn("50", "2"));
    advance(1000);
    EXPECT_EQ(types().back(), CEvent::SFS_INGAME_GUI);
    EXPECT_TRUE(seen.back().rec<SfsIngameDisplayGUI>().my_turn);
}

TEST_F(Pacing, SpectatorGetsButtonsOnlyOnTheTurnWithoutACard) {
    // Watching: the end-round path tests the seat, the plain turn path does not.
    reply("MG04", turnWithCard("60", "5"));
    // Each sequence runs to its end before the next reply, so the three do not overlap.
    advance(3000);
    reply("MG04", turn("61", "6"));
    advance(1000);
    reply("MG03", flop("62", "7"));
    advance(3000);
    EXPECT_EQ(types(), (std::vector<std::string>{
                           CEvent::SFS_INGAME_ACTION, CEvent::SFS_INGAME_END_ROUND, CEvent::SFS_INGAME_NEXT_TURN,
                           CEvent::SFS_INGAME_ACTION, CEvent::SFS_INGAME_NEXT_TURN, CEvent::SFS_INGAME_GUI,
                           CEvent::SFS_INGAME_ACTION, CEvent::SFS_INGAME_END_ROUND, CEvent::SFS_INGAME_NEXT_TURN}));
}

TEST_F(Pacing, PendingEventsStillFireAfterTheConnectionIsReleased) {
    reply("MG10", {"5", "0", "2", "0", "100", "", "", "", "", "", "1000", "0", "0", "1", "7", "2"});
    // The release drops the connection but not the steps already scheduled, so the end of the
    // round and of the hand still fire. Replies still queued in the connection are lost instead,
    // as the client tests show.
    client.destroyClient();
    advance(3000);
    EXPECT_EQ(types().back(), CEvent::SFS_INGAME_END);
}

TEST_F(Pacing, TheBoardAndTheEndAreAlsoToldAsTheirRepliesArrive) {
    // What keeps the hand hears the cards and the end at once, whatever the pacing later drops.
    std::vector<std::pair<int64_t, std::string>> arrived;
    std::vector<std::vector<std::string>> boards;
    zem::SubscriptionBag own;
    // The fixture's record does not hold this type or the next, as the timelines above show by
    // leaving them out, so the test listens by itself.
    own += stage.addEventListener(CEvent::SFS_INGAME_ROUND_ARRIVED, [&](zem::Event& e) {
        arrived.push_back({clock.nowMs(), e.type()});
        boards.push_back(e.data<SfsIngameEndRound>()->board);
    });
    own += stage.addEventListener(CEvent::SFS_INGAME_END_ARRIVED, [&](zem::Event& e) {
        arrived.push_back({clock.nowMs(), e.type()});
    });
    sitAt("3");
    client.aux_last_turn = 4;
    reply("MG03", flop("31", "5"));
    advance(400);
    reply("MG04", turnWithCard("32", "6"));
    advance(400);
    reply("MG04", turn("33", "7"));
    Values end{"5", "0", "2", "0", "100", "10H", "_AS", "02D", "05C", "_KD", "1000", "0", "0", "1", "7", "2"};
    for (int i = 0; i < 20; ++i) end.push_back("-1");
    // The clock stands at 800, before the first 1000 ms wait has ended, so no paced round or end
    // has been sent yet. Four cards already count as shown, three from the flop and one from the
    // turn with a card; the plain turn brought none and announced nothing. The end therefore tells
    // the fifth card first and then itself, both at 800.
    reply("MG10", end);
    ASSERT_EQ(arrived.size(), 4u);
    EXPECT_EQ(arrived[0], (std::pair<int64_t, std::string>{0, CEvent::SFS_INGAME_ROUND_ARRIVED}));
    EXPECT_EQ(arrived[1], (std::pair<int64_t, std::string>{400, CEvent::SFS_INGAME_ROUND_ARRIVED}));
    EXPECT_EQ(arrived[2], (std::pair<int64_t, std::string>{800, CEvent::SFS_INGAME_ROUND_ARRIVED}));
    EXPECT_EQ(arrived[3], (std::pair<int64_t, std::string>{800, CEvent::SFS_INGAME_END_ARRIVED}));
    EXPECT_EQ(boards[0], (std::vector<std::string>{"10H", "_AS", "02D"}));
    EXPECT_EQ(boards[1], (std::vector<std::string>{"05C"}));
    EXPECT_EQ(boards[2], (std::vector<std::string>{"_KD"})) << "only the card the table was not given";
}

}  // namespace
}  // namespace sfstest
