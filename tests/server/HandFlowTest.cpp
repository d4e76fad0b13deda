// The course of hands at a paced table on a manual clock: what keeps a table moving, when the
// house and the clock act, and what a refused seat leaves behind.
#include "HandChecker.h"
#include "ServerFixture.h"

#include <algorithm>
#include <map>

namespace zemtest {
namespace {

class HandFlowTest : public ServerFixture {
protected:
    static constexpr int kSmallFamily = 0;  // stake 10

    Client seated(int family = kSmallFamily) {
        Client c = guest();
        req(c, "R015", {std::to_string(family)});
        EXPECT_GT(c.user->seat, 0);
        return c;
    }

    // Moves the clock in steps of `stepMs` until `done` holds or `limitMs` ran out; every table
    // must keep moving by itself all along.
    template <class Done>
    bool runUntil(Done done, int64_t limitMs = 120'000, int64_t stepMs = 50) {
        for (int64_t t = 0; t < limitMs; t += stepMs) {
            if (done()) return true;
            scheduler.advance(stepMs);
            for (Table* table : game->tables())
                if (table->stalled()) {
                    ADD_FAILURE() << "table " << table->id() << " stalled in phase "
                                  << static_cast<int>(table->phase());
                    return false;
                }
        }
        return done();
    }

    const ShopItem& dearestChipItem() {
        const ShopItem* best = nullptr;
        for (const auto& i : game->catalog().items)
            if (i.zem == 0 && i.cash > 0 && (!best || i.cash > best->cash)) best = &i;
        EXPECT_NE(best, nullptr);
        return *best;
    }

    // Sets the bankroll to `funds` through a recorded credit.
    void setFunds(Client& c, int64_t funds) {
        game->store().credit(c.user->account, funds - c.user->account.total_funds, "test", scheduler.wallSeconds());
    }

    void buy(Client& c, const ShopItem& item) {
        req(c, "R011", {"true", std::to_string(item.id), "1", std::to_string(c.user->account.uid)});
    }

    static int64_t tokenOf(const RecordingSink::Entry& e) { return std::stoll(e.values.at(0)); }
};

TEST_F(HandFlowTest, APurchaseDuringTheCountdownKeepsTheBigBlindInTheStackAndTheTablePlaysOn) {
    Client a = seated();
    Client b = seated();
    Table* t = a.user->table;
    ASSERT_EQ(t, b.user->table);
    const int64_t stake = t->stake();
    // Hand 1: whoever acts first folds.
    ASSERT_TRUE(runUntil([&] { return !a.sink->of("MG02").empty(); }));
    auto first = *a.sink->last("MG02");
    Client& mover = std::stoi(first.values.at(1)) == a.user->seat ? a : b;
    req(mover, "RG01", {first.values.at(0)});
    ASSERT_TRUE(runUntil([&] { return t->phase() == Table::Phase::Countdown && t->handsPlayed() == 1; }));

    // Hand 2's countdown: a purchase that would leave half a big blind is refused ...
    const ShopItem& item = dearestChipItem();
    setFunds(b, item.cash + stake / 2);
    b.sink->clear();
    buy(b, item);
    auto refused = b.sink->values("MC01");
    EXPECT_EQ(refused.text(), "E014");
    EXPECT_EQ(b.user->account.total_funds, item.cash + stake / 2);
    EXPECT_GE(t->stackOf(b.user->seat), stake);
    // ... and one that leaves exactly the big blind goes through: the stack shrinks to it.
    setFunds(b, item.cash + stake);
    buy(b, item);
    EXPECT_EQ(b.user->account.total_funds, stake);
    EXPECT_EQ(t->stackOf(b.user->seat), stake);

    // The deal finds the big blind in B's stack; the hand ends and the next countdown follows.
    ASSERT_TRUE(runUntil([&] { return t->handsPlayed() == 2; }));
    auto deal = b.sink->values("MG01");
    auto d = wire::readDeal(deal);
    for (const auto& p : d.players) {
        if (p.index == b.user->seat) {
            EXPECT_EQ(p.coins + p.forced, static_cast<double>(stake));
        }
    }
    ASSERT_TRUE(runUntil([&] { return b.sink->of("MG10").size() == 1; }));
    EXPECT_TRUE(runUntil([&] { return t->phase() != Table::Phase::Ending; }));
    EXPECT_EQ(game->store().sumFunds(), game->store().sumLedger());
}

TEST_F(HandFlowTest, TheLoserOfARaceForASeatGoesOnWatching) {
    Client a = seated(), b = seated(), c = seated();
    Table* t = a.user->table;
    req(b, "R010", {"0"});
    req(c, "R010", {"0"});
    ASSERT_EQ(b.user->seat, 0);
    ASSERT_EQ(c.user->seat, 0);
    const int free = t->freeSeat();
    ASSERT_GT(free, 0);
    b.sink->clear();
    c.sink->clear();
    req(b, "R010", {std::to_string(free)});
    req(c, "R010", {std::to_string(free)});
    EXPECT_EQ(b.user->seat, free);
    // The later tap is answered without an error the client would sign out on; the winner
    // shows through the new-player message.
    auto refusal = c.sink->values("MC01");
    EXPECT_EQ(refusal.text(), "E011");
    EXPECT_EQ(refusal.text(), "UN");
    EXPECT_TRUE(t->isMember(*c.user));
    EXPECT_EQ(c.user->seat, 0);
    auto np = c.sink->values("M008");
    EXPECT_EQ(np.i(), free);
    // Still at the table: the hand's messages keep coming.
    c.sink->clear();
    ASSERT_TRUE(runUntil([&] { return !c.sink->of("MG01").empty(); }));
}

TEST_F(HandFlowTest, AHousePlayerTakingOverAtTheTurnActsOnlyAfterTheTurnShows) {
    game->seatSimulatedTables(kSmallFamily, 1, 3);
    Client p = seated();
    Client watcher = seated();
    req(watcher, "R010", {"0"});
    Table* t = p.user->table;
    ASSERT_EQ(t, watcher.user->table);
    // Waits for a turn of the player announced with a plain action (no new board card); the
    // player checks or calls the other turns.
    RecordingSink::Entry turn;
    int answered = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            const auto* last = p.sink->log.empty() ? nullptr : &p.sink->log.back();
            if (!last || !t->hand() || t->hand()->finished() || t->hand()->toAct() != p.user->seat - 1) return false;
            if (last->code == "MG04" && last->values.at(8).empty() && scheduler.nowMs() - last->at < 100) {
                turn = *last;
                return true;
            }
            if (answered != t->token()) {
                answered = t->token();
                req(p, t->hand()->legalActions().canCheck ? "RG03" : "RG02", {std::to_string(t->token())});
            }
            return false;
        },
        600'000, 10));
    ASSERT_EQ(std::stoi(turn.values.at(1)), p.user->seat);
    const int64_t shownAt = turn.at + Pacing{}.afterActionMs;
    const size_t before = watcher.sink->log.size();
    scheduler.advance(100);  // the player leaves before the turn shows
    const int seat = p.user->seat;
    req(p, "R008");
    ASSERT_TRUE(t->seat(seat - 1).house);
    ASSERT_TRUE(runUntil([&] {
        for (size_t k = before; k < watcher.sink->log.size(); ++k) {
            const auto& code = watcher.sink->log[k].code;
            if (code == "MG03" || code == "MG04" || code == "MG10") return true;
        }
        return false;
    }));
    for (size_t k = before; k < watcher.sink->log.size(); ++k) {
        const auto& e = watcher.sink->log[k];
        if (e.code != "MG03" && e.code != "MG04" && e.code != "MG10") continue;
        EXPECT_GE(e.at, shownAt + Pacing{}.houseMs)
            << e.code << " of the house player " << e.at - turn.at << " ms after the turn was sent";
        break;
    }
}

// The client shows a turn's frame as soon as the turn is announced, for the seconds the message
// gives: the server's clock and the actions it takes start at that moment too, also for the
// first turn after a deal of ten players.
TEST_F(HandFlowTest, TheFirstTurnsClockStartsWhenTheTurnIsAnnouncedAtTenPlayers) {
    const Pacing pacing;
    std::vector<Client> people;
    for (int k = 0; k < 10; ++k) people.push_back(seated());
    Table* t = people[0].user->table;
    for (auto& c : people) ASSERT_EQ(c.user->table, t);
    auto firstTurn = [&](const Client& c) { return c.sink->of("MG02").size(); };
    RecordingSink& log = *people[0].sink;

    // Hand 1: the first to act lets the clock run out.
    ASSERT_TRUE(runUntil([&] { return firstTurn(people[0]) == 1; }, 120'000, 10));
    const auto deal = *log.last("MG01");
    const auto announced = *log.last("MG02");
    EXPECT_EQ(announced.at - deal.at, pacing.dealPerCardMs * (2 * 10 + 1)) << "the first turn shows after the deal";
    const int seconds = std::stoi(announced.values.at(2));
    EXPECT_EQ(seconds, pacing.turnSeconds);
    // Its clock runs out that long after the announcement: the time bank starts then, and the
    // time-out acts when the bank is used up.
    ASSERT_TRUE(runUntil([&] { return !log.of("MG04").empty(); }, 60'000, 10));
    ASSERT_FALSE(log.of("MK01").empty());
    const auto bank = log.of("MK01").back();
    EXPECT_EQ(bank.values.at(2), "true");
    EXPECT_EQ(bank.at - announced.at, seconds * 1000 + pacing.graceMs);
    EXPECT_EQ(log.of("MG04").front().at - bank.at, std::stoi(bank.values.at(1)) * 1000 + pacing.graceMs);

    // Hand 2: an action sent the moment the turn is announced is taken at once.
    ASSERT_TRUE(runUntil([&] { return firstTurn(people[0]) == 2; }, 600'000, 10));
    const auto second = *log.last("MG02");
    const int seat = std::stoi(second.values.at(1));
    auto mover = std::find_if(people.begin(), people.end(), [&](const Client& c) { return c.user->seat == seat; });
    ASSERT_NE(mover, people.end());
    const size_t before = log.of("MG04").size();
    req(*mover, "RG06", {second.values.at(0)});
    auto after = log.of("MG04");
    ASSERT_EQ(after.size(), before + 1) << "the all-in waited";
    EXPECT_LE(after.back().at - second.at, 10);
    EXPECT_EQ(std::stoi(after.back().values.at(5)), 6);  // reported as the all-in
}

// Three players, and the button leaves during the hand: heads-up, the big blind moves on to the
// last small blind, so the last big blind does not post it again (the simple moving button made
// the next seat the button and left the big blind where it was).
TEST_F(HandFlowTest, WhenTheButtonLeavesThreeHandedTheBigBlindStillMovesOn) {
    Client a = seated(), b = seated(), c = seated();
    Table* t = a.user->table;
    auto forced = [](const RecordingSink::Entry& deal) {
        std::map<int, double> out;  // seat -> blind posted
        wire::Values v(deal.values);
        for (const auto& p : wire::readDeal(v).players) out[p.index] = p.forced;
        return out;
    };
    ASSERT_TRUE(runUntil([&] { return !a.sink->of("MG01").empty(); }));
    auto first = forced(a.sink->of("MG01").front());
    const int button = t->hand()->button() + 1, small = t->hand()->smallBlindSeat() + 1,
              big = t->hand()->bigBlindSeat() + 1;
    EXPECT_EQ(first[small], t->stake() / 2);
    EXPECT_EQ(first[big], t->stake());
    Client* leaver = nullptr;
    for (Client* p : {&a, &b, &c})
        if (p->user->seat == button) leaver = p;
    ASSERT_NE(leaver, nullptr);
    req(*leaver, "R008");
    Client& stays = leaver == &a ? b : a;
    ASSERT_TRUE(runUntil([&] { return stays.sink->of("MG01").size() == 2; }, 300'000));
    auto second = forced(stays.sink->of("MG01").back());
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[small], t->stake()) << "the last small blind posts the big blind";
    EXPECT_EQ(second[big], t->stake() / 2) << "the last big blind posts the small blind, on the button";
    EXPECT_EQ(t->hand()->button() + 1, big);
}

}  // namespace
}  // namespace zemtest
