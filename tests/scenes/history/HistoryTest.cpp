// The hand history screens: the way in from the profile and the table, the list of hands, the
// replayer's steps, play, speeds, streets and keys, and the bankroll graph.
#include <filesystem>
#include <fstream>

#include "HistoryHands.h"
#include "PopupFixture.h"
#include "display/KeyboardEvent.h"
#include "handhistory/Replay.h"
#include "history/HandHistory.h"
#include "scenes/extras/QuietTable.h"
#include "scenes/game/extras/TableSideFeatures.h"
#include "scenes/history/BankrollGraph.h"
#include "scenes/history/HandHistoryPopup.h"
#include "scenes/history/HandText.h"
#include "scenes/history/Replayer.h"
#include "scenes/popups/popuptype1/PopupType1.h"

namespace hh = zem::handhistory;

namespace {

// Each test gets the recorded hands afresh, in file order, which the tests below treat as oldest
// first. Keys go in through the stage, as real ones would, so a replayer must be listening there
// to react.
class HistoryScreens : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        hands = historyfixture::hands();
        // The loader skips lines it can't parse and gives an empty list for a file it can't open,
        // so a broken fixture shows up only here. A fatal failure in SetUp also keeps the test
        // body from running on too few hands.
        ASSERT_GE(hands.size(), 3u) << "the fixture hands are missing";
    }
    // Keys without a name of their own go in as Key::Other with their character in code, as the
    // space bar does below.
    void key(zem::Key k, int32_t code = 0) {
        zem::KeyboardEvent e(zem::DisplayEvents::KEY_DOWN, k, code, false, false, false);
        stage->dispatchEvent(e);
    }
    // The first fixture hand that went to a showdown with five board cards.
    size_t showdownHand() const {
        for (size_t i = 0; i < hands.size(); ++i)
            if (hands[i].showdown && hands[i].board.size() == 5) return i;
        // The size stands for "none found". It is no valid index, so callers compare before they
        // use it.
        return hands.size();
    }
    // The table holds its board cards all the time and hides those not dealt yet, so the visible
    // ones are counted, not the size of the board.
    static size_t boardShown(const Replayer& r) {
        size_t n = 0;
        for (const auto& c : r.table->board) n += c->visible() ? 1 : 0;
        return n;
    }
    std::vector<hh::HandRecord> hands;
};

}  // namespace

// The button is not just hidden on another player's profile, it is never made: btnHistory stays
// null there.
TEST_F(HistoryScreens, TheOwnProfileLeadsToTheHistoryAndAnotherPlayersDoesNot) {
    auto own = show(std::make_shared<PopupType1>(Settings::me, 0));
    ASSERT_TRUE(own->btnHistory);
    own->onAction(own->btnHistory);
    EXPECT_TRUE(popupScreens.asked("showHandHistory list"));
    own->dispose();
    auto other = std::make_shared<Player>();
    other->uid = "77";
    other->name = "Bo";
    auto theirs = show(std::make_shared<PopupType1>(other, 0));
    EXPECT_FALSE(theirs->btnHistory);
}

// The hands are kept oldest first and listed newest first, and each row remembers the index of its
// hand. With five hands, row 0 holds hand 4 and row 4 holds hand 0.
TEST_F(HistoryScreens, ListsTheHandsNewestFirstAndATapReplaysThatHand) {
    auto popup = show(std::make_shared<HandHistoryPopup>(hands));
    ASSERT_EQ(popup->rows.size(), hands.size());
    EXPECT_FALSE(popup->empty->visible());
    // The first row is the newest hand, with what the player won or lost in it.
    EXPECT_EQ(popup->rows[0].hand, hands.size() - 1);
    const auto& newest = hands.back();
    // Seat 0 means the viewer only watched, so there is no result of theirs to show.
    const std::string expected = newest.viewer.seat > 0 ? HandText::signedMoney(newest.viewerNet()) : "watched";
    EXPECT_EQ(popup->rows[0].result->text(), expected);
    EXPECT_EQ(popup->rows[0].handName->text(), HandText::winningHand(newest));
    for (const auto& r : popup->rows) {
        const auto& h = hands[r.hand];
        // A hand that ended even is left out here: neither sign is required of it.
        if (h.viewerNet() > 0) {
            EXPECT_EQ(r.result->text().front(), '+');
        } else if (h.viewerNet() < 0) {
            EXPECT_EQ(r.result->text().front(), '-');
        }
    }
    // The last row must open hands[0]. A row index taken for a hand index would open the newest
    // hand instead.
    const size_t pick = popup->rows.size() - 1;  // the oldest hand
    popup->onAction(popup->rows[pick].view);
    auto* r = open<Replayer>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->hand().handId, hands[0].handId);
    // Closing the history takes the replayer along.
    popup->dispose();
    EXPECT_FALSE(open<Replayer>());
}

// Both tabs must build without a single hand: the list and the graph each show a label in place of
// rows and dots.
TEST_F(HistoryScreens, AnEmptyHistorySaysSo) {
    auto popup = show(std::make_shared<HandHistoryPopup>(std::vector<hh::HandRecord>{}));
    EXPECT_TRUE(popup->rows.empty());
    EXPECT_TRUE(popup->empty->visible());
    EXPECT_TRUE(popup->graph->emptyLabel->visible());
    EXPECT_TRUE(popup->graph->dots.empty());
}

// The test makes its own Replay of the same hand and uses it as the model: after every key the
// screen must show what the replay holds for the step the replayer reports. Going through it both
// ways shows that a step draws its whole state and doesn't lean on the step drawn before it.
TEST_F(HistoryScreens, TheReplayerStepsThroughTheHandAsItsReplayDoes) {
    const size_t at = showdownHand();
    ASSERT_LT(at, hands.size()) << "no fixture hand reaches a showdown";
    const auto& hand = hands[at];
    auto r = Replayer::open(hand);
    const hh::Replay replay(hand);
    ASSERT_TRUE(replay.ok()) << replay.error();
    ASSERT_EQ(r->steps(), replay.size());
    EXPECT_EQ(r->step(), 0u);
    EXPECT_EQ(boardShown(*r), 0u);
    // Every step draws the stacks, bets and board of the replay, forward and back alike.
    auto matches = [&](size_t step) {
        const auto& state = replay.at(step);
        EXPECT_EQ(boardShown(*r), state.board.size()) << "step " << step;
        for (const auto& s : state.seats) {
            // Seats count from 1 and cells from 0, so seat 3 is cells[2].
            const auto& cell = r->table->cells[size_t(s.seat - 1)];
            EXPECT_TRUE(cell->visible()) << "seat " << s.seat;
            // A seat with a bet out is checked by its bet, any other by its stack. Stacks are
            // therefore compared only while no bet of that seat is on the table.
            if (s.bet > 0) EXPECT_EQ(cell->betHolder->value, s.bet) << "step " << step << " seat " << s.seat;
            else EXPECT_EQ(cell->coinsHolder->value, s.stack) << "step " << step << " seat " << s.seat;
        }
        EXPECT_EQ(r->captionLabel->text(), HandText::step(hand, state));
    };
    // Right is pressed once per step, one time more than there are moves: with 10 steps, nine
    // presses move and the tenth must change nothing.
    for (size_t i = 0; i < replay.size(); ++i) {
        matches(r->step());
        key(zem::Key::Right);
    }
    EXPECT_EQ(r->step(), replay.size() - 1) << "the last step holds";
    // The index is unsigned, so it is tested before it is lowered; the body still runs for 0. The
    // last Left comes at step 0 and must hold there.
    for (size_t i = replay.size(); i-- > 0;) {
        matches(r->step());
        key(zem::Key::Left);
    }
    EXPECT_EQ(r->step(), 0u);
    // The end shows the winner; Home goes back.
    key(zem::Key::End);
    // The first winner of the first pot is enough here. A pot can have several winners, and a hand
    // several pots.
    const int winner = hand.pots[0].winners[0].seat;
    EXPECT_EQ(r->table->cells[size_t(winner - 1)]->statusText(), "WINNER");
    EXPECT_TRUE(r->table->cells[size_t(winner - 1)]->victoryBk->visible());
    key(zem::Key::Home);
    EXPECT_EQ(r->step(), 0u);
    // A street: the first step on it, with its cards.
    r->onAction(r->streets[1]);
    // streets[1] is the flop. The jump must land on the first step of that street, where its three
    // cards already lie.
    EXPECT_EQ(r->step(), replay.streetStart(hh::Street::Flop));
    EXPECT_EQ(boardShown(*r), 3u);
    r->dispose();
}

TEST_F(HistoryScreens, PlayAdvancesAtTheChosenSpeedAndStopsAtTheEnd) {
    // Any hand will do for playing, so the first one stands in when no hand reaches a showdown.
    auto r = Replayer::open(hands[showdownHand() < hands.size() ? showdownHand() : 0]);
    key(zem::Key::Other, ' ');
    EXPECT_TRUE(r->playing());
    EXPECT_TRUE(r->btnPause->visible());
    EXPECT_FALSE(r->btnPlay->visible());
    // The waits stop 50 ms short of a step and then go 50 ms past it, so no check falls on the
    // very moment the step changes.
    wait(Replayer::kStepMs - 50);
    EXPECT_EQ(r->step(), 0u);
    wait(100);
    EXPECT_EQ(r->step(), 1u);
    // Twice as fast: the next step comes after half the time.
    r->onAction(r->btnSpeed);
    // The button and the Up key climb the same ladder of 1, 2 and 4. Up holds at 4, and Down goes
    // back to 2.
    EXPECT_EQ(r->speed(), 2);
    wait(Replayer::kStepMs / 2 + 50);
    EXPECT_EQ(r->step(), 2u);
    key(zem::Key::Up);
    EXPECT_EQ(r->speed(), 4);
    key(zem::Key::Up);
    EXPECT_EQ(r->speed(), 4) << "the fastest speed holds";
    key(zem::Key::Down);
    EXPECT_EQ(r->speed(), 2);
    // Paused, it stays.
    key(zem::Key::Other, ' ');
    EXPECT_FALSE(r->playing());
    const size_t paused = r->step();
    // Two full steps at normal speed would be four at the present speed of 2, so a timer still
    // running would surely show.
    wait(Replayer::kStepMs * 2);
    EXPECT_EQ(r->step(), paused);
    // Played to the end, it stops there; played again, it starts over.
    r->play();
    // The speed is still 2, so this wait is more than twice what the rest of the hand needs,
    // wherever it was paused.
    wait(Replayer::kStepMs * int64_t(r->steps()));
    EXPECT_EQ(r->step(), r->steps() - 1);
    EXPECT_FALSE(r->playing());
    r->play();
    EXPECT_EQ(r->step(), 0u);
    // Escape closes it.
    key(zem::Key::Escape);
    EXPECT_TRUE(r->disposed());
}

TEST_F(HistoryScreens, TheTableButtonOpensTheLastHandOverTheHistory) {
    // The table's side features carry the button; its tap is a request to the screens.
    QuietTable table;
    TableSideFeatures side{table};
    side.createButtons();
    ASSERT_TRUE(side.btnHistory);
    EXPECT_TRUE(side.onClick(side.btnHistory));
    EXPECT_TRUE(popupScreens.asked("showHandHistory last"));
    // The screens open the history of the hands kept, and the newest in the replayer.
    HandHistory::add(hands[1]);
    HandHistory::add(hands[0]);
    EXPECT_EQ(HandHistory::hands().size(), 2u);
    EXPECT_EQ(HandHistory::last()->handId, hands[0].handId);
    // The tap above is checked only as a request; here the real screens carry it out. With true
    // they open the replayer on top of the list.
    realScreens.showHandHistory(true);
    auto* popup = open<HandHistoryPopup>();
    ASSERT_TRUE(popup);
    auto* r = open<Replayer>();
    ASSERT_TRUE(r) << "the newest hand opens in the replayer";
    EXPECT_EQ(r->hand().handId, hands[0].handId);
}

TEST_F(HistoryScreens, TappingAPointOfTheGraphReplaysItsHand) {
    auto popup = show(std::make_shared<HandHistoryPopup>(hands, HandHistoryPopup::TAB_BANKROLL));
    ASSERT_FALSE(popup->graph->dots.empty());
    const size_t dot = popup->graph->dots.size() / 2;
    popup->onAction(popup->graph->dots[dot]);
    auto* r = open<Replayer>();
    ASSERT_TRUE(r);
    // Dots can be fewer than hands, since watched hands get none, so a dot finds its hand through
    // shown and not by its own index.
    EXPECT_EQ(r->hand().handId, hands[popup->graph->shown[dot].hand].handId);
}

TEST_F(HistoryScreens, ExportsAllHandsOrTheOneReplayedAsTextForTrackingTools) {
    // mkdtemp writes the unique name over the X's, so it needs an array it may change, not a
    // string literal.
    char tmpl[] = "/tmp/zem-export-XXXXXX";
    const std::string folder = ::mkdtemp(tmpl);
    auto popup = show(std::make_shared<HandHistoryPopup>(hands));
    // This folder doesn't exist yet: the export has to make it.
    popup->exportFolder = folder + "/new";
    ASSERT_TRUE(popup->btnExportAll->visible());
    popup->onAction(popup->btnExportAll);
    // Each exported hand opens with this mark, so counting the marks counts the hands in a file.
    auto count = [](const std::string& path) {
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t n = 0;
        for (size_t at = text.find("Ignition Hand #"); at != std::string::npos;
             at = text.find("Ignition Hand #", at + 1))
            ++n;
        return n;
    };
    // The test doesn't assume a name for the file with all hands. It lists the folder, which must
    // hold that one file.
    std::vector<std::string> files;
    for (const auto& f : std::filesystem::directory_iterator(folder + "/new")) files.push_back(f.path().string());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(count(files[0]), hands.size());
    EXPECT_NE(popup->notice->text().find(files[0]), std::string::npos) << popup->notice->text();
    // From the replayer: the hand shown alone, told there too.
    popup->replay(0);
    auto* r = open<Replayer>();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->btnExport->visible());
    r->onAction(r->btnExport);
    // A single hand is saved under its hand id, in the folder the popup was given, so the replayer
    // follows the popup's setting.
    const std::string one = folder + "/new/zempoker-hand-" + std::to_string(hands[0].handId) + ".txt";
    EXPECT_EQ(count(one), 1u);
    EXPECT_NE(r->notice->text().find(one), std::string::npos);
    // A folder that cannot be made: the player is told, nothing claims success.
    std::ofstream(folder + "/taken") << "x";
    // "taken" is a plain file, so no folder can be made below it. The failure comes back as an
    // empty path and as a notice, not as an exception.
    popup->exportFolder = folder + "/taken/sub";
    EXPECT_EQ(popup->exportHands(hands), "");
    EXPECT_EQ(popup->notice->text(), "The hands could not be saved.");
    std::filesystem::remove_all(folder);
}

TEST(BankrollPoints, RunningTotalsAndTheBigHands) {
    // Makes a hand with one seat, whose net is end minus start. Seat 0 makes the viewer a watcher;
    // the record then goes to seat 3, so the hand still has chips that moved, just not the
    // viewer's.
    auto hand = [](int64_t id, int seat, hh::Chips start, hh::Chips end, hh::Chips bigBlind = 100) {
        hh::HandRecord h;
        h.handId = id;
        h.table.bigBlind = bigBlind;
        h.viewer.seat = seat;
        h.viewer.role = seat > 0 ? hh::ViewerRole::Player : hh::ViewerRole::Watcher;
        hh::SeatRecord s;
        s.seat = seat > 0 ? seat : 3;
        s.stack = start;
        s.endStack = end;
        h.seats.push_back(s);
        return h;
    };
    const std::vector<hh::HandRecord> hands = {
        hand(1, 2, 1000, 1100),  // +100
        hand(2, 0, 1000, 5000),  // watched: not on the graph
        hand(3, 2, 1100, 900),   // -200, the biggest loss
        hand(4, 2, 900, 3900),   // +3000: 30 big blinds
        hand(5, 2, 3900, 3950),  // +50
    };
    const auto points = BankrollGraph::points(hands);
    ASSERT_EQ(points.size(), 4u);
    const std::vector<size_t> hand_of = {0, 2, 3, 4};
    // The totals add up the viewer's own results: 100, then 100 - 200 = -100, then -100 + 3000 =
    // 2900, then 2950. The watched hand's +4000 must not enter, though the indexes in hand_of
    // still count it and skip from 0 to 2.
    const std::vector<hh::Chips> totals = {100, -100, 2900, 2950};
    // Hand 3 lost only two big blinds but is the biggest loss, so it is marked. Hand 4 won 30 big
    // blinds. The wins of 100 and 50, one big blind or less, stay plain.
    const std::vector<bool> big = {false, true, true, false};
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].hand, hand_of[i]) << i;
        EXPECT_EQ(points[i].total, totals[i]) << i;
        EXPECT_EQ(points[i].big, big[i]) << i;
    }
    // Watched hands alone leave the graph without points.
    EXPECT_TRUE(BankrollGraph::points({hand(9, 0, 10, 20)}).empty());
}
