// The client's own record of a hand, from the table events it receives.
#include <gtest/gtest.h>

#include <vector>

#include "handhistory/Replay.h"
#include "history/HandRecorder.h"
#include "sfs/CDef.h"
#include "sfs/records/SfsIngame.h"
#include "sfs/records/SfsLobby.h"

namespace hh = zem::handhistory;

namespace {

// A player as the join message lists them. `chips` is the stack before any blind, and the uid is
// text here although the record holds a number: "41" is expected back as 41.
CPlayer seated(int seat, double chips, const std::string& uid, const std::string& name) {
    CPlayer p;
    p.index = seat;
    p.game_coins = chips;
    p.profile.uid = uid;
    p.profile.username = name;
    return p;
}

// `left` is the stack after the payment, `paid` what this action added, and `bet` the seat's total
// on the street. Seat 5's call of a raise to 300 is therefore 700, 200, 300: 100 was already in as
// the big blind, and 900 - 200 = 700.
SfsIngameAction act(int seat, double left, int code, double paid, double bet) {
    SfsIngameAction a;
    a.player_index = seat;
    a.game_coins = left;
    a.last_action = code;
    a.last_payment = paid;
    a.current_bet = bet;
    return a;
}

// `cards` holds the newly dealt cards, not the whole board, while `pot` is the running total of
// the hand.
SfsIngameEndRound round(std::vector<std::string> cards, double pot) {
    SfsIngameEndRound r;
    r.board = std::move(cards);
    r.pot = pot;
    return r;
}

// A seat as the end message reports it. Two empty strings stand for cards that were not shown.
// `marks` has seven flags, the two hole cards first and then the five board cards, telling which
// of them make up the best hand.
CPlayer ended(int seat, double chips, std::vector<std::string> cards = {"", ""}, std::vector<int32_t> marks = {},
              int lastAction = CDef::ACTION_CALL) {
    CPlayer p;
    p.index = seat;
    p.game_coins = chips;
    p.cards = std::move(cards);
    p.endgame_hand = std::move(marks);
    p.last_action = lastAction;
    return p;
}

// Runs a HandRecorder against a fixed clock and collects finished hands in `hands`. The callbacks
// capture `this`, so a Recorder must stay where it was built: a copy's callbacks would still point
// at the first object. `me` is read through a callback, which lets a test change the seat before a
// join.
struct Recorder {
    HandRecorder::Local me{77, 5, "Me"};
    std::vector<hh::HandRecord> hands;
    HandRecorder rec{[this] { return me; }, [this](const hh::HandRecord& r) { hands.push_back(r); },
                     [] { return int64_t{1798000000}; }};

    // Seats 2 (Ann, 5000), 3 (a house player, 2000) and 5 (the local player, 1000) at a table of
    // stake 100; the button at 2, blinds 50 and 100.
    void joinAndDeal(std::vector<std::string> ownCards = {"_AS", "10D"}) {
        SfsLobbyJoinGame j;
        j.my_index = me.seat;
        j.room.room_id = 12;
        j.room.stake = 100;
        j.players = {seated(2, 5000, "41", "Ann"), seated(3, 2000, "0", ""), seated(5, 1000, "77", "Me")};
        rec.onJoin(j);
        SfsIngamePlayerStart d;
        d.turn = 2;
        // Seat, chips left, blind posted. The stacks are already reduced: seat 3 joined with 2000
        // and shows 1950 after its 50.
        d.player_updates = {{2, 5000, 0}, {3, 1950, 50}, {5, 900, 100}};
        d.cards = std::move(ownCards);
        rec.onDeal(d);
    }
};

}  // namespace

TEST(HandRecorder, RecordsAHandToItsShowdownAsItReplays) {
    Recorder t;
    // The family is 1 for a stake of 100 and 0 otherwise, so the check on the table's family also
    // proves which stake was passed in.
    t.rec.roomOf = [](int32_t stake) { return std::pair<int, std::string>{stake == 100 ? 1 : 0, "Bronze"}; };
    t.joinAndDeal();
    t.rec.onAction(act(2, 4700, CDef::ACTION_RAISE, 300, 300));
    // The fold pays nothing, but the 50 of the small blind stays in as the seat's bet and counts
    // in the pot: 300 + 50 + 300 = 650.
    t.rec.onAction(act(3, 1950, CDef::ACTION_FOLD, 0, 50));
    t.rec.onAction(act(5, 700, CDef::ACTION_CALL, 200, 300));
    t.rec.onEndRound(round({"_AH", "_KD", "07C"}, 650));
    // Bets start again from zero on the new street, so the totals below leave out the 300 paid
    // before the flop.
    t.rec.onAction(act(5, 700, CDef::ACTION_CHECK, 0, 0));
    t.rec.onAction(act(2, 4300, CDef::ACTION_BET, 400, 400));
    t.rec.onAction(act(5, 0, CDef::ACTION_ALLIN, 700, 700));
    t.rec.onAction(act(2, 4000, CDef::ACTION_CALL, 300, 700));
    // The last two board cards come in one message because no betting is left after the all-in.
    // The pot is 650 + 700 + 700 = 2050.
    t.rec.onEndRound(round({"02S", "_AC"}, 2050));
    SfsIngameEnd end;
    end.showdowns = {CShowdown{{5}, 2, 2050}};
    // Seat 5's marks 1,1 pick both hole cards, and 1,1,0,0,1 pick the first, second and fifth
    // board cards: As Td, then Ah Kd Ac.
    end.players = {ended(2, 4000, {"_QH", "_QD"}, {0, 0, 0, 0, 0, 0, 0}),
                   ended(3, 1950, {"", ""}, {}, CDef::ACTION_FOLD),
                   ended(5, 2050, {"_AS", "10D"}, {1, 1, 1, 1, 0, 0, 1})};
    t.rec.onEnd(end);

    ASSERT_EQ(t.hands.size(), 1u);
    const auto& r = t.hands[0];
    EXPECT_EQ(r.startedAt, 1798000000);
    EXPECT_EQ(r.table.id, 12);
    EXPECT_EQ(r.table.family, 1);
    EXPECT_EQ(r.table.name, "Bronze");
    EXPECT_EQ(r.table.bigBlind, 100);
    EXPECT_EQ(r.table.smallBlind, 50);
    EXPECT_EQ(r.button, 2);
    EXPECT_EQ(r.viewer.uid, 77);
    EXPECT_EQ(r.viewer.seat, 5);
    EXPECT_EQ(r.viewer.role, hh::ViewerRole::Player);
    // Seats are kept in table order, so indexes 0, 1 and 2 below are seats 2, 3 and 5.
    ASSERT_EQ(r.seats.size(), 3u);
    EXPECT_EQ(r.seats[0].name, "Ann");
    EXPECT_EQ(r.seats[0].uid, 41);
    EXPECT_EQ(r.seats[0].stack, 5000);
    EXPECT_TRUE(r.seats[1].house);
    EXPECT_EQ(r.seats[1].stack, 2000) << "the stack before the blind";
    EXPECT_EQ(r.seats[2].cards, (std::vector<std::string>{"As", "Td"}));
    EXPECT_TRUE(r.seats[0].shown);
    EXPECT_EQ(r.seats[0].cards, (std::vector<std::string>{"Qh", "Qd"}));
    EXPECT_FALSE(r.seats[1].shown);
    EXPECT_TRUE(r.seats[1].cards.empty()) << "a folded house player's cards stay hidden";
    ASSERT_EQ(r.blinds.size(), 2u);
    EXPECT_EQ(r.blinds[0].seat, 3);
    EXPECT_EQ(r.blinds[0].kind, hh::BlindKind::Small);
    EXPECT_EQ(r.blinds[1].seat, 5);
    EXPECT_EQ(r.blinds[1].kind, hh::BlindKind::Big);
    // Three actions before the flop and four on it; the blinds are kept in their own list and are
    // not counted here.
    ASSERT_EQ(r.actions.size(), 7u);
    EXPECT_EQ(r.actions[2].street, hh::Street::Preflop);
    EXPECT_EQ(r.actions[3].street, hh::Street::Flop);
    EXPECT_EQ(r.actions[3].kind, hh::ActionKind::Check);
    // The all-in over a bet is a raise to 700; the call that meets it is not all-in.
    EXPECT_EQ(r.actions[5].kind, hh::ActionKind::Raise);
    EXPECT_TRUE(r.actions[5].allIn);
    EXPECT_EQ(r.actions[5].to, 700);
    EXPECT_EQ(r.actions[6].kind, hh::ActionKind::Call);
    EXPECT_FALSE(r.actions[6].allIn);
    EXPECT_EQ(r.board, (std::vector<std::string>{"Ah", "Kd", "7c", "2s", "Ac"}));
    EXPECT_TRUE(r.showdown);
    ASSERT_EQ(r.pots.size(), 1u);
    ASSERT_EQ(r.pots[0].winners.size(), 1u);
    EXPECT_EQ(r.pots[0].winners[0].seat, 5);
    EXPECT_EQ(r.pots[0].winners[0].amount, 2050);
    EXPECT_EQ(r.pots[0].winners[0].hand, "Three of a Kind");
    EXPECT_EQ(r.pots[0].winners[0].best, (std::vector<std::string>{"As", "Td", "Ah", "Kd", "Ac"}));
    // Measured from the stack before the blind: 2050 - 1000.
    EXPECT_EQ(r.viewerNet(), 1050);

    // Replaying the record checks that its blinds, actions and pots agree with each other, which
    // the field checks above cannot show.
    hh::Replay replay(r);
    EXPECT_TRUE(replay.ok()) << replay.error();
    EXPECT_EQ(replay.last().seat(5)->stack, 2050);
    EXPECT_EQ(r.pots[0].eligible, (std::vector<int>{5, 2})) << "filled in from the actions";
}

TEST(HandRecorder, SplitPotsGiveTheOddChipToTheFirstWinnerAndAFoldWinShowsNothing) {
    Recorder t;
    t.joinAndDeal();
    t.rec.onAction(act(2, 4900, CDef::ACTION_CALL, 100, 100));
    t.rec.onAction(act(3, 1900, CDef::ACTION_CALL, 50, 100));
    // The big blind may check because its 100 already matches the bet, so nothing is paid and the
    // bet stays 100.
    t.rec.onAction(act(5, 900, CDef::ACTION_CHECK, 0, 100));
    t.rec.onEndRound(round({"_AH", "_KD", "07C"}, 300));
    t.rec.onAction(act(3, 1899, CDef::ACTION_BET, 1, 1));
    t.rec.onAction(act(5, 900, CDef::ACTION_FOLD, 0, 0));
    t.rec.onAction(act(2, 4899, CDef::ACTION_CALL, 1, 1));
    t.rec.onEndRound(round({"02S", "02C"}, 302));
    SfsIngameEnd end;
    end.showdowns = {CShowdown{{3, 2}, 2, 302}};
    end.players = {ended(2, 4899 + 151, {"_QH", "_QD"}, {1, 1, 1, 0, 0, 1, 1}),
                   ended(3, 1899 + 151, {"_QS", "_QC"}, {1, 1, 1, 0, 0, 1, 1}),
                   ended(5, 900, {"", ""}, {}, CDef::ACTION_FOLD)};
    t.rec.onEnd(end);
    ASSERT_EQ(t.hands.size(), 1u);
    const auto& pot = t.hands[0].pots.at(0);
    ASSERT_EQ(pot.winners.size(), 2u);
    EXPECT_EQ(pot.winners[0].amount, 151);
    EXPECT_EQ(pot.winners[1].amount, 151);
    EXPECT_EQ(pot.winners[0].hand, "Two Pair");

    // The next hand is won by folds: no cards shown, no hand named.
    SfsIngamePlayerStart d;
    // No join comes before this deal: names and uids must carry over from the first hand, as the
    // deal brings only seats and chips. Seat 2 ended with 5050 and has 4950 left after posting
    // 100.
    d.turn = 3;
    d.player_updates = {{2, 4950, 100}, {3, 2050, 0}, {5, 850, 50}};
    t.rec.onDeal(d);
    t.rec.onAction(act(3, 2050, CDef::ACTION_FOLD, 0, 0));
    t.rec.onAction(act(5, 850, CDef::ACTION_FOLD, 0, 50));
    SfsIngameEnd folds;
    // The big blind's uncalled half goes back: the pot is the two small blinds.
    folds.showdowns = {CShowdown{{2}, 1, 100}};
    // 4950 left after the blind, plus the 50 returned and the pot of 100, makes 5100.
    folds.players = {ended(2, 5100), ended(3, 2050, {"", ""}, {}, CDef::ACTION_FOLD),
                     ended(5, 850, {"", ""}, {}, CDef::ACTION_FOLD)};
    t.rec.onEnd(folds);
    ASSERT_EQ(t.hands.size(), 2u);
    const auto& r = t.hands[1];
    EXPECT_FALSE(r.showdown);
    EXPECT_TRUE(r.board.empty());
    EXPECT_EQ(r.pots.at(0).winners.at(0).hand, "");
    EXPECT_EQ(r.blinds.at(0).seat, 5);
    EXPECT_EQ(r.blinds.at(0).kind, hh::BlindKind::Small);
    // The clock gives both hands the same start time, so the id cannot rest on the time alone.
    EXPECT_GT(r.handId, t.hands[0].handId) << "two hands of one second keep their own ids";
    hh::Replay replay(r);
    EXPECT_TRUE(replay.ok()) << replay.error();
}

TEST(HandRecorder, KeepsNoHandItDidNotSeeWholeAndNoCardsAWatcherDidNotSee) {
    Recorder t;
    // Joined halfway through a hand: its end is not recorded.
    SfsLobbyJoinGame j;
    j.room.stake = 100;
    j.players = {seated(2, 5000, "41", "Ann")};
    t.rec.onJoin(j);
    // Without a deal there is no hand to add this to, and the recorder must ignore it rather than
    // start one.
    t.rec.onAction(act(2, 4900, CDef::ACTION_CALL, 100, 100));
    SfsIngameEnd end;
    end.showdowns = {CShowdown{{2}, 1, 300}};
    t.rec.onEnd(end);
    EXPECT_TRUE(t.hands.empty());

    // A cancelled hand is not recorded either.
    t.joinAndDeal();
    // Cancelling drops the hand in progress, so the end that follows finds nothing to finish.
    t.rec.onCancel();
    t.rec.onEnd(end);
    EXPECT_TRUE(t.hands.empty());

    // A watcher's record holds no hole cards, though the deal carried some.
    t.me.seat = 0;
    // Seat 0 makes the local player a watcher; it reaches the recorder both through the callback
    // and as the join's own index.
    t.joinAndDeal({"_AS", "10D"});
    ASSERT_TRUE(t.rec.current());
    EXPECT_EQ(t.rec.current()->viewer.role, hh::ViewerRole::Watcher);
    for (const auto& s : t.rec.current()->seats) EXPECT_TRUE(s.cards.empty()) << s.seat;
}

TEST(HandRecorder, APlayerWhoLeavesMidHandStaysInItMarkedAsTheHouse) {
    Recorder t;
    t.joinAndDeal();
    SfsIngameExitUser leave;
    // The seat is not emptied: the house plays on in it, so the running hand keeps Ann's name and
    // only the house mark changes.
    leave.index = 2;
    leave.robot = true;
    t.rec.onExitUser(leave);
    ASSERT_TRUE(t.rec.current());
    EXPECT_EQ(t.rec.current()->seats[0].name, "Ann");
    EXPECT_TRUE(t.rec.current()->seats[0].house);
    // The next hand deals the house player in under the house's name.
    SfsIngamePlayerStart d;
    d.turn = 3;
    d.player_updates = {{2, 5000, 0}, {5, 950, 50}};
    // This deal comes with no end or cancel before it, and current() must then describe the new
    // hand.
    t.rec.onDeal(d);
    EXPECT_EQ(t.rec.current()->seats[0].uid, 0);
    EXPECT_NE(t.rec.current()->seats[0].name, "Ann");
}
