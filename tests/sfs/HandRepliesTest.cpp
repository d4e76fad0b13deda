// Table and hand replies: values into records, the hand state they keep, and their events.
#include <cmath>

#include "SfsTestSupport.h"

namespace sfstest {
namespace {

using HandReplies = SfsTest;

Values joinSeatedMidHand() {
    // The client's own seat, active flag and coins come first, then two players. Seat 4 has false
    // in its fourth field and so brings a profile; seat 7 has true and brings none. Next are the
    // room's id, state, counter, token and stake, then the hand block: state 3, seat 7 to act,
    // dealer 4, three board cards, pot 600 and one side pot of 150. The bets take ten entries,
    // three values for a bettor and a single 0 otherwise. A true flag announces the two hole
    // cards.
    return concat({{"skip", "4", "true", "2500", "2", "4", "true", "2500", "false"},
                   profileValues("42", "Ann"),
                   {"7", "true", "800", "true"},
                   {"55", "2", "3", "9", "100"},
                   {"3", "7", "4", "skip", "3", "10H", "_AS", "02D", "600", "1", "150"},
                   {"4", "100", "2", "0", "7", "50", "4", "0", "0", "0", "0", "0", "0", "0"},
                   {"true", "_KH", "_KD"}});
}

TEST_F(HandReplies, JoinWhileWatchingReadsNoSeatValuesAndNoHandBlock) {
    // Nonzero starting values make the resets visible: after joining as a spectator, both the kept
    // seat and the count of shown cards must be 0.
    client.global_tax_multiplier = 4;
    client.aux_seat_id = 3;
    client.aux_cards_visible = 2;
    // Seat 0 means the client watches, so the active flag and coins are left out and the next 0 is
    // the player count. The room state is 1, so the trailing 3, 5, 6 is not taken for a hand
    // block.
    reply("M009", {"skip", "0", "0", "55", "1", "3", "9", "100", "3", "5", "6"});
    const auto& r = only(CEvent::SFS_LOBBY_JOIN_GAME).rec<SfsLobbyJoinGame>();
    EXPECT_EQ(r.my_index, 0);
    EXPECT_FALSE(r.active);
    // Coins that were not sent are NaN rather than 0, and NaN does not equal itself, hence isnan.
    EXPECT_TRUE(std::isnan(r.game_coins));
    EXPECT_TRUE(r.players.empty());
    EXPECT_EQ(r.room.room_id, 55);
    EXPECT_EQ(r.room.room_state, 1);
    EXPECT_EQ(r.room.counter, 3);
    EXPECT_EQ(r.room.token, 9);
    EXPECT_EQ(r.room.stake, 100);
    // The tax is computed, not sent: stake 100 times global_tax_multiplier 4. With a multiplier of
    // 2 the same stake gives 200 in the next test.
    EXPECT_EQ(r.room.tax, 400);
    EXPECT_EQ(r.room.game_state, 0) << "no hand block without a running hand";
    EXPECT_TRUE(r.reconnect_cards.empty());
    EXPECT_EQ(client.aux_seat_id, 0);
    EXPECT_EQ(client.aux_cards_visible, 0);
}

TEST_F(HandReplies, JoinSeatedMidHandReadsPlayersBoardBetsAndCards) {
    client.global_tax_multiplier = 2;
    reply("M009", joinSeatedMidHand());
    const auto& r = only(CEvent::SFS_LOBBY_JOIN_GAME).rec<SfsLobbyJoinGame>();
    EXPECT_EQ(r.my_index, 4);
    EXPECT_TRUE(r.active);
    EXPECT_EQ(r.game_coins, 2500);
    ASSERT_EQ(r.players.size(), 2u);
    EXPECT_EQ(r.players[0].index, 4);
    EXPECT_EQ(r.players[0].profile.username, "Ann");
    // Bets are matched to players by the seat number inside the entry, not by position: 7, 50, 4
    // is the third entry but fills the second player, who sits at 7.
    EXPECT_EQ(r.players[0].bet, 100);
    EXPECT_EQ(r.players[0].last_action, 2);
    EXPECT_EQ(r.players[1].index, 7);
    EXPECT_EQ(r.players[1].profile.uid, "0");
    EXPECT_EQ(r.players[1].game_coins, 800);
    EXPECT_EQ(r.players[1].bet, 50);
    EXPECT_EQ(r.players[1].last_action, 4);
    EXPECT_EQ(r.room.tax, 200);
    EXPECT_EQ(r.room.game_state, 3);
    EXPECT_EQ(r.room.turn, 7);
    EXPECT_EQ(r.room.dealer_index, 4);
    EXPECT_EQ(r.room.cards, (std::vector<std::string>{"10H", "_AS", "02D"}));
    EXPECT_EQ(r.room.pot, 600);
    EXPECT_EQ(r.room.side_pots, (std::vector<double>{150}));
    EXPECT_EQ(r.reconnect_cards, (std::vector<std::string>{"_KH", "_KD"}));
    // Later replies depend on this state: whose buttons to show, whose action a turn reports and
    // which board cards are still unseen at the end of the hand.
    EXPECT_EQ(client.aux_seat_id, 4);
    EXPECT_EQ(client.aux_last_turn, 7);
    EXPECT_EQ(client.aux_cards_visible, 3);
}

struct JoinStateCase {
    const char* gameState;
    Values handBlock;  // after the game state: seat to act, dealer, skip, then what that state carries
    size_t boardCards;
    bool betsRead;
    bool rejoined;
};

TEST_F(HandReplies, JoinReadsWhatEachGameStateCarries) {
    const Values tenSeats{"4", "100", "2", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
    // State 1 has neither board nor bets, 2 has the bets, 3 has a board, pots and bets, and 4
    // again has neither. The flag for the hole cards comes after whatever the state carries; when
    // it is false no cards follow, so the junk in the last row stays unread.
    const JoinStateCase cases[] = {
        {"1", {"7", "4", "skip", "true", "_KH", "_KD"}, 0, false, true},
        {"2", concat({{"7", "4", "skip"}, tenSeats, {"false"}}), 0, true, false},
        {"3", concat({{"7", "4", "skip", "1", "10H", "600", "0"}, tenSeats, {"true", "_KH", "_KD"}}), 1, true, true},
        {"4", {"7", "4", "skip", "false", "junk"}, 0, false, false},
    };
    for (const auto& c : cases) {
        seen.clear();
        reply("M009", concat({{"skip", "4", "true", "2500", "1", "4", "true", "2500", "true", "55", "2", "3", "9",
                               "100", c.gameState},
                              c.handBlock}));
        const auto& r = only(CEvent::SFS_LOBBY_JOIN_GAME).rec<SfsLobbyJoinGame>();
        EXPECT_EQ(r.room.turn, 7) << c.gameState;
        EXPECT_EQ(r.room.dealer_index, 4) << c.gameState;
        EXPECT_EQ(r.room.cards.size(), c.boardCards) << c.gameState;
        // Each join sets the shown-card count again, so state 4 brings it back to 0 after the one
        // card of state 3.
        EXPECT_EQ(client.aux_cards_visible, static_cast<int32_t>(c.boardCards)) << c.gameState;
        ASSERT_EQ(r.players.size(), 1u) << c.gameState;
        EXPECT_EQ(r.players[0].bet == 100, c.betsRead) << c.gameState;
        EXPECT_EQ(r.reconnect_cards.size(), c.rejoined ? 2u : 0u) << c.gameState;
    }
}

TEST_F(HandReplies, SeatingChatAndLeaving) {
    reply("M008", concat({{"3", "true", "1200"}, profileValues("9", "Bob")}));
    reply("M016", {"5", "true", "3000"});
    EXPECT_EQ(client.aux_seat_id, 5);
    reply("M010", {"42", "skip", "Ann", "hi &lt;b&gt;"});
    reply("M011", {"3", "false"});
    EXPECT_EQ(client.aux_seat_id, 5) << "another seat leaving keeps ours";
    reply("M011", {"5", "true"});
    EXPECT_EQ(client.aux_seat_id, 0);
    ASSERT_EQ(seen.size(), 5u);
    const auto& np = seen[0].rec<SfsIngameNewPlayer>();
    EXPECT_EQ(np.player_index, 3);
    EXPECT_EQ(np.player.index, 3);
    EXPECT_TRUE(np.player.active);
    EXPECT_EQ(np.player.game_coins, 1200);
    EXPECT_EQ(np.player.profile.username, "Bob");
    EXPECT_EQ(seen[1].rec<SfsIngameSwitchSpect>().player_index, 5);
    EXPECT_EQ(seen[1].rec<SfsIngameSwitchSpect>().game_coins, 3000);
    const auto& chat = seen[2].rec<SfsIngameChat>();
    EXPECT_EQ(chat.uid, 42);
    EXPECT_EQ(chat.username, "Ann");
    // The text reaches the record still escaped; nothing on this path turns &lt; back into a
    // bracket.
    EXPECT_EQ(chat.mess, "hi &lt;b&gt;");
    EXPECT_FALSE(seen[3].rec<SfsIngameExitUser>().robot);
    EXPECT_TRUE(seen[4].rec<SfsIngameExitUser>().robot);
}

TEST_F(HandReplies, HandStartResetsStateAndReportsExperienceFirst) {
    client.aux_my_last_action = 1;
    client.aux_cards_visible = 5;
    // Seconds 5, then two pairs of seat and coins (1 with 900, 2 with 1500), then experience 30,
    // level 3 and bonus 200. The record splits the pairs into two parallel lists, so entries at
    // the same position belong together.
    reply("M012", {"5", "2", "1", "900", "2", "1500", "30", "3", "200"});
    ASSERT_EQ(types(), (std::vector<std::string>{CEvent::SFS_INGAME_EXPERIENCE, CEvent::SFS_INGAME_START}));
    const auto& x = seen[0].rec<SfsIngameExperience>();
    EXPECT_EQ(x.exp_value, 30);
    EXPECT_EQ(x.exp_level, 3);
    EXPECT_EQ(x.exp_bonus, 200);
    const auto& s = seen[1].rec<SfsIngameStart>();
    EXPECT_EQ(s.seconds, 5);
    EXPECT_EQ(s.game_coins_update_index, (std::vector<double>{1, 2}));
    EXPECT_EQ(s.game_coins_update_value, (std::vector<double>{900, 1500}));
    EXPECT_EQ(client.aux_my_last_action, 0);
    EXPECT_EQ(client.aux_cards_visible, 0);

    seen.clear();
    // With zero experience there is nothing to report, so the start comes alone.
    reply("M012", {"5", "0", "0", "0", "0"});
    EXPECT_EQ(types(), (std::vector<std::string>{CEvent::SFS_INGAME_START}));
}

TEST_F(HandReplies, HandCancel) {
    reply("M013", {"0", "0", "0"});
    reply("M013", {"10", "0", "0"});
    EXPECT_EQ(types(), (std::vector<std::string>{CEvent::SFS_INGAME_CANCEL, CEvent::SFS_INGAME_EXPERIENCE,
                                                 CEvent::SFS_INGAME_CANCEL}));
    EXPECT_NE(seen[0].event.data<SfsIngameCancel>(), nullptr);
}

TEST_F(HandReplies, StartProfilesEndAtTheTerminator) {
    // Entries of five values follow each other without a count, and the value in the place of the
    // next seat ends the list. A 0 ends it for a player. A -1 ends it for a spectator, and three
    // more values follow: 35, 120 and 500. The third reply has no terminator; its seat 8 is
    // complete and the values simply run out.
    reply("M014", {"2", "100", "50", "10", "3", "0"});
    reply("M014", {"2", "100", "50", "10", "3", "-1", "35", "120", "500"});
    reply("M014", {"2", "100", "50", "10", "3", "8", "1", "2", "3", "4"});
    ASSERT_EQ(seen.size(), 3u);
    const auto& a = seen[0].rec<SfsIngameStartProfile>();
    ASSERT_EQ(a.profile_updates.size(), 1u);
    EXPECT_EQ(a.profile_updates[0].index, 2);
    EXPECT_EQ(a.profile_updates[0].total_funds, 100);
    EXPECT_EQ(a.profile_updates[0].coins, 50);
    EXPECT_EQ(a.profile_updates[0].games, 10);
    EXPECT_EQ(a.profile_updates[0].exp_level, 3);
    EXPECT_FALSE(a.spectator);
    EXPECT_EQ(a.zem, 0);
    EXPECT_EQ(a.exp_current, 0);
    EXPECT_EQ(a.exp_needed, 0);
    const auto& b = seen[1].rec<SfsIngameStartProfile>();
    EXPECT_TRUE(b.spectator);
    EXPECT_EQ(b.zem, 35);
    EXPECT_EQ(b.exp_current, 120);
    EXPECT_EQ(b.exp_needed, 500);
    const auto& c = seen[2].rec<SfsIngameStartProfile>();
    ASSERT_EQ(c.profile_updates.size(), 2u) << "the end of the values also ends the list";
    EXPECT_FALSE(c.spectator);
}

TEST_F(HandReplies, EndProfilesCarryNineValuesPerSeat) {
    // A seat number and nine values make an entry, of which the eighth is skipped. The 0 then ends
    // the list and the experience figures follow. Here a 0 goes with a spectator, whereas in M014
    // it leaves that flag false, so the two endings cannot be read by the same rule.
    reply("M015", {"2", "100", "50", "900", "4", "1", "3", "9", "skip", "_AH_KH_QH_JH10H", "0", "120", "500"});
    const auto& r = only(CEvent::SFS_INGAME_END_PROFILES).rec<SfsIngameEndProfile>();
    ASSERT_EQ(r.profile_updates.size(), 1u);
    const auto& u = r.profile_updates[0];
    EXPECT_EQ(u.record_coins, 900);
    EXPECT_EQ(u.wins, 4);
    EXPECT_EQ(u.wins_in_a_row, 1);
    EXPECT_EQ(u.record_wins_in_a_row, 3);
    EXPECT_EQ(u.exp_level, 9);
    // The hand is one string cut into pieces of three characters, so 15 characters give five
    // cards; the underscore pads a one-character rank.
    EXPECT_EQ(u.best_hand, (std::vector<std::string>{"_AH", "_KH", "_QH", "_JH", "10H"}));
    EXPECT_TRUE(r.spectator);
    EXPECT_EQ(r.exp_current, 120);
    EXPECT_EQ(r.exp_needed, 500);
}

TEST_F(HandReplies, DealSkipsEmptySeats) {
    // After the seat to act come ten seats in order. A taken seat has two values, coins and first
    // payment, and an empty one a single -1, so the reader must count seats and not values. Seats
    // 3 and 7 are empty here; the last two values are the hole cards.
    reply("MG01", {"4", "1000", "10",   "2000", "20",   "-1", "3000",  "0", "4000", "0",  "5000",
                   "0", "-1",   "8000", "0",    "9000", "0",  "10000", "0", "_AH",  "_KH"});
    const auto& r = only(CEvent::SFS_INGAME_PLAYER_START).rec<SfsIngamePlayerStart>();
    EXPECT_EQ(r.turn, 4);
    EXPECT_EQ(client.aux_last_turn, 4);
    std::vector<int32_t> seats;
    for (const auto& p : r.player_updates) seats.push_back(p.index);
    EXPECT_EQ(seats, (std::vector<int32_t>{1, 2, 4, 5, 6, 8, 9, 10}));
    // Positions in the list are not seat numbers: entry 1 is seat 2, and entry 7 is seat 10
    // because two seats were left out.
    EXPECT_EQ(r.player_updates[1].game_coins, 2000);
    EXPECT_EQ(r.player_updates[1].initial_payment, 20);
    EXPECT_EQ(r.player_updates[7].game_coins, 10000);
    EXPECT_EQ(r.cards, (std::vector<std::string>{"_AH", "_KH"}));
}

TEST_F(HandReplies, DealWithoutHoleCards) {
    Values v{"1"};
    for (int i = 0; i < 10; ++i) v.push_back("-1");
    reply("MG01", v);
    const auto& r = only(CEvent::SFS_INGAME_PLAYER_START).rec<SfsIngamePlayerStart>();
    EXPECT_TRUE(r.player_updates.empty());
    EXPECT_TRUE(r.cards.empty());
}

TEST_F(HandReplies, FirstTurnShowsButtonsOnlyWhenSeated) {
    const Values preflop{"77", "4", "15", "1", "3", "5", "50", "100", "2500"};
    reply("MG02", preflop);
    EXPECT_EQ(types(), (std::vector<std::string>{CEvent::SFS_INGAME_NEXT_TURN}));
    // The seat to act is kept even without a seat of our own, since a later reply reports the next
    // action under it.
    EXPECT_EQ(client.aux_last_turn, 4);

    seen.clear();
    reply("M016", {"4", "true", "3000"});
    reply("MG02", preflop);
    ASSERT_EQ(types(), (std::vector<std::string>{CEvent::SFS_INGAME_SWITCH_SPECT, CEvent::SFS_INGAME_NEXT_TURN,
                                                 CEvent::SFS_INGAME_GUI}));
    const auto& next = seen[1].rec<SfsIngameNextTurn>();
    EXPECT_EQ(next.token, 77);
    EXPECT_EQ(next.turn, 4);
    EXPECT_EQ(next.seconds, 15);
    const auto& gui = seen[2].rec<SfsIngameDisplayGUI>();
    EXPECT_TRUE(gui.my_turn);
    EXPECT_EQ(gui.gui_but_1, 1);
    EXPECT_EQ(gui.gui_but_2, 3);
    EXPECT_EQ(gui.gui_but_3, 5);
    EXPECT_EQ(gui.call_amount, 50);
    EXPECT_EQ(gui.bet_min, 100);
    EXPECT_EQ(gui.bet_max, 2500);
    EXPECT_EQ(timers.pending(), 0u) << "the first turn starts no timer";
}

TEST_F(HandReplies, ChanceNotice) {
    reply("MG05", {"35", "-1"});
    const auto& r = only(CEvent::SFS_INGAME_VIP_CHANCE).rec<SfsIngameVipChance>();
    EXPECT_EQ(r.chance, 35);
    EXPECT_EQ(r.hand_type, -1);
}

// The end of a hand with two side pots: seat 7 takes the main pot, seat 4 the first side pot,
// both share the second.
Values handEnd(const std::string& mainPlayers) {
    // Side showdowns come before the main one. Each lists its number of winners, the winners, then
    // the number of players: 2, 4, 7, 3 is two winners, seats 4 and 7, out of three players. Ten
    // seats follow, -1 when empty, otherwise coins, two cards and a flag that announces seven
    // marks. Last come ten last actions by seat, 2 for seat 4 and 5 for seat 7.
    return {"5",   "0",   "1",         "0",    "100",                               // seconds, last action
            "10H", "_AS", "02D",       "05C",  "_KD", "1000", "2",   "300", "200",  // board, pots
            "2",   "1",   "4",         "2",    "2",   "4",    "7",   "3",           // two side showdowns
            "1",   "7",   mainPlayers,                                              // main showdown
            "-1",  "-1",  "-1",        "1500", "_AH", "_AD",  "1",   "1",   "1",   "0",  "0",
            "1",   "0",   "0",         "-1",   "-1",  "2000", "_KH", "_KS", "0",   "-1", "-1",
            "-1",  "-1",  "-1",        "-1",   "2",   "-1",   "-1",  "5",   "-1",  "-1", "-1"};
}

TEST_F(HandReplies, HandEndShowdownsPlayersAndUnseenBoard) {
    // The action in the reply names no seat, so it is credited to aux_last_turn. That is our own
    // seat 4 here, which is why aux_my_last_action changes to 1 as well.
    client.aux_seat_id = 4;
    client.aux_last_turn = 4;
    client.aux_cards_visible = 4;
    reply("MG10", handEnd("3"));
    const auto& action = only(CEvent::SFS_INGAME_ACTION).rec<SfsIngameAction>();
    EXPECT_EQ(action.player_index, 4);
    EXPECT_EQ(action.game_coins, 0);
    EXPECT_EQ(action.last_action, 1);
    EXPECT_EQ(action.last_payment, 0);
    EXPECT_EQ(action.current_bet, 100);
    EXPECT_EQ(client.aux_my_last_action, 1);
    advance(3000);
    const auto& round = only(CEvent::SFS_INGAME_END_ROUND).rec<SfsIngameEndRound>();
    // Four of the five board cards were already shown, so the round event brings the fifth alone.
    EXPECT_EQ(round.board, (std::vector<std::string>{"_KD"}));
    EXPECT_EQ(round.pot, 1000);
    EXPECT_EQ(round.side_pots, (std::vector<double>{300, 200}));
    EXPECT_EQ(round.dealer_index, 0);
    const auto& end = only(CEvent::SFS_INGAME_END).rec<SfsIngameEnd>();
    EXPECT_EQ(end.seconds, 5);
    ASSERT_EQ(end.showdowns.size(), 3u);
    // The main showdown is sent last but stored first, so showdown 0 goes with the main pot of
    // 1000 and the two after it with the side pots 300 and 200.
    EXPECT_EQ(end.showdowns[0].winners, (std::vector<int32_t>{7}));
    EXPECT_EQ(end.showdowns[0].players, 3);
    EXPECT_EQ(end.showdowns[0].pot, 1000);
    EXPECT_EQ(end.showdowns[1].winners, (std::vector<int32_t>{4}));
    EXPECT_EQ(end.showdowns[1].pot, 300);
    EXPECT_EQ(end.showdowns[2].winners, (std::vector<int32_t>{4, 7}));
    EXPECT_EQ(end.showdowns[2].players, 3);
    EXPECT_EQ(end.showdowns[2].pot, 200);
    ASSERT_EQ(end.players.size(), 2u);
    EXPECT_EQ(end.players[0].index, 4);
    EXPECT_EQ(end.players[0].game_coins, 1500);
    EXPECT_EQ(end.players[0].cards, (std::vector<std::string>{"_AH", "_AD"}));
    // The seven marks are read only after a flag of 1; seat 7 has a 0 and gets an empty list.
    EXPECT_EQ(end.players[0].endgame_hand, (std::vector<int32_t>{1, 1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(end.players[0].last_action, 2);
    EXPECT_EQ(end.players[1].index, 7);
    EXPECT_TRUE(end.players[1].endgame_hand.empty());
    EXPECT_EQ(end.players[1].last_action, 5);
}

TEST_F(HandReplies, HandWonWithoutShowdownTurnsNoCards) {
    client.aux_cards_visible = 0;
    // One player in the main showdown means that nobody is left to compare with, so the board is
    // not turned over although none of it was shown. With two players, as in the next test, all
    // five unseen cards are.
    reply("MG10", handEnd("1"));
    advance(3000);
    EXPECT_TRUE(only(CEvent::SFS_INGAME_END_ROUND).rec<SfsIngameEndRound>().board.empty());
}

TEST_F(HandReplies, HandEndBoardBeforeAnyCardWasShown) {
    client.aux_cards_visible = 0;
    reply("MG10", handEnd("2"));
    advance(3000);
    EXPECT_EQ(only(CEvent::SFS_INGAME_END_ROUND).rec<SfsIngameEndRound>().board.size(), 5u);
}

}  // namespace
}  // namespace sfstest
