// The table's widgets on their own: the turn frame, cards, amounts and the countdown badge.
#include "TableFixture.h"

#include "scenes/game/AnimatedBorder.h"
#include "scenes/game/BetHolder.h"
#include "scenes/game/Card.h"
#include "scenes/game/StartGame.h"
#include "sfs/CUtils.h"

namespace tabletest {
namespace {

using Widgets = TableTest;

// The frame is driven by hand: reset(n) sets how many updates a turn lasts, and each onUpdate is
// one frame of it. Progress is frames over total, so 50 of 800 is 0.0625. The cases fit pieces
// that take 1/8, 1/4, 1/4, 1/4 and 1/8 of the turn: piece 0 is half grown at 0.0625 and whole at
// 0.125, piece 2 is half grown at 0.5, and piece 4 runs from 0.875 to 1.
TEST_F(Widgets, TurnFrameFillsClockwiseByPhase) {
    auto framePtr = std::make_shared<AnimatedBorder>();
    auto& frame = *framePtr;
    const float w = Q::getTexture("frame-user-time")->width(), h = Q::getTexture("frame-user-time")->height();
    struct Case {
        int frames;  // frames run out of 800
        std::vector<bool> shown;
        int growing;     // the piece still growing
        float fraction;  // of its full length
    };
    const Case cases[] = {
        {50, {true, false, false, false, false}, 0, 0.5f},  // progress 0.0625
        {100, {true, true, false, false, false}, 1, 0.f},   // 0.125: the first whole, the second starts
        {400, {true, true, true, false, false}, 2, 0.5f},   // 0.5
        {750, {true, true, true, true, true}, 4, 0.5f},     // 0.9375
    };
    // Five pieces cover four sides: the first and the last are each half the width, the other
    // three are whole sides shortened by the frame's own cuts.
    const float full[] = {w / 2, h - frame.heightCut, w - frame.widthCut, h - frame.heightCut, w / 2};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        // One frame serves all cases, so reset must also clear the pieces the case before left
        // showing.
        frame.reset(800);
        for (int i = 0; i < c.frames; ++i) frame.onUpdate();
        for (int p = 0; p < AnimatedBorder::kPieces; ++p) EXPECT_EQ(frame.pieceVisible(p), c.shown[p]) << "piece " << p;
        EXPECT_NEAR(frame.pieceLength(c.growing), c.fraction * full[c.growing], 0.01);
        // The piece before the growing one must have reached its full length. Piece 0 has none
        // before it.
        if (c.growing > 0) {
            EXPECT_NEAR(frame.pieceLength(c.growing - 1), full[c.growing - 1], 0.01);
        }
    }
    // Past the end the frame stays whole.
    frame.reset(10);
    for (int i = 0; i < 30; ++i) frame.onUpdate();
    // Thirty updates on a turn of ten leave the counter at 11: it stops one past the limit instead
    // of running on.
    EXPECT_EQ(frame.counter, 11);
    EXPECT_NEAR(frame.pieceLength(4), full[4], 0.01);
    // A turn of no time shows nothing.
    frame.reset(0);
    for (int i = 0; i < 5; ++i) frame.onUpdate();
    for (int p = 0; p < AnimatedBorder::kPieces; ++p) EXPECT_FALSE(frame.pieceVisible(p));
}

// A code is two characters of rank, padded with "_" or "0", and one letter of suit. The rank
// symbols are numbered with the ace at 11, then jack 12, queen 13 and king 14, so these numbers
// don't follow the usual order of the cards.
TEST_F(Widgets, CardFacesFromCodes) {
    struct Case {
        const char* code;
        const char* rank;
        const char* suit;
        uint32_t colour;
    };
    const Case cases[] = {{"_AS", "sym-11", "sym-spades", 0x141414},   {"10H", "sym-10", "sym-hearts", 0xC8102E},
                          {"_KD", "sym-14", "sym-diamonds", 0xC8102E}, {"_JC", "sym-12", "sym-clubs", 0x141414},
                          {"_QH", "sym-13", "sym-hearts", 0xC8102E},   {"02C", "sym-2", "sym-clubs", 0x141414}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto card = std::make_shared<Card>(0);
        card->generate(CUtils::getCardNumber(c.code), CUtils::getCardSuit(c.code));
        // With false the card turns at once, so its face can be checked without running any ticks.
        card->switchFront(false);
        EXPECT_TRUE(shows(card->rankSym, c.rank));
        EXPECT_TRUE(shows(card->suitBig, c.suit));
        EXPECT_EQ(card->rankSym->color(), c.colour);
        // The suits are white in the art: both copies take the rank's colour.
        EXPECT_EQ(card->suitSmall->color(), c.colour);
        EXPECT_EQ(card->suitBig->color(), c.colour);
        EXPECT_TRUE(shows(card->bk, "card-default-bg"));
        EXPECT_TRUE(card->rankSym->visible());
    }
    // A code that names no card shows the back.
    auto odd = std::make_shared<Card>(1);
    // Both parsers must give generate something it accepts even for nonsense, and turning such a
    // card face up must still leave the back showing and the rank hidden.
    odd->generate(CUtils::getCardNumber("ZZZ"), CUtils::getCardSuit("ZZZ"));
    odd->switchFront(false);
    EXPECT_TRUE(shows(odd->bk, "card-back"));
    EXPECT_FALSE(odd->rankSym->visible());
}

// Hole cards lie side by side so that the first card's corner stays readable: its widest
// rank ("10") and its small suit end before the second card begins, and both lie in the seat.
TEST_F(Widgets, HoleCardsLeaveTheFirstCornerReadable) {
    auto seat = game->cells.at(0);
    for (const char* second : {"_KS", "_AH", "02D"}) {
        SCOPED_TRACE(second);
        seat->cards[0]->generate(CUtils::getCardNumber("10H"), CUtils::getCardSuit("10H"));
        seat->cards[1]->generate(CUtils::getCardNumber(second), CUtils::getCardSuit(second));
        seat->originalCards();
        seat->switchCardsFront(false);
        const auto& first = *seat->cards[0];
        const auto& next = *seat->cards[1];
        // A symbol's x counts from its own card, so the card's x is added to compare it with the
        // second card, which is placed in the seat.
        const float rankRight = first.x() + first.rankSym->x() + first.rankSym->width();
        const float suitRight = first.x() + first.suitSmall->x() + first.suitSmall->width();
        EXPECT_LT(rankRight, next.x());
        EXPECT_LT(suitRight, next.x());
        EXPECT_GE(first.x(), 0.f);
        EXPECT_LE(next.x() + next.cardWidth(), seat->bk->width() + 0.5f);
    }
}

// The flip takes 30 ticks. The back stays through tick 19, the face is put on at tick 20, and the
// last ten ticks bring scale and rotation back to rest.
TEST_F(Widgets, AnimatedFlipShowsTheFaceInItsLastThird) {
    auto card = std::make_shared<Card>(0);
    // iX and iY are the card's home. Its x must be back at 10 once the flip is over.
    card->iX = 10;
    card->iY = 20;
    card->generate(1, 2);
    card->switchFront(true);
    EXPECT_TRUE(card->isFront);
    EXPECT_TRUE(shows(card->bk, "card-back"));
    ticks(19);
    EXPECT_TRUE(shows(card->bk, "card-back"));
    ticks(1);
    EXPECT_TRUE(shows(card->bk, "card-default-bg"));
    ticks(10);
    EXPECT_FLOAT_EQ(card->scaleX(), 1.f);
    EXPECT_NEAR(card->rotation(), 0.f, 1e-5);
    EXPECT_FLOAT_EQ(card->x(), 10.f);
    // Turned face up again: only back home at scale 1.
    card->setScale(0.5f);
    card->switchFront(true);
    EXPECT_FLOAT_EQ(card->scaleX(), 1.f);
    // No tween may be left: a card that already shows its front is set in place at once, not
    // flipped a second time.
    EXPECT_EQ(QTweenManager::count(), 0u);
}

TEST_F(Widgets, AmountsAndCountdown) {
    auto linePtr = std::make_shared<BetHolder>(0, "right");
    auto& line = *linePtr;
    line.setBet(0);
    EXPECT_EQ(line.label->text(), "$0");
    line.setBet(1500);
    EXPECT_EQ(line.label->text(), "$1.5K");
    // Only the label is shortened to "$1.5K"; value keeps the exact amount.
    EXPECT_EQ(line.value, 1500);

    auto badgePtr = std::make_shared<StartGame>();
    auto& badge = *badgePtr;
    badge.start(0);
    EXPECT_FALSE(badge.visible()) << "no seconds: hidden at once";
    badge.start(3);
    EXPECT_TRUE(badge.visible());
    EXPECT_EQ(badge.label->text(), "3");
    advance(1000);
    EXPECT_EQ(badge.label->text(), "2");
    // One second took the badge from 3 to 2, and two more use up the rest, so it hides by itself.
    advance(2000);
    EXPECT_FALSE(badge.visible());
    badge.start(5);
    badge.stop();
    // Waiting out the whole five seconds shows that no tick left over from start brings a stopped
    // badge back.
    advance(5000);
    EXPECT_FALSE(badge.visible());
}

// The replies put the table into a running turn, and from there drawing alone must move both
// clocks. Ten frames turn the long hand by 1.0, which is 0.1 a frame. The border counts the same
// frames, so after 10 + 50 it stands at 60 of 120, half of the turn.
TEST_F(Widgets, TableFrameDrawsTheTimerAndClock) {
    reply("M009", concat({{"skip", "5", "true", "5000", "0"}, {"55", "1", "3", "9", "100"}}));
    reply("M012", {"5", "0", "0", "0", "0"});
    reply("MG02", {"77", "5", "2", "0", "3", "4", "0", "100", "3000"});
    // Taken after the replies, so the difference holds only what the drawn frames add.
    const float before = game->startGame->gameTimer->longHand->rotation();
    for (int i = 0; i < 10; ++i) game->render();
    EXPECT_NEAR(game->startGame->gameTimer->longHand->rotation() - before, 1.0, 1e-3);
    for (int i = 0; i < 50; ++i) game->render();
    EXPECT_EQ(game->animatedBorder->counter, 60);
    EXPECT_EQ(game->animatedBorder->maxTimer, 120);
}

}  // namespace
}  // namespace tabletest
