// The local player's turn: pre-selections resolved when the turn comes, the slider, the taps
// and keys, all carrying the turn's token.
#include "TableFixture.h"

#include "display/KeyboardEvent.h"

namespace tabletest {
namespace {

// Feeds the table server messages and checks which requests the local player's bar sends back.
// othersTurn stops at Ann's turn, where choices can be made ahead; myTurn then brings Mia's turn
// with a token, three button codes and the slider's range. A choice made ahead, a tap or a key
// becomes an RG request carrying that token: RG01 fold, RG02 call, RG03 check, RG04 bet, RG05
// raise, RG06 all-in. sent() hands over the requests made since it was last asked, so each check
// concerns the latest step.
class ActionBar : public TableTest {
protected:
    // The countdown with Mia seated, then Ann's turn (the pre-selection buttons are offered).
    void othersTurn() {
        joinThree();
        dealThree();
        ticks(300);
        reply("MG02", {"77", "2", "15", "1", "3", "5", "100", "200", "3000"});
        // Drops what joining and dealing have sent, so the tests count the player's own actions
        // alone.
        zone->requests.clear();
    }
    // Ann acts and Mia's turn comes with the given button codes.
    void myTurn(const std::string& b1, const std::string& b2, const std::string& b3, const std::string& min = "200",
                const std::string& max = "4950") {
        // The first field is the turn's token, which comes back in the request. The last two are
        // the lowest and highest amounts of the slider.
        reply("MG04", {"78", "5", "15", "skip", "2900", "2", "100", "100", "", b1, b2, b3, "50", min, max});
        advance(1000);
    }
    BottomPart& bar() { return *game->bottomPart; }
};

// One choice made ahead, the codes offered when the turn comes, and the command that should
// follow.
struct AutoCase {
    const char* name;
    // A pointer to a member and not to a button, because each case gets a new table and the button
    // has to be looked up on the current bar.
    std::shared_ptr<ButtonAutoState> BottomPart::*button;
    const char* b1;
    const char* b2;
    const char* b3;
    const char* sentCmd;  // nullptr: nothing sent
};

TEST_F(ActionBar, PreSelectionsResolveWhenTheTurnComes) {
    const AutoCase cases[] = {
        {"check against a call sends nothing", &BottomPart::btnCheckAuto, "1", "3", "5", nullptr},
        {"check when check is offered", &BottomPart::btnCheckAuto, "0", "3", "4", "RG03"},
        {"check/fold against a bet folds", &BottomPart::btnCheckFoldAuto, "1", "3", "5", "RG01"},
        {"check/fold checks when it can", &BottomPart::btnCheckFoldAuto, "0", "3", "4", "RG03"},
        {"call/any calls", &BottomPart::btnCallAnyAuto, "1", "3", "5", "RG02"},
        {"call/any with only the left all-in", &BottomPart::btnCallAnyAuto, "2", "3", "6", "RG06"},
        {"fold whatever is offered", &BottomPart::btnFoldAuto, "0", "3", "4", "RG01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the table for each case. The calls stay in pairs, as GoogleTest made the first
        // SetUp and will make the last TearDown.
        TearDown();
        SetUp();
        othersTurn();
        tap(bar().*c.button);
        EXPECT_TRUE((bar().*c.button)->selected());
        myTurn(c.b1, c.b2, c.b3);
        auto requests = sent();
        if (c.sentCmd) {
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].cmd, c.sentCmd);
            // The token is that of Mia's turn, 78, although the choice was tapped during Ann's
            // turn, 77.
            EXPECT_EQ(requests[0].params, (Values{"78"}));
        } else {
            EXPECT_TRUE(requests.empty());
        }
        EXPECT_EQ(bar().autoSelected, "") << "the selection is used once";
        EXPECT_FALSE((bar().*c.button)->selected());
        // Once the choice made ahead has acted, the turn's buttons go at once, as after a tap;
        // when it fits nothing offered, they wait for the player.
        for (const char* code : {c.b1, c.b2, c.b3})
            EXPECT_EQ(bar().buttonForCode(std::stoi(code))->visible(), c.sentCmd == nullptr) << "button " << code;
        if (c.sentCmd) {
            EXPECT_FLOAT_EQ(bar().btnFoldAuto->alpha(), 0.4f) << "the bar is disabled";
        }
    }
}

TEST_F(ActionBar, ActionsByPointerTakeTheButtonsAwayAtOnce) {
    // As a mouse plays: the pointer rests on the button, presses and lifts, and stays there for
    // the next turn.
    game->ready = true;
    othersTurn();
    struct PointerCase {
        const char* b1;
        const char* b2;
        const char* b3;
        std::shared_ptr<ButtonBrown2> BottomPart::*button;
        const char* cmd;
    };
    // Fold comes twice in a row, so the same button has to return and work under a pointer that
    // never left it.
    const PointerCase cases[] = {
        {"1", "3", "5", &BottomPart::btnFold, "RG01"},        {"1", "3", "5", &BottomPart::btnFold, "RG01"},
        {"0", "3", "4", &BottomPart::btnCheck, "RG03"},       {"1", "3", "5", &BottomPart::btnCall, "RG02"},
        {"2", "3", "6", &BottomPart::btnAllInStanga, "RG06"},
    };
    // Each turn has its own token, 78 to 82 over the five cases, so a request that kept an old one
    // would show.
    int token = 78;
    // The clock of the pointer events runs on through the cases. The first hovers at 1.5, presses
    // at 1.6 and lifts at 1.7.
    double t = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd);
        reply("MG04", {std::to_string(token), "5", "15", "skip", "2900", "2", "100", "100", "", c.b1, c.b2, c.b3, "50",
                       "200", "4950"});
        advance(1000);
        auto button = bar().*c.button;
        ASSERT_TRUE(button->visible());
        const zem::Rect r = button->getBounds(stage.get());
        const float x = r.x + r.width / 2, y = r.y + r.height / 2;
        stage->hover(x, y, t += 0.5);
        stage->touchBegan(0, x, y, t += 0.1);
        stage->touchEnded(0, x, y, t += 0.1);
        // The pointer is reported at the same spot once more after the lift; this must neither
        // bring the button back nor send a second request.
        stage->hover(x, y, t);
        auto requests = sent();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].cmd, c.cmd);
        EXPECT_EQ(requests[0].params, (Values{std::to_string(token)}));
        // Goes through all codes from 0 to 6, so the buttons that were not tapped must be gone as
        // well.
        for (int code = 0; code <= 6; ++code) EXPECT_FALSE(bar().buttonForCode(code)->visible()) << "code " << code;
        EXPECT_FLOAT_EQ(bar().btnFoldAuto->alpha(), 0.4f);
        ++token;
    }
}

TEST_F(ActionBar, SecondTapClearsThePreSelection) {
    othersTurn();
    tap(bar().btnCallAnyAuto);
    // These strings are not the button codes: "3" is the check choice here, while code 3 in a turn
    // message goes with the fold button.
    EXPECT_EQ(bar().autoSelected, "2");
    tap(bar().btnCheckAuto);
    EXPECT_EQ(bar().autoSelected, "3");
    EXPECT_FALSE(bar().btnCallAnyAuto->selected());
    tap(bar().btnCheckAuto);
    EXPECT_EQ(bar().autoSelected, "");
    for (auto* b :
         {bar().btnFoldAuto.get(), bar().btnCheckAuto.get(), bar().btnCheckFoldAuto.get(), bar().btnCallAnyAuto.get()})
        EXPECT_FALSE(b->selected());
}

TEST_F(ActionBar, OnlyOneAllInIsOffered) {
    othersTurn();
    // Codes 2 and 6 both stand for going all-in. When they come together, the left button is shown
    // and the other stays hidden.
    myTurn("2", "3", "6");
    EXPECT_TRUE(bar().btnAllInStanga->visible());
    EXPECT_FALSE(bar().btnAllIn->visible());
    EXPECT_TRUE(bar().btnFold->visible());
}

TEST_F(ActionBar, SliderRangeAmountAndConfirm) {
    othersTurn();
    myTurn("0", "3", "4", "100", "10000");
    tap(bar().btnBet);
    EXPECT_TRUE(sent().empty()) << "the first tap opens the slider";
    EXPECT_TRUE(bar().slider->visible());
    EXPECT_EQ(bar().btnBet->label(), "CONFIRM");
    EXPECT_EQ(bar().slider->minimum(), 100);
    EXPECT_EQ(bar().slider->maximum(), 10000);
    EXPECT_EQ(bar().slider->value(), 100);
    // The amount grows with the square of the travel: half-way stands for a quarter (2,575),
    // shown on the table's step of 100.
    bar().slider->setValue(5050);
    EXPECT_EQ(bar().slider->realValue, 2600);
    EXPECT_EQ(bar().slider->tooltip->label(), "$2.6K");
    bar().slider->setValue(3333.4);
    EXPECT_EQ(bar().slider->value(), 3333) << "the position settles on a whole number";
    EXPECT_FALSE(bar().slider->allInShown());
    tap(bar().btnBet);
    auto requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].cmd, "RG04");
    // The travel counts from the settled position 3333: t is about 0.3266, and 100 + t * t * 9900
    // is about 1156, which goes to 1200 on the step of 100.
    const double t = (3333.0 - 100) / 9900;
    EXPECT_EQ(requests[0].params,
              (Values{"78", std::to_string(static_cast<int>(std::round((100 + t * t * 9900) / 100) * 100))}));
    EXPECT_FALSE(bar().slider->visible());
    EXPECT_FALSE(bar().btnBet->visible());
    // The label has to return from CONFIRM, since the next tap on this button opens the slider
    // again.
    EXPECT_EQ(bar().btnBet->label(), "BET");
}

// In these rows the step fits the largest power of ten not above the minimum: 200 gives 100, so
// 12263 becomes 12300, while 1000 gives 1000 and the same amount becomes 12000.
TEST(SliderSteps, AmountsKeepToTheStakesStepWithinTheRange) {
    struct Case {
        double amount, minimum, maximum;
        // Tells whether the slider stands at its end. Without it, 19980 would round to the maximum
        // of 20000 and so comes back as 19900, one step lower.
        bool atTop;
        double expected;
    } cases[] = {
        {12263, 200, 20000, false, 12300},  // $12.3K, not $12.26K
        {12263, 1000, 100000, false, 12000},
        {137, 50, 3000, false, 140},
        {7, 2, 90, false, 7},               // below 10 every chip counts
        {250, 200, 20000, false, 300},      // halves go up
        {201, 200, 20000, false, 200},      // never under the minimum
        {150, 150, 20000, false, 150},      // the minimum as it is, off the step
        {19980, 200, 20000, false, 19900},  // short of the top: under the maximum
        {19999, 200, 19999, true, 19999},   // the top is everything
        {5000, 5000, 5000, false, 5000},    // a range of one amount
    };
    for (const auto& c : cases)
        EXPECT_EQ(SliderType1::snapToStep(c.amount, c.minimum, c.maximum, c.atTop), c.expected)
            << c.amount << " in " << c.minimum << ".." << c.maximum;
}

TEST_F(ActionBar, BetWithTheSliderAtTheTopGoesAllIn) {
    othersTurn();
    myTurn("0", "3", "4", "100", "10000");
    tap(bar().btnBet);
    bar().slider->setValue(10000);
    EXPECT_TRUE(bar().slider->allInShown());
    // The all-in mark is already counted as shown, but its alpha is read after ten ticks.
    ticks(10);
    EXPECT_FLOAT_EQ(bar().slider->allIn->alpha(), 1.f);
    tap(bar().btnBet);
    auto requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    // At the top, the bet button sends the all-in command with the token alone, not RG04 with an
    // amount.
    EXPECT_EQ(requests[0].cmd, "RG06");
    EXPECT_EQ(requests[0].params, (Values{"78"}));
}

TEST_F(ActionBar, RangeWithoutWidthConfirmsAllIn) {
    othersTurn();
    // With both ends at 4950, the share of travel would be 0 / 0, so the slider needs its own
    // answer here: the one amount there is, not rounded to a step.
    myTurn("1", "3", "5", "4950", "4950");
    tap(bar().btnRaise);
    EXPECT_EQ(bar().slider->realValue, 4950);
    EXPECT_EQ(bar().slider->tooltip->label(), "$4.95K");
    tap(bar().btnRaise);
    auto requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].cmd, "RG06");
}

TEST_F(ActionBar, KeysPlayTheOfferedButtons) {
    othersTurn();
    myTurn("1", "3", "5", "200", "4950");
    EXPECT_TRUE(game->onKey('r'));
    EXPECT_TRUE(bar().isOpenned) << "R opens the slider";
    game->onKey(0x40000052);  // up
    EXPECT_GT(bar().slider->value(), 200);
    // Two wheel steps down against one key step up: the value must stop at the minimum of 200.
    game->onWheel(-1);
    game->onWheel(-1);
    EXPECT_EQ(bar().slider->value(), 200);
    EXPECT_TRUE(sent().empty());
    // This press goes through the stage's key event instead of a direct onKey call, so the
    // listener is tested too.
    zem::KeyboardEvent key(zem::DisplayEvents::KEY_DOWN, zem::Key::Other, 'r', false, false, false);
    stage->dispatchEvent(key);  // again: confirms
    auto requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].cmd, "RG05");
    // The slider rests at its lower end, so the raise carries the minimum of 200 after the token.
    EXPECT_EQ(requests[0].params, (Values{"78", "200"}));
    EXPECT_FALSE(game->onKey('c')) << "nothing offered after acting";
    // On the next turn, letters typed into a focused text field do not act.
    reply("MG04", {"80", "5", "15", "skip", "4000", "2", "0", "200", "", "1", "3", "5", "50", "200", "4000"});
    advance(1000);
    auto field = zem::TextField::create(100, 20);
    field->setAcceptsTextInput(true);
    game->addChild(field);
    // The same letter is sent twice, first with the field focused and then with the focus cleared.
    // Only the second may fold.
    stage->setFocus(field);
    zem::KeyboardEvent typed(zem::DisplayEvents::KEY_DOWN, zem::Key::Other, 'f', false, false, false);
    field->dispatchEvent(typed);
    EXPECT_TRUE(sent().empty());
    stage->setFocus(nullptr);
    zem::KeyboardEvent fold(zem::DisplayEvents::KEY_DOWN, zem::Key::Other, 'f', false, false, false);
    stage->dispatchEvent(fold);
    auto folded = sent();
    ASSERT_EQ(folded.size(), 1u);
    EXPECT_EQ(folded[0].cmd, "RG01");
    EXPECT_EQ(folded[0].params, (Values{"80"}));
    EXPECT_EQ(bar().btnFold->keyHint->text(), "F");
}

TEST_F(ActionBar, TurnTimingOutWithTheSliderOpenClosesIt) {
    othersTurn();
    myTurn("1", "3", "5");
    // A single tap opens the slider without sending anything, so the turn is still open when the
    // server ends it.
    tap(bar().btnRaise);
    EXPECT_TRUE(bar().isOpenned);
    // Mia timed out: the server reports her fold.
    reply("MG04", {"79", "8", "15", "skip", "4950", "1", "0", "50", "", "0", "3", "4", "0", "200", "3900"});
    // No time is advanced after the message: the slider and the button must go as soon as it is
    // handled.
    EXPECT_FALSE(bar().isOpenned);
    EXPECT_FALSE(bar().slider->visible());
    EXPECT_FALSE(bar().btnRaise->visible());
    EXPECT_EQ(bar().btnRaise->label(), "RAISE");
    // Seat 5 is Mia's, and her cards go with the fold the server reported.
    EXPECT_FALSE(seat(5).cards[0]->visible());
}

TEST_F(ActionBar, TheOwnTurnFlashesAnUnfocusedWindowBesidesItsSound) {
    othersTurn();
    stage->dispatch(zem::DisplayEvents::DEACTIVATE);
    // Makes sure the window really counts as unfocused; otherwise a missing flash would say
    // nothing about the bar.
    ASSERT_FALSE(Q::active());
    myTurn("1", "3", "5");
    EXPECT_EQ(fakeScreens.count("flashWindow"), 1);
    EXPECT_EQ(played("rand_jucator"), 1) << "the turn's sound plays as well";
    // Mia acts here, so that the next message opens a new turn with token 79.
    tap(bar().btnCall);

    // With the focus back, the next own turn only sounds.
    stage->dispatch(zem::DisplayEvents::ACTIVATE);
    ASSERT_TRUE(Q::active());
    reply("MG04", {"79", "5", "15", "skip", "3900", "5", "200", "200", "", "1", "3", "5", "100", "300", "4900"});
    advance(1000);
    ASSERT_TRUE(bar().btnCall->visible());
    // Both counts run through the whole test: the flash stays at 1 from the first turn, while the
    // sound goes from 1 to 2.
    EXPECT_EQ(fakeScreens.count("flashWindow"), 1);
    EXPECT_EQ(played("rand_jucator"), 2);
}

}  // namespace
}  // namespace tabletest
