// One hand at the table as the server's replies drive it: countdown, deal, turns, actions,
// round ends and the showdown's waves.
#include "TableFixture.h"

namespace tabletest {
namespace {

using HandFlow = TableTest;

// Ann (2) calls 100; Mia (5, the local player) is next to act with CALL, FOLD and RAISE.
const Values kAnnCalls{"78", "5", "15", "skip", "2900", "2", "100", "100", "", "1", "3", "5", "50", "200", "4950"};
// Mia calls; Bob (8) is next.
const Values kMiaCalls{"79", "8", "15", "skip", "4900", "2", "50", "100", "", "0", "3", "4", "0", "200", "3900"};
// Bob checks: the flop 10H KD 2C, a pot of 300; Mia acts next with CHECK, FOLD, BET.
const Values kBobChecksFlop{"80",  "5",   "15", "3900", "3", "0", "100", "10H", "_KD",
                            "02C", "300", "0",  "0",    "3", "4", "0",   "100", "4900"};

TEST_F(HandFlow, WholeHandFromCountdownToTheFlop) {
    joinThree();
    EXPECT_EQ(seat(2).statusText(), "Ann");
    EXPECT_EQ(seat(5).statusText(), "Mia");
    EXPECT_EQ(seat(5).player.get(), Settings::me.get()) << "the local seat holds the local record";
    EXPECT_TRUE(game->standUpMode());
    EXPECT_EQ(seat(8).coinsHolder->label->text(), "$4K");
    EXPECT_FALSE(seat(1).visible()) << "free seats are hidden while the local player sits";

    reply("M012", {"5", "3", "2", "3000", "5", "5000", "8", "4000", "0", "0", "0"});
    EXPECT_TRUE(game->startGame->visible());
    EXPECT_EQ(game->startGame->label->text(), "5");
    advance(2000);
    EXPECT_EQ(game->startGame->label->text(), "3");
    EXPECT_EQ(game->bottomPart->btnCheckAuto->alpha(), 1.f) << "pre-selections offered during the countdown";
    advance(3000);
    EXPECT_FALSE(game->startGame->visible());

    reply("MG01",
          {"2", "-1", "3000", "0", "-1", "-1", "4950", "50", "-1", "-1", "3900", "100", "-1", "-1", "_AS", "10H"});
    EXPECT_TRUE(game->dealer->visible());
    EXPECT_FLOAT_EQ(game->dealer->x() + game->dealer->width(), seat(2).x() - table::u(5));
    EXPECT_EQ(seat(5).betHolder->label->text(), "$50");
    EXPECT_EQ(seat(8).betHolder->label->text(), "$100");
    EXPECT_EQ(seat(8).player->bet, 100);
    EXPECT_EQ(played("impart_carti"), 1);
    ticks(300);
    EXPECT_TRUE(seat(5).cards[0]->isFront && seat(5).cards[1]->isFront) << "own cards face up on landing";
    EXPECT_EQ(seat(5).cards[0]->num, 1);
    EXPECT_EQ(seat(5).cards[0]->type, 3);
    EXPECT_FLOAT_EQ(seat(5).cards[0]->scaleX(), 1.f);
    EXPECT_FALSE(seat(8).cards[1]->isFront);
    EXPECT_FLOAT_EQ(seat(8).cards[1]->scaleX(), 0.5f) << "others show the small face-down pair";

    reply("MG02", {"77", "2", "15", "1", "3", "5", "100", "200", "3000"});
    EXPECT_EQ(game->TOKEN, 77);
    EXPECT_TRUE(game->animatedBorder->visible());
    EXPECT_EQ(game->animatedBorder->position, 1);
    EXPECT_FLOAT_EQ(game->animatedBorder->x(), seat(2).x() - game->animatedBorder->widthCut / 2);
    EXPECT_FALSE(game->bottomPart->btnCall->visible()) << "not the local turn";

    reply("MG04", kAnnCalls);
    EXPECT_EQ(seat(2).statusText(), "CALL");
    EXPECT_TRUE(seat(2).statusHighlighted());
    EXPECT_EQ(seat(2).betHolder->label->text(), "$100");
    EXPECT_EQ(seat(2).player->my_game_coins, 2900);
    EXPECT_FALSE(game->animatedBorder->visible());
    EXPECT_EQ(played("bet_jos"), 1);
    advance(1000);
    EXPECT_EQ(game->TOKEN, 78);
    EXPECT_EQ(game->animatedBorder->position, 4);
    auto& bar = *game->bottomPart;
    EXPECT_TRUE(bar.btnCall->visible());
    EXPECT_TRUE(bar.btnFold->visible());
    EXPECT_TRUE(bar.btnRaise->visible());
    EXPECT_FALSE(bar.btnCheck->visible());
    EXPECT_EQ(bar.btnCallValue->text(), "$50");
    EXPECT_EQ(played("rand_jucator"), 1);

    tap(bar.btnCall);
    auto requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].cmd, "RG02");
    EXPECT_EQ(requests[0].params, (Values{"78"})) << "the action carries the turn's token";
    EXPECT_FALSE(bar.btnCall->visible());

    reply("MG04", kMiaCalls);
    EXPECT_EQ(seat(5).statusText(), "CALL");
    advance(1000);
    reply("MG03", kBobChecksFlop);
    EXPECT_EQ(seat(8).statusText(), "CHECK");
    EXPECT_EQ(played("check"), 1);
    advance(1000);  // the round ends
    EXPECT_EQ(game->cardsNum, 3);
    EXPECT_EQ(game->currentPot, 300);
    EXPECT_EQ(seat(8).statusText(), "Bob");
    EXPECT_FALSE(seat(8).statusHighlighted());
    EXPECT_FLOAT_EQ(seat(2).betHolder->alpha(), 0.f) << "the bet left the seat";
    EXPECT_EQ(seat(2).player->bet, 0);
    EXPECT_FLOAT_EQ(game->bets[1]->alpha(), 1.f);
    EXPECT_EQ(game->bets[1]->label->text(), "100") << "a flying bet shows a plain amount";
    ticks(60);
    EXPECT_FLOAT_EQ(game->bets[1]->alpha(), 0.f);
    EXPECT_FLOAT_EQ(game->betHolder->alpha(), 1.f);
    EXPECT_EQ(game->betHolder->label->text(), "$300");
    // The flop turns 0.25 s apart, real time.
    EXPECT_FALSE(game->cards[1]->visible());
    advance(250);
    ticks(40);
    EXPECT_TRUE(game->cards[0]->isFront && game->cards[1]->isFront);
    EXPECT_FALSE(game->cards[2]->isFront);
    advance(250);
    ticks(40);
    EXPECT_TRUE(game->cards[2]->isFront);
    EXPECT_EQ(game->cards[1]->num, 13);
    EXPECT_TRUE(shows(game->cards[1]->bk, "card-default-bg"));
    EXPECT_EQ(played("carte_intoarce"), 3);
    EXPECT_EQ(seat(2).coinsHolder->label->text(), "$2.9K") << "stacks back after the gathering";
    advance(1750);  // the next turn
    EXPECT_TRUE(bar.btnCheck->visible());
    EXPECT_TRUE(bar.btnBet->visible());
    EXPECT_EQ(game->TOKEN, 80);
}

TEST_F(HandFlow, DealOfThreeLandsItsSixthCardAt168Ticks) {
    joinThree();
    dealThree();
    // The checks sit on both sides of the landing: at 167 ticks the card is still flying, at 168
    // it is gone and the seat's own card shows in its place.
    ticks(167);
    EXPECT_TRUE(game->card_anim[5]->visible());
    EXPECT_FALSE(seat(8).cards[1]->visible());
    EXPECT_TRUE(audio.playingCount() > 0);
    ticks(1);
    EXPECT_FALSE(game->card_anim[5]->visible());
    EXPECT_TRUE(seat(8).cards[1]->visible());
    // The sound must be running one tick earlier, so this checks that it is stopped and not that
    // it never began.
    EXPECT_EQ(audio.playingCount(), 0u) << "the dealing sound stops with the last landing";
    // Two cards for each of three players use the indexes 0 to 5.
    EXPECT_FALSE(game->card_anim[6]->visible()) << "only six cards fly for three players";
}

// After the flop: a main pot of 600 shared by Mia and Bob, a side pot of 200 for Mia alone and
// one of 100 shared by Ann and Bob.
Values showdownEnd(const std::string& mainPlayers) {
    return {"5",   "3800", "4",  "100", "100",  "10H",  "_KD", "02C", "05S", "09H", "600", "2",         "200", "100",
            "2",   "1",    "5",  "3",   "2",    "2",    "8",   "2",   "2",   "5",   "8",   mainPlayers, "-1",  "2800",
            "_QS", "_QD",  "0",  "-1",  "-1",   "5200", "_AS", "10H", "7",   "1",   "0",   "1",         "1",   "0",
            "0",   "0",    "-1", "-1",  "4000", "_KH",  "_KS", "7",   "0",   "1",   "1",   "1",         "1",   "0",
            "0",   "-1",   "-1", "-1",  "2",    "-1",   "-1",  "2",   "-1",  "-1",  "4",   "-1",        "-1"};
}

// The server tells the bankroll after a hand (M015) before the client has shown that hand's end:
// the top bar takes it when the last pot's chips have landed, not before the cards are turned,
// and not a hand late.
TEST_F(HandFlow, TheBankrollAfterAHandShowsWhenItsPotsHaveBeenPaid) {
    joinThree();
    dealThree();
    ticks(300);
    reply("MG02", {"77", "2", "15", "1", "3", "5", "100", "200", "3000"});
    reply("MG04", kAnnCalls);
    advance(1000);
    reply("MG04", kMiaCalls);
    advance(1000);
    reply("MG03", kBobChecksFlop);
    advance(3000);
    const double before = Settings::me->my_total_funds;
    const int refreshes = fakeScreens.count("refreshBalances");
    reply("MG10", showdownEnd("3"));
    advance(1000);
    reply("M015", {"5", "7300", "7300", "0", "1", "1", "1", "2", "skip", "", "0", "40", "150"});
    auto unchanged = [&](const char* when) {
        EXPECT_EQ(Settings::me->my_total_funds, before) << when;
        EXPECT_EQ(fakeScreens.count("refreshBalances"), refreshes) << when;
    };
    unchanged("the end not shown yet");
    advance(2000);  // the cards go down: three pots, paid at 1, 4 and 7 s
    unchanged("cards shown, no pot paid");
    advance(1000 + 6000 + Game::kChipsLandMs - 1);
    unchanged("the last pot's chips in the air");
    advance(1);
    EXPECT_EQ(Settings::me->my_total_funds, 7300);
    EXPECT_EQ(fakeScreens.count("refreshBalances"), refreshes + 1);
}

TEST_F(HandFlow, ShowdownPaysEachPotInWavesThreeSecondsApart) {
    joinThree();
    dealThree();
    ticks(300);
    reply("MG02", {"77", "2", "15", "1", "3", "5", "100", "200", "3000"});
    reply("MG04", kAnnCalls);
    advance(1000);
    reply("MG04", kMiaCalls);
    advance(1000);
    reply("MG03", kBobChecksFlop);
    // Lets the flop and the turn after it run out, so nothing from them is pending when the sounds
    // are cleared and counted anew.
    advance(3000);
    ticks(100);
    audio.calls.clear();
    reply("MG10", showdownEnd("3"));
    advance(1000);  // the round end: turn and river, the pot of all three
    EXPECT_EQ(game->cardsNum, 5);
    EXPECT_EQ(game->currentPot, 900);
    ticks(60);
    EXPECT_EQ(game->betHolder->label->text(), "$900");
    // The round's end comes at 1 s and the hand's end at 3 s after the reply; the waves are timed
    // from the latter.
    advance(2000);  // the hand ends
    EXPECT_EQ(played("carte_intoarce"), 3) << "two board cards and once for the cards shown down";
    ticks(40);
    EXPECT_TRUE(seat(8).cards[0]->isFront) << "Bob's cards shown down";
    EXPECT_EQ(seat(8).cards[0]->num, 13);
    // The seven marks are kept on the player here, and the winning wave reads them to raise or
    // fade cards.
    EXPECT_EQ(seat(5).player->lastHand, (std::vector<int32_t>{1, 0, 1, 1, 0, 0, 0}));

    // One millisecond short of the wave, to pin the moment: nothing may be paid before the full
    // second.
    advance(999);
    EXPECT_EQ(played("bet_win"), 0);
    advance(1);  // wave 0 at 1 s: the main pot, two winners
    EXPECT_EQ(played("bet_win"), 1);
    // The amount is taken off once per winner: 900 - 2 * 600 = -300. The next waves go on from
    // there, to -500 and then -700.
    EXPECT_EQ(game->betHolder->value, 900 - 2 * 600);
    EXPECT_EQ(game->winPots[4]->label->text(), "$600");
    EXPECT_EQ(game->winPots[7]->label->text(), "$600");
    EXPECT_FLOAT_EQ(seat(5).cards[1]->alpha(), 0.4f) << "a hole card outside the best five fades";
    EXPECT_FLOAT_EQ(seat(5).cards[0]->y(), *seat(5).cards[0]->iY - table::u(20)) << "a winning card rises";
    // Mia leaves the third board card unmarked while Bob marks it; that it fades shows whose marks
    // are used when two players share a pot.
    EXPECT_FLOAT_EQ(game->cards[2]->alpha(), 0.4f) << "board marked by the first winner";
    EXPECT_FLOAT_EQ(game->cards[1]->alpha(), 1.f);
    EXPECT_FLOAT_EQ(game->cards[0]->y(), table::u(595 - 20));
    ticks(50);
    EXPECT_EQ(played("win"), 1) << "once per wave";
    EXPECT_EQ(seat(5).statusText(), "WINNER");
    EXPECT_TRUE(seat(5).victoryBk->visible());
    EXPECT_FALSE(seat(5).coinsHolder->visible());
    EXPECT_FLOAT_EQ(game->winPots[4]->x(), seat(5).x());
    EXPECT_FLOAT_EQ(game->winPots[4]->y() + table::u(50), seat(5).y() + seat(5).seatHeight() + table::u(10));
    // Two side pots are still to be paid, so the pot holder stays until the last wave.
    EXPECT_FLOAT_EQ(game->betHolder->alpha(), 1.f);

    // Wave n starts at 1 + 3 * n seconds after the hand's end, which gives 1, 4 and 7.
    advance(3000);  // wave 1 at 4 s: side pot 1 for Mia
    EXPECT_EQ(played("bet_win"), 2);
    EXPECT_EQ(game->betHolder->value, -300 - 200);
    advance(3000);  // wave 2 at 7 s: side pot 2, shared
    EXPECT_EQ(played("bet_win"), 3);
    EXPECT_EQ(game->betHolder->value, -500 - 2 * 100);
    EXPECT_FLOAT_EQ(game->betHolder->alpha(), 0.f) << "the last wave hides the pot holder";
    ticks(50);
    EXPECT_EQ(played("win"), 3);
    // Ann wins nothing but a share of the second side pot, so her seat changes with the last wave.
    EXPECT_EQ(seat(2).statusText(), "WINNER");

    // The next hand clears the winners' look, the chips and the shown cards.
    reply("M012", {"5", "0", "0", "0", "0"});
    EXPECT_FALSE(seat(5).victoryBk->visible());
    EXPECT_FLOAT_EQ(game->winPots[4]->alpha(), 0.f);
    EXPECT_FALSE(seat(8).cards[0]->visible());
    EXPECT_FALSE(game->cards[0]->visible());
    EXPECT_EQ(seat(5).statusText(), "Mia");
}

// Bob leaves while the showdown is still to be shown: his empty seat gets neither the shown
// cards nor a chip, and the others' showdown plays as usual.
TEST_F(HandFlow, ShowdownOfALeftSeatIsNotDrawn) {
    // The hand is played as in the showdown above, up to the same final reply, so the one
    // difference is Bob's leaving.
    joinThree();
    dealThree();
    ticks(300);
    reply("MG02", {"77", "2", "15", "1", "3", "5", "100", "200", "3000"});
    reply("MG04", kAnnCalls);
    advance(1000);
    reply("MG04", kMiaCalls);
    advance(1000);
    reply("MG03", kBobChecksFlop);
    advance(3000);
    ticks(100);
    reply("MG10", showdownEnd("3"));
    // Bob leaves after the reply has named him a winner but before its delayed steps run, so these
    // steps must look at the seat when they fire and not trust the reply.
    reply("M011", {"8", "false"});
    advance(3000);  // round end and hand end
    ticks(40);
    EXPECT_FALSE(seat(8).cards[0]->visible());
    EXPECT_FALSE(seat(8).cards[1]->visible());
    EXPECT_TRUE(seat(5).cards[0]->isFront);
    advance(1000);  // the main pot's wave, Mia and Bob
    ticks(50);
    EXPECT_FLOAT_EQ(game->winPots[7]->alpha(), 0.f);
    EXPECT_FALSE(seat(8).victoryBk->visible());
    // Mia shares this pot with Bob, and her half of the wave must not be skipped along with his.
    EXPECT_EQ(seat(5).statusText(), "WINNER");
}

TEST_F(HandFlow, HandWonWithoutShowdownTurnsNoCards) {
    joinThree();
    dealThree();
    ticks(300);
    reply("MG02", {"77", "2", "15", "1", "3", "5", "100", "200", "3000"});
    audio.calls.clear();
    // Ann folds, then Mia folds: Bob takes 150 without a showdown.
    reply("MG04", {"78", "5", "15", "skip", "3000", "1", "0", "0", "", "1", "3", "5", "50", "200", "4950"});
    EXPECT_EQ(seat(2).statusText(), "FOLD");
    EXPECT_EQ(seat(2).filter(), Settings::filter2) << "a folded seat turns grey";
    EXPECT_FALSE(seat(2).cards[0]->visible());
    EXPECT_EQ(played("fold"), 1);
    advance(1000);
    reply("MG10",
          {"5",   "4950", "1",    "0",   "50",  "",   "",   "",   "",     "",    "150", "0",  "0",  "1",  "8",
           "1",   "-1",   "3000", "_QS", "_QD", "0",  "-1", "-1", "4950", "_AS", "10H", "0",  "-1", "-1", "4050",
           "_KH", "_KS",  "0",    "-1",  "-1",  "-1", "1",  "-1", "-1",   "1",   "-1",  "-1", "2",  "-1", "-1"});
    advance(3000);
    EXPECT_EQ(game->cardsNum, 0) << "no board cards without a showdown";
    advance(1000);
    ticks(60);
    EXPECT_EQ(played("carte_intoarce"), 0);
    EXPECT_FALSE(seat(8).cards[0]->isFront) << "the winner's cards stay face down";
    EXPECT_FLOAT_EQ(seat(8).cards[0]->alpha(), 1.f);
    EXPECT_EQ(seat(8).statusText(), "WINNER");
    EXPECT_TRUE(seat(8).victoryBk->visible());
    EXPECT_EQ(played("win"), 1);
}

// Bob wins 150 without a showdown and leaves the table before (or after) his chip comes: the
// empty seat shows no chip, no winner's look, no cards.
TEST_F(HandFlow, AWinnerWhoLeavesLeavesNothingOnTheSeat) {
    for (const bool beforeWave : {true, false}) {
        SCOPED_TRACE(beforeWave ? "left before the wave" : "left after the wave");
        if (!beforeWave) {  // a fresh table for the second case
            TearDown();
            SetUp();
        }
        joinThree();
        dealThree();
        ticks(300);
        reply("MG02", {"77", "2", "15", "1", "3", "5", "100", "200", "3000"});
        reply("MG04", {"78", "5", "15", "skip", "3000", "1", "0", "0", "", "1", "3", "5", "50", "200", "4950"});
        advance(1000);
        reply("MG10",
              {"5",   "4950", "1",    "0",   "50",  "",   "",   "",   "",     "",    "150", "0",  "0",  "1",  "8",
               "1",   "-1",   "3000", "_QS", "_QD", "0",  "-1", "-1", "4950", "_AS", "10H", "0",  "-1", "-1", "4050",
               "_KH", "_KS",  "0",    "-1",  "-1",  "-1", "1",  "-1", "-1",   "1",   "-1",  "-1", "2",  "-1", "-1"});
        advance(3000);
        if (beforeWave) reply("M011", {"8", "false"});
        advance(1000);
        ticks(60);
        if (!beforeWave) {
            ASSERT_FLOAT_EQ(game->winPots[7]->alpha(), 1.f) << "the chip came to Bob while he sat";
            reply("M011", {"8", "false"});
        }
        ticks(60);
        auto& bob = seat(8);
        EXPECT_FLOAT_EQ(game->winPots[7]->alpha(), 0.f);
        EXPECT_NE(bob.statusText(), "WINNER");
        EXPECT_FALSE(bob.victoryBk->visible());
        EXPECT_FALSE(bob.cards[0]->visible());
        EXPECT_FALSE(bob.cards[1]->visible());
        EXPECT_FALSE(bob.player->sit);
    }
}

TEST_F(HandFlow, CancelStopsTheCountdownAndWaits) {
    joinThree();
    reply("M012", {"5", "0", "0", "0", "0"});
    EXPECT_TRUE(game->startGame->visible());
    // Arrives before any of the five seconds have passed, so the label must go because of the
    // reply and not because the count ran out.
    reply("M013", {"0", "0", "0"});
    EXPECT_FALSE(game->startGame->visible());
    EXPECT_TRUE(game->bottomPart->notification->visible());
    EXPECT_FLOAT_EQ(game->bottomPart->btnCheckAuto->alpha(), 0.4f);
    // Twice the length of the countdown: a timer left running would have shown itself by now.
    advance(10000);
    EXPECT_FALSE(game->startGame->visible());
}

TEST_F(HandFlow, PendingStepsAfterLeavingDoNothing) {
    joinThree();
    dealThree();
    ticks(300);
    reply("MG02", {"77", "2", "15", "1", "3", "5", "100", "200", "3000"});
    reply("MG04", kAnnCalls);
    advance(1000);
    reply("MG04", kMiaCalls);
    advance(1000);
    reply("MG03", kBobChecksFlop);
    advance(1000);  // the flop's flips and the money refresh are pending
    // A weak pointer watches the table without keeping it alive, so the test can tell whether a
    // pending step still holds it.
    std::weak_ptr<Game> weak = game;
    // A bare scene under the lobby's name is enough, since the test needs somewhere to go and not
    // the lobby itself.
    Q::registerScene("Lobby", [](const std::any&) { return std::make_shared<QScene>("Lobby"); });
    Q::changeScene("Lobby");
    // The fixture's own reference has to go as well, otherwise the table would outlive the change
    // of scene because of the test.
    game.reset();
    audio.calls.clear();
    // Longer than the pending flips, the refresh and the turn need, so each of them has had its
    // chance to touch the table that was left.
    advance(5000);  // the flips, the refresh and the next turn fire into nothing
    ticks(200);
    EXPECT_EQ(played("carte_intoarce"), 0);
    // Either outcome will do: the table is destroyed, or something still holds it but its cells
    // have been cleared.
    EXPECT_TRUE(weak.expired() || weak.lock()->cells.empty());
    reply("M012", {"5", "0", "0", "0", "0"});  // the table no longer listens
    EXPECT_EQ(played("rand_jucator"), 0);
}

// A dead button: the server leaves the button on a seat that nobody holds any more (and
// the small blind to the last big blind). The button shows beside that empty seat and no card
// flies there.
TEST_F(HandFlow, ADeadButtonShowsBesideItsEmptySeat) {
    joinThree();
    reply("M012", {"5", "3", "2", "3000", "5", "5000", "8", "4000", "0", "0", "0"});
    advance(5000);
    reply("MG01",
          {"3", "-1", "3000", "0", "-1", "-1", "4950", "50", "-1", "-1", "3900", "100", "-1", "-1", "_AS", "10H"});
    EXPECT_TRUE(game->dealer->visible());
    EXPECT_FLOAT_EQ(game->dealer->x() + game->dealer->width(), seat(3).x() - table::u(5));
    EXPECT_FALSE(seat(3).player->sit);
    ticks(300);
    EXPECT_FALSE(seat(3).cards[0]->visible() || seat(3).cards[1]->visible());
    EXPECT_TRUE(seat(2).cards[0]->visible() && seat(8).cards[1]->visible());
    EXPECT_EQ(seat(8).betHolder->label->text(), "$100");
}

}  // namespace
}  // namespace tabletest
