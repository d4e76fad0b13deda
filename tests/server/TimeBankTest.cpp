// The time bank: a person's reserve of seconds that runs when the turn's clock runs out, on a
// manual clock against simulated players.
#include "HandChecker.h"
#include "ServerFixture.h"

#include "game/TimeBank.h"

namespace zemtest {
namespace {

class TimeBankTest : public ServerFixture {
protected:
    void SetUp() override {
        game->seatSimulatedTables(kGuestFamily, 1, 3);
        me = guest();
        req(me, "R004");
        ASSERT_GT(me.user->seat, 0);
    }
    // Advances in small steps until the local player's turn is announced.
    bool untilMyTurn(int64_t limitMs = 10 * 60 * 1000) {
        for (int64_t t = 0; t < limitMs; t += 100) {
            scheduler.advance(100);
            hc.feedAll(*me.sink, cursor);
            if (hc.myTurn && hc.lastToken != answered) {
                answered = hc.lastToken;
                return true;
            }
        }
        return false;
    }
    // The MK01 replies since `from` in the local player's log.
    std::vector<RecordingSink::Entry> banks(size_t from) const {
        std::vector<RecordingSink::Entry> out;
        for (size_t i = from; i < me.sink->log.size(); ++i)
            if (me.sink->log[i].code == "MK01") out.push_back(me.sink->log[i]);
        return out;
    }
    std::vector<std::string> bank(int seconds, bool running) const {
        return {std::to_string(me.user->seat), std::to_string(seconds), running ? "true" : "false"};
    }
    // Lets the clock run until the seat has acted (or left the turn), at most `ms`.
    void advanceUntilActed(int64_t ms) {
        const int token = hc.lastToken;
        for (int64_t t = 0; t < ms && hc.lastToken == token && me.user->seat > 0; t += 100) {
            scheduler.advance(100);
            hc.feedAll(*me.sink, cursor);
        }
    }

    Client me;
    HandChecker hc;
    size_t cursor = 0;
    int answered = 0;
};

TEST_F(TimeBankTest, TheSeatReceivesItsReserveWhenItSits) {
    auto v = banks(0);
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.front().values, bank(TimeBank::kStartSeconds, false));
}

TEST_F(TimeBankTest, TheReserveRunsBeforeTheTimeOutAndTheFirstTimeOutKeepsTheSeat) {
    ASSERT_TRUE(untilMyTurn());
    const size_t before = me.sink->log.size();
    int64_t turnAt = 0;  // when the turn was announced (it shows a moment later)
    for (const auto& e : me.sink->log)
        if (e.code == "MG02" || e.code == "MG03" || e.code == "MG04") turnAt = e.at;
    const int seat = me.user->seat;
    // The turn's clock (15 s and its slack, from when the turn shows) runs out: the reserve
    // starts instead of the time-out, and the whole table hears of it.
    advanceUntilActed(15000 + 3000 + 800 + 500);
    auto running = banks(before);
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].values, bank(TimeBank::kStartSeconds, true));
    EXPECT_GE(running[0].at - turnAt, 15800);
    EXPECT_EQ(hc.lastToken, answered) << "the seat acted before its reserve ran";
    // The reserve runs out: now the time-out acts, the player keeps the seat and is told the
    // reserve is empty.
    advanceUntilActed(TimeBank::kStartSeconds * 1000 + 1000);
    EXPECT_NE(hc.lastToken, answered);
    EXPECT_EQ(me.user->seat, seat);
    auto after = banks(before);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1].values, bank(0, false));
    EXPECT_GE(after[1].at - running[0].at, TimeBank::kStartSeconds * 1000);
    // With nothing left in reserve, a second time-out in a row stands the player up.
    ASSERT_TRUE(untilMyTurn());
    const size_t second = me.sink->log.size();
    advanceUntilActed(15000 + 3000 + 800 + 500);
    EXPECT_EQ(me.user->seat, 0);
    for (const auto& e : banks(second)) EXPECT_NE(e.values[2], "true") << "an empty reserve ran";
}

TEST_F(TimeBankTest, AnActionDuringTheReserveKeepsWhatIsLeft) {
    ASSERT_TRUE(untilMyTurn());
    const size_t before = me.sink->log.size();
    for (int k = 0; k < 400 && banks(before).empty(); ++k) {
        scheduler.advance(100);
        hc.feedAll(*me.sink, cursor);
    }
    ASSERT_EQ(banks(before).size(), 1u);
    scheduler.advance(3200);
    hc.feedAll(*me.sink, cursor);
    req(me, hc.buttons.but1 == 0 ? "RG03" : "RG01", {std::to_string(hc.lastToken)});
    auto v = banks(before);
    ASSERT_EQ(v.size(), 2u);
    // Started seconds count: 3.2 s takes 4.
    EXPECT_EQ(v[1].values, bank(TimeBank::kStartSeconds - 4, false));
    EXPECT_EQ(me.user->bank.seconds, TimeBank::kStartSeconds - 4);
    EXPECT_EQ(me.user->timeouts, 0);
}

TEST(TimeBankRules, RefillsEveryTenHandsUpToTheCap) {
    TimeBank b;
    b.seconds = 0;
    struct Step {
        int hands;
        int seconds;
    };
    // Hands dealt in so far, and the reserve after them.
    const Step steps[] = {{9, 0}, {10, 5}, {19, 5}, {20, 10}, {60, 30}, {200, 30}};
    int dealt = 0;
    for (const auto& s : steps) {
        for (; dealt < s.hands; ++dealt) b.handDealt();
        EXPECT_EQ(b.seconds, s.seconds) << "after " << s.hands << " hands";
    }
    b.spend(1);
    EXPECT_EQ(b.seconds, 29) << "a started second counts";
    b.spend(100000);
    EXPECT_EQ(b.seconds, 0) << "never below empty";
    b.spend(-5);
    EXPECT_EQ(b.seconds, 0);
}

}  // namespace
}  // namespace zemtest
