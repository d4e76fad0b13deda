// What a seat shows: names on one line however long, no bet line without a bet, and the
// picture's placeholder turning until the picture is in.
#include "TableFixture.h"

#include <cmath>

#include "assets/PictureLoader.h"
#include "display/Bitmap.h"
#include "display/EnterFrameEvent.h"
#include "http/FakeTransport.h"
#include "http/HttpClient.h"

namespace tabletest {
namespace {

using SeatLook = TableTest;

// The status label's text is drawn on one line inside the label.
void expectOneLine(Cell& c, float oneLineHeight) {
    const auto bounds = c.txStatus->textBounds();
    EXPECT_LE(bounds.width, c.txStatus->width()) << c.txStatus->text();
    EXPECT_GT(bounds.height, 0.f);
    EXPECT_LE(bounds.height, oneLineHeight + 1.f) << c.txStatus->text();
    EXPECT_LE(bounds.y + bounds.height, c.txStatus->height() + 0.5f) << "the name stays above the picture";
}

TEST_F(SeatLook, LongNamesStayOnTheSeatsOneLine) {
    enum Shown { Whole, Either, Cut };
    struct NameCase {
        const char* name;
        Shown shown;  // whole (perhaps smaller), or cut short with an ellipsis
    };
    const NameCase cases[] = {
        {"Ann", Whole},
        {"Kim Lee", Whole},
        {"Valentina (house)", Either},
        {"Valentina Rossi (house)", Either},
        {"Bartholomew Montgomery-Fitzwilliam (house)", Cut},
        {"Maximiliana Alexandrova-Konstantinopoulou (house)", Cut},
        {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", Cut},
    };
    joinThree();
    const float oneLine = seat(2).txStatus->textBounds().height;
    ASSERT_GT(oneLine, 0);
    int uid = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reply("M008", concat({{"3", "true", "1200"}, profile(std::to_string(uid++), c.name)}));
        auto& s = seat(3);
        EXPECT_EQ(s.statusText(), c.name) << "the seat keeps the whole name";
        expectOneLine(s, oneLine);
        const std::string shown = s.txStatus->text();
        const std::string name = c.name;
        const size_t cut = shown.find("\u2026");
        const bool ellipsis = cut != std::string::npos;
        if (c.shown != Either) {
            EXPECT_EQ(ellipsis, c.shown == Cut) << shown;
        }
        // A house player's mark always shows whole, after the name or its shortened start.
        const std::string mark = " (house)";
        const bool house = name.size() > mark.size() && name.compare(name.size() - mark.size(), mark.size(), mark) == 0;
        if (!ellipsis) {
            EXPECT_EQ(shown, c.name);
        } else {
            EXPECT_EQ(name.rfind(shown.substr(0, cut), 0), 0u) << "the name's start: " << shown;
            EXPECT_EQ(shown.substr(cut + 3), house ? mark : "") << shown;
        }
        // An action's status, bold and gold, fits as well; the name comes back whole.
        s.changeStatus(Q::text("ALL_IN"), true);
        expectOneLine(s, oneLine);
        s.changeStatus(s.player->playerName, false);
        EXPECT_EQ(s.statusText(), c.name);
        reply("M011", {"3", "false"});
    }
}

TEST_F(SeatLook, ASeatWithoutABetShowsItsStackNotAnEmptyChip) {
    joinThree();
    // Ann deals and pays no forced bet; Mia and Bob pay theirs.
    dealThree();
    ticks(60);
    auto lineShown = [](const BetHolder::Ptr& line) { return line->visible() && line->alpha() > 0; };
    EXPECT_FALSE(lineShown(seat(2).betHolder)) << "no chip with $0 on it";
    EXPECT_TRUE(lineShown(seat(2).coinsHolder));
    EXPECT_EQ(seat(2).coinsHolder->label->text(), "$3K");
    EXPECT_EQ(seat(2).player->bet, 0);
    EXPECT_TRUE(lineShown(seat(8).betHolder));
    EXPECT_EQ(seat(8).betHolder->label->text(), "$100");

    // Ann leaves mid-hand: the house player that takes over has no bet either.
    reply("M011", {"2", "true"});
    ticks(60);
    ASSERT_TRUE(seat(2).player->robot);
    EXPECT_FALSE(lineShown(seat(2).betHolder));
    EXPECT_TRUE(lineShown(seat(2).coinsHolder));
    EXPECT_EQ(seat(2).coinsHolder->label->text(), "$3K");
    // Bob leaves with his forced 100 standing: that bet stays on the line.
    reply("M011", {"8", "true"});
    ticks(60);
    EXPECT_TRUE(lineShown(seat(8).betHolder));
    EXPECT_EQ(seat(8).betHolder->label->text(), "$100");
}

TEST_F(SeatLook, PlayersSittingOutAHandShowTheirStacks) {
    // Joining a running hand: Ann plays it, Bob and the local player sit it out.
    reply("M009", concat({{"skip", "5", "false", "5000", "2", "2", "true", "3000", "false"},
                          profile("7", "Ann"),
                          {"8", "false", "4000", "false"},
                          profile("9", "Bob"),
                          {"55", "2",  "3",  "9",  "100", "1",  "2",  "2",  "skip", "-1",
                           "-1", "-1", "-1", "-1", "-1",  "-1", "-1", "-1", "-1",   "false"}}));
    ticks(60);
    for (int n : {2, 5, 8}) {
        SCOPED_TRACE("seat " + std::to_string(n));
        EXPECT_TRUE(seat(n).coinsHolder->visible() && seat(n).coinsHolder->alpha() > 0) << "an empty bottom line";
    }
    EXPECT_EQ(seat(8).coinsHolder->label->text(), "$4K");
    EXPECT_EQ(seat(5).coinsHolder->label->text(), "$5K");
}

TEST_F(SeatLook, FoldedSeatsShowNoCardsToANewcomer) {
    // Joining a running hand: Ann and the house player at 3 have folded, Bob still plays.
    reply("M009", concat({{"skip", "5", "false", "5000", "3", "2", "true", "3000", "false"},
                          profile("7", "Ann"),
                          {"3", "true", "2000", "true"},
                          {"8", "true", "4000", "false"},
                          profile("9", "Bob"),
                          {"55", "2", "3", "9",   "100", "2",  "8",  "2",  "skip", "2",  "0",  "1",  "3",
                           "0",  "1", "8", "100", "2",   "-1", "-1", "-1", "-1",   "-1", "-1", "-1", "false"}}));
    ticks(60);
    struct SeatCase {
        int seat;
        bool cards;
    };
    for (const SeatCase c : {SeatCase{2, false}, SeatCase{3, false}, SeatCase{8, true}}) {
        SCOPED_TRACE("seat " + std::to_string(c.seat));
        for (auto& card : seat(c.seat).cards) {
            EXPECT_EQ(card->visible(), c.cards);
            EXPECT_FALSE(card->isFront);
        }
    }
    EXPECT_TRUE(seat(3).player->robot);
}

TEST_F(SeatLook, ThePicturePlaceholderTurnsUntilThePictureArrives) {
    joinThree();
    auto avatar = seat(2).avatar;
    ASSERT_TRUE(avatar && avatar->spinner);
    auto frames = [this](int n) {
        for (int i = 0; i < n; ++i) {
            zem::EnterFrameEvent frame(1.0 / 60);
            stage->broadcastEvent(frame);
        }
    };
    auto turned = [&](int n) {
        const float before = avatar->spinner->rotation();
        frames(n);
        return std::abs(std::remainder(avatar->spinner->rotation() - before, 6.2831853f));
    };
    // An even pace: the same turn for every stretch of frames.
    const float first = turned(10);
    EXPECT_GT(first, 0.3f);
    EXPECT_NEAR(turned(10), first, 1e-3);
    // A window resize clears the running tweens; the hand keeps turning.
    stage->setSize(width + 100, height);
    Q::onResize(true);
    EXPECT_NEAR(turned(10), first, 1e-3) << "frozen after a resize";

    // A picture that arrives: the placeholder goes and the hand stops.
    zem::FakeTransport transport;
    zem::HttpClient http{transport};
    zem::PictureLoader pictures{http};
    QServices::pictures = &pictures;
    auto png = zem::Bitmap(4, 4, 0x336699FF).encodePng();
    zem::HttpResponse ok;
    ok.status = 200;
    ok.body.assign(png.begin(), png.end());
    transport.reply("http://127.0.0.1/avatar.png", ok);
    avatar = std::make_shared<Avatar>("http://127.0.0.1/avatar.png", 100, 100);
    stage->addChild(avatar);
    avatar->begin();
    EXPECT_GT(turned(10), 0.3f);
    advance(1500);
    for (int i = 0; i < 3; ++i) {
        transport.poll();
        pictures.poll();
    }
    ASSERT_TRUE(avatar->picture) << "the picture is in";
    ticks(30);
    EXPECT_FALSE(avatar->placeholder->parent()) << "the placeholder made way";
    EXPECT_FLOAT_EQ(avatar->picture->alpha(), 1.f);
    EXPECT_FLOAT_EQ(turned(10), 0.f);
    QServices::pictures = nullptr;
}

TEST_F(SeatLook, FreeSeatArrowsKeepBobbingThroughAWindowResize) {
    // Watching: Ann and Bob seated, the other seats free with their arrows.
    reply("M009", concat({{"skip", "0", "2", "2", "true", "3000", "false"},
                          profile("7", "Ann"),
                          {"8", "true", "4000", "false"},
                          profile("9", "Bob"),
                          {"55", "1", "3", "9", "100"}}));
    auto& free = seat(4);
    ASSERT_TRUE(free.sitArrowShown());
    auto travel = [&] {
        float low = free.sitIcon->y(), high = low;
        for (int i = 0; i < 120; ++i) {
            ticks(1);
            low = std::min(low, free.sitIcon->y());
            high = std::max(high, free.sitIcon->y());
        }
        return high - low;
    };
    const float before = travel();
    EXPECT_GT(before, 1.f);
    // The framework's resize: running tweens cleared, then every scene laid out again.
    stage->setSize(width + 200, height);
    Q::onResize(true);
    EXPECT_NEAR(travel(), before, 1.f) << "the arrow stood still after the resize";
}

}  // namespace
}  // namespace tabletest
