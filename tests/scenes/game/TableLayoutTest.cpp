// The table on screens of several shapes: every seat clear of the action bar and on screen,
// and every action button the first thing under its own centre.
#include "FitCheck.h"
#include "TableFixture.h"

#include <algorithm>

#include "scenes/popups/Bank.h"
#include "sfs/CEvent.h"
#include "sfs/records/SfsIngame.h"

namespace tabletest {
namespace {

// Measures real positions after layout, in stage pixels with half a pixel of slack for float
// rounding. Tests that need another screen shape rebuild the whole fixture inside the test body.
class TableLayout : public TableTest {
protected:
    // Size is read only when SetUp calls start(), so width and height must change between TearDown
    // and SetUp. The calls stay balanced with the test framework's own SetUp before and TearDown
    // after the body. References into the old game must not be used after this.
    void restartAt(float w, float h) {
        TearDown();
        width = w;
        height = h;
        SetUp();
    }
    // Bounds are taken in the stage's coordinates, since seats and buttons have different parents
    // and their local positions can't be compared.
    zem::Rect onStage(const zem::DisplayObject& o) const { return o.getBounds(stage.get()); }
};

TEST_F(TableLayout, SeatsStayClearOfTheActionBarOnEveryScreenShape) {
    const std::pair<float, float> sizes[] = {{1024, 768}, {1280, 900},  {1920, 1080},
                                             {1600, 800}, {2000, 1000}, {2340, 1080}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(int(w)) + "x" + std::to_string(int(h)));
        restartAt(w, h);
        // Seats all round the table: the three of the fixture and the bottom and side seats.
        joinThree();
        // With 2, 5 and 8 already seated this fills eight places; 3 and 4 stay empty. Uids start
        // at 200 to keep clear of the fixture's players: seat 6 gets "206" and "P6".
        for (int n : {1, 6, 7, 9, 10})
            reply("M008", concat({{std::to_string(n), "true", "1200"},
                                  profile(std::to_string(200 + n), "P" + std::to_string(n))}));
        game->onResize();
        dealThree();
        // Ticks drive the tweens only and leave the clock alone, so the deal can finish without
        // any turn time passing.
        ticks(300);
        // The second value is the seat to act. It has to be 5, the local player's, for the fold,
        // call and raise buttons to be measured.
        reply("MG02", {"77", "5", "15", "1", "3", "5", "100", "200", "3000"});
        auto& bar = *game->bottomPart;
        ASSERT_TRUE(bar.btnFold->visible());

        // Starts at the screen's bottom edge and moves up to the highest visible button; hidden
        // buttons must not count, as their place says nothing about the bar on show.
        float barTop = h;
        for (const auto& b : {std::static_pointer_cast<zem::DisplayObject>(bar.btnFold),
                              std::static_pointer_cast<zem::DisplayObject>(bar.btnCall),
                              std::static_pointer_cast<zem::DisplayObject>(bar.btnRaise),
                              std::static_pointer_cast<zem::DisplayObject>(bar.btnChat)}) {
            if (b->visible()) barTop = std::min(barTop, onStage(*b).y);
        }
        for (auto& c : game->cells) {
            if (!c->visible()) continue;
            SCOPED_TRACE("seat " + std::to_string(c->position + 1));
            const zem::Rect r = onStage(*c->bk);
            EXPECT_LE(r.y + r.height, barTop + 0.5f) << "a seat under the action bar";
            EXPECT_GE(r.x, -0.5f);
            EXPECT_LE(r.x + r.width, w + 0.5f);
            EXPECT_GE(r.y, -0.5f);
        }
        // Whatever stands on the table, a tap in the middle of a button reaches that button.
        for (const auto& b : {std::static_pointer_cast<zem::DisplayObject>(bar.btnFold),
                              std::static_pointer_cast<zem::DisplayObject>(bar.btnCall),
                              std::static_pointer_cast<zem::DisplayObject>(bar.btnRaise)}) {
            const zem::Rect r = onStage(*b);
            // The hit may be a label or picture inside the button, so the parents are climbed
            // until the button itself turns up. A hit on nothing leaves the loop at once and fails
            // as "nothing".
            zem::DisplayObject* hit = stage->hitTest({r.x + r.width / 2, r.y + r.height / 2});
            bool mine = false;
            for (auto* o = hit; o && !mine; o = o->parent()) mine = o == b.get();
            EXPECT_TRUE(mine) << b->name() << " is covered by " << (hit ? hit->name() : "nothing");
        }
    }
}

TEST_F(TableLayout, TheFreeBonusButtonStaysClearOfTheOpenSlider) {
    for (const auto& [w, h] : {std::pair{1024.f, 768.f}, {1920.f, 1080.f}, {2340.f, 1080.f}, {1600.f, 800.f}}) {
        SCOPED_TRACE(std::to_string(int(w)) + "x" + std::to_string(int(h)));
        restartAt(w, h);
        COfferChips daily;
        daily.extra_flag = 2;
        daily.chips = 2500;
        // The offer list is static and must be filled before the scene is opened again: the table
        // that SetUp made was built without this offer.
        Bank::TOTAL_FUNDS_ITEMS = {daily};
        game = std::dynamic_pointer_cast<Game>(Q::changeScene("Game"));  // a table that offers the bonus
        ASSERT_TRUE(game && game->btnFreeBonus);
        joinThree();
        dealThree();
        ticks(300);
        reply("MG02", {"77", "5", "15", "1", "3", "5", "100", "200", "3000"});
        // Taken only after joinThree(), because the join reply makes the fixture point game at a
        // fresh table.
        auto& bar = *game->bottomPart;
        game->onClick(bar.btnRaise);
        ASSERT_TRUE(bar.slider->visible());
        // Both drives are needed: ticks move the tweens, advance() fires the timers.
        ticks(20);
        advance(1000);  // the slider settles on the bar
        const zem::Rect bonus = onStage(*game->btnFreeBonus);
        for (const auto& part : {std::static_pointer_cast<zem::DisplayObject>(bar.slider),
                                 std::static_pointer_cast<zem::DisplayObject>(bar.slider->tooltip)}) {
            const zem::Rect r = onStage(*part);
            // Two boxes are apart when a gap exists on at least one axis. A bonus at x 10, 100
            // wide, passes beside a part at 109.6, since 110 <= 110.1; at 109 it would need a
            // vertical gap.
            const bool apart = bonus.x + bonus.width <= r.x + 0.5f || r.x + r.width <= bonus.x + 0.5f ||
                               bonus.y + bonus.height <= r.y + 0.5f || r.y + r.height <= bonus.y + 0.5f;
            EXPECT_TRUE(apart) << "Free Bonus at " << bonus.x << "," << bonus.y << " covers the slider part at " << r.x
                               << "," << r.y;
        }
        // Keeping clear of the slider must not be won by pushing the button off the left edge.
        EXPECT_GE(bonus.x, 0);
        fitcheck::picture(*stage, "free bonus " + std::to_string(int(w)));
    }
}

TEST_F(TableLayout, TheChatStripKeepsToTheActionBarAndTheDotToTheSeated) {
    // Raises the chat event straight on the stage, bypassing the fake connection, so no reply has
    // to be framed or polled.
    auto say = [this](const std::string& text) {
        auto line = std::make_shared<SfsIngameChat>();
        line->uid = 9;
        line->username = "Bob";
        line->mess = text;
        CEvent::dispatch<SfsIngameChat>(*stage, CEvent::SFS_INGAME_CHAT, line);
    };
    joinThree();
    dealThree();  // the hand's start takes the waiting notice down
    ticks(300);
    auto& bar = *game->bottomPart;
    say("good luck");
    say("nice hand, well played everyone");
    say("one more and I'm off");
    ticks(10);
    fitcheck::picture(*stage, "chat strip in the bar");  // with ZEM_FIT_SHOTS set
    const auto& strip = *bar.chatStrip;
    ASSERT_TRUE(strip.txChat->visible());
    EXPECT_TRUE(strip.imgBtnChat->visible());
    const zem::Rect r = onStage(*strip.txChat);
    EXPECT_GE(r.y, height - bar.barHeight() - 0.5f) << "the strip stands in the bar, not on the felt";
    EXPECT_LE(r.y + r.height, height + 0.5f);
    // Together with the next check this holds the strip in the gap between the call button's right
    // edge and the chat button's left edge.
    EXPECT_GE(r.x, onStage(*bar.btnCall).x + onStage(*bar.btnCall).width);
    EXPECT_LE(r.x + r.width, onStage(*bar.btnChat).x + 0.5f);
    for (auto& c : game->cells) {
        if (!c->visible()) continue;
        const zem::Rect seat = onStage(*c->bk);
        EXPECT_LE(seat.y + seat.height, r.y + 0.5f) << "seat " << c->position + 1;
    }
    // A notice takes the strip's place while it shows; the lines wait behind it.
    bar.showNotification("", "notice");
    EXPECT_FALSE(strip.txChat->visible());
    bar.hideNotification();
    EXPECT_TRUE(strip.txChat->visible());

    // Watching: no chat button, so no dot for lines that come in.
    restartAt(1024, 768);
    // Own seat 0 means watching. The flag and stack that follow a taken seat are then left out, so
    // the "1" is already the number of player records, here Ann's alone.
    reply(
        "M009",
        concat({{"skip", "0", "1", "2", "true", "3000", "false"}, profile("7", "Ann"), {"55", "1", "3", "9", "100"}}));
    say("hello table");
    EXPECT_FALSE(game->bottomPart->btnChat->visible());
    EXPECT_FALSE(game->bottomPart->chatStrip->imgBtnChat->visible());
}

TEST_F(TableLayout, AResizeMidHandLandsWhatWasUnderWay) {
    joinThree();
    dealThree();
    // A full deal gets 300 ticks elsewhere; 100 stops it part way. The assertion below proves that
    // cards are still flying, without which the resize would have nothing to land.
    ticks(100);  // some cards still in the air
    ASSERT_TRUE(std::any_of(game->card_anim.begin(), game->card_anim.end(), [](auto& f) { return f->visible(); }));
    // Clearing the tweens means no flight can finish by itself, so the resize has to put cards,
    // faces and sound into their final state.
    Q::onResize(true);  // the window's resize: running tweens cleared
    for (auto& f : game->card_anim) EXPECT_FALSE(f->visible()) << "a card left in the air";
    for (int n : {2, 5, 8}) {
        SCOPED_TRACE("seat " + std::to_string(n));
        EXPECT_TRUE(seat(n).cards[0]->visible() && seat(n).cards[1]->visible());
    }
    EXPECT_TRUE(seat(5).cards[0]->isFront && seat(5).cards[1]->isFront) << "own cards face up";
    EXPECT_FALSE(game->sndAnimCards) << "the dealing sound ends with the last card";

    // The flop comes: bets fly to the pot, then the cards turn; a resize in the middle of both.
    reply("MG02", {"77", "2", "15", "1", "3", "5", "100", "200", "3000"});
    // The pot, 300, follows the three board cards; it is the amount the pot label must show even
    // though the bets' flight is cut short.
    reply("MG03", {"80", "5", "15", "2900", "2", "100", "100", "10H", "_KD", "02C", "300", "0", "0", "3", "4", "0",
                   "100", "4900"});
    advance(1000);  // the round ends
    ticks(20);
    Q::onResize(true);
    for (auto& b : game->bets) EXPECT_FLOAT_EQ(b->alpha(), 0.f) << "a bet left on its way";
    EXPECT_FLOAT_EQ(game->betHolder->alpha(), 1.f);
    EXPECT_EQ(game->betHolder->label->text(), "$300");
    advance(250);
    ticks(12);  // the second card mid-turn
    Q::onResize(true);
    // Only the first two cards are checked, one turned and one caught half way; the third has not
    // started yet.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("board card " + std::to_string(i));
        const auto& c = game->cards[i];
        EXPECT_TRUE(c->isFront);
        // A turn squeezes the card's width, so a cut tween could leave it too narrow to see.
        EXPECT_FLOAT_EQ(c->scaleX(), 1.f) << "a card left edge-on";
        EXPECT_NEAR(c->rotation(), 0.f, 1e-5);
        EXPECT_TRUE(shows(c->bk, "card-default-bg"));
    }
    // The third card's turn is started by the clock, not by a tween, and so must survive the
    // clearing.
    advance(250);
    ticks(60);
    EXPECT_TRUE(shows(game->cards[2]->bk, "card-default-bg")) << "later turns still run";
}

}  // namespace
}  // namespace tabletest
