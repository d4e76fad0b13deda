// Achievements, share bonuses, levels, invitations, leaderboards and sitting out, at the tables.
#include "ServerFixture.h"

#include "economy/Achievements.h"
#include "economy/Leaderboard.h"
#include "game/Awards.h"

#include <algorithm>

namespace zemtest {
namespace {

class EconomyTest : public ServerFixture {
protected:
    EconomyTest() : ServerFixture(Pacing::none()) {}

    // Runs the clock until `hands` hands in all were played (bounded).
    void runUntilHands(int64_t hands) {
        for (int k = 0; k < 20000 && game->handsPlayed() < hands; ++k) scheduler.advance(100);
        ASSERT_GE(game->handsPlayed(), hands);
    }
    // Two guests at the same table.
    std::pair<Client, Client> pairAtTable() {
        Client a = guest(), b = guest();
        req(a, "R004");
        req(b, "R004");
        EXPECT_TRUE(a.user->table && a.user->table == b.user->table);
        return {std::move(a), std::move(b)};
    }
    // M023 replies naming `code` as new for the player.
    static int cheevs(const RecordingSink& s, int64_t uid, const std::string& code) {
        int n = 0;
        for (const auto& e : s.of("M023")) {
            if (e.values.at(0) != std::to_string(uid)) continue;
            int count = std::stoi(e.values.at(1));
            for (int k = 0; k < count; ++k) n += e.values.at(2 + k) == code ? 1 : 0;
        }
        return n;
    }
    struct Share {
        std::string code;
        int64_t bonus;
    };
    // The shares of the latest M020, with its balance and gain.
    static std::vector<Share> shares(const RecordingSink& s, double* funds = nullptr, int64_t* gained = nullptr) {
        auto v = s.values("M020");
        double f = v.r();
        int64_t g = v.i();
        int count = v.i();
        std::vector<Share> out;
        for (int k = 0; k < count; k += 3) {
            Share sh;
            sh.code = v.text();
            sh.bonus = v.i();
            v.i();
            out.push_back(sh);
        }
        EXPECT_TRUE(v.exact());
        if (funds) *funds = f;
        if (gained) *gained = g;
        return out;
    }
    int64_t stored(int64_t uid, const std::string& code) {
        auto q = db.prepare("SELECT COUNT(*), MIN(earned_at) FROM achievements WHERE uid = ? AND code = ?");
        q.bind(1, uid).bind(2, code);
        q.step();
        if (q.getInt(0) > 0) {
            EXPECT_GE(q.getInt(1), 1'700'000'000);  // with its date
        }
        return q.getInt(0);
    }
    void expectConserved() { EXPECT_EQ(game->store().sumFunds(), game->store().sumLedger()); }
};

TEST_F(EconomyTest, AMilestoneReachedAtATableIsAnnouncedToTheTableStoredOnceAndOffersAShare) {
    auto [a, b] = pairAtTable();
    a.user->account.games = 199;
    runUntilHands(1);
    const int64_t uid = a.user->account.uid;
    EXPECT_EQ(cheevs(*a.sink, uid, "PL1"), 1);
    EXPECT_EQ(cheevs(*b.sink, uid, "PL1"), 1);  // the whole table hears of it
    EXPECT_EQ(stored(uid, "PL1"), 1);
    // Offered beside the welcome share every guest starts with.
    auto offered = shares(*a.sink);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].code, "WCM");
    EXPECT_EQ(offered[1].code, "PL1");
    EXPECT_EQ(offered[1].bonus, Achievements::shareBonus("PL1"));
    EXPECT_TRUE(b.sink->of("M020").empty());  // nothing for the other player

    runUntilHands(2);
    EXPECT_EQ(cheevs(*a.sink, uid, "PL1"), 1);  // not again
    EXPECT_EQ(stored(uid, "PL1"), 1);
    // The stored achievement comes back with the account.
    auto again = game->store().load(uid);
    ASSERT_TRUE(again);
    EXPECT_EQ(std::count(again->cheevz.begin(), again->cheevz.end(), "PL1"), 1);
}

TEST_F(EconomyTest, ANewAccountEarnsTheWelcomeOnItsFirstSeat) {
    const int64_t now = scheduler.wallSeconds();
    Account acc = game->store().createAccount("user", "Marta", "marta@example.com", 20000, now);
    std::string token = game->store().createSession(acc.uid, now, 3600);
    Client c;
    c.sink = std::make_unique<RecordingSink>(scheduler);
    c.user = game->login(c.sink.get(), "appZem", std::to_string(acc.uid) + "%" + token + "%0%kessmarlow%4").user;
    ASSERT_TRUE(c.user);
    game->welcome(c.user);
    EXPECT_EQ(stored(acc.uid, "WCM"), 0);
    req(c, "R004");
    EXPECT_EQ(cheevs(*c.sink, acc.uid, "WCM"), 1);
    EXPECT_EQ(stored(acc.uid, "WCM"), 1);
    req(c, "R010", {"0"});
    req(c, "R010", {"3"});
    EXPECT_EQ(cheevs(*c.sink, acc.uid, "WCM"), 1);
}

TEST_F(EconomyTest, AShareBonusIsPaidOnceWithItsLedgerEntry) {
    Client a = guest();
    const int64_t uid = a.user->account.uid;
    Awards::grant(game->store(), *a.user, {"CS2"}, scheduler.wallSeconds());
    EXPECT_EQ(cheevs(*a.sink, uid, "CS2"), 1);  // away from the tables the player hears it alone
    ASSERT_EQ(shares(*a.sink).size(), 2u);      // with the welcome share
    const int64_t before = a.user->account.total_funds;
    const int64_t bonus = Achievements::shareBonus("CS2");
    EXPECT_EQ(game->claimShare(uid, "WN1", 0), 0);  // never offered
    EXPECT_EQ(game->claimShare(uid, "CS2", 0), bonus);
    double funds = 0;
    int64_t gained = 0;
    auto left = shares(*a.sink, &funds, &gained);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].code, "WCM");
    EXPECT_EQ(gained, bonus);
    EXPECT_EQ(funds, static_cast<double>(before + bonus));
    EXPECT_EQ(game->claimShare(uid, "CS2", 0), 0);
    EXPECT_EQ(a.user->account.total_funds, before + bonus);
    expectConserved();
}

TEST_F(EconomyTest, ALevelReachedPaysItsBonusAndIsReported) {
    auto [a, b] = pairAtTable();
    Account& acc = a.user->account;
    acc.exp_current = acc.expNeeded() - 5;
    runUntilHands(1);
    ASSERT_EQ(acc.exp_level, 2);
    // The end-of-hand profiles carry the new level for the seat and the player's own progress.
    auto v = a.sink->values("M015");
    bool seen = false;
    for (int seat = v.i(); seat > 0; seat = v.i()) {
        v.r(), v.r(), v.r(), v.i(), v.i(), v.i();
        int level = v.i();
        v.skip(), v.text();
        if (seat == a.user->seat) seen = level == 2;
    }
    EXPECT_TRUE(seen);
    EXPECT_EQ(v.i(), acc.exp_current);
    EXPECT_EQ(v.i(), Account::expNeededFor(2));
    // The next hand start reports the experience gained, the level and its bonus.
    scheduler.advance(100);
    auto start = a.sink->values("M012");
    start.i();
    for (int n = start.i(), k = 0; k < n; ++k) start.r(), start.r();
    EXPECT_GE(start.i(), 10);
    EXPECT_EQ(start.i(), 2);
    EXPECT_EQ(start.i(), Account::levelBonus(2));
    auto q = db.prepare("SELECT SUM(amount) FROM ledger WHERE uid = ? AND reason = 'level_bonus'");
    q.bind(1, acc.uid);
    q.step();
    EXPECT_EQ(q.getInt(0), Account::levelBonus(2));
    // A level-up share is offered; on the wire it is "LVL", which the table leaves out of its strip.
    auto offered = shares(*a.sink);
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.back().code, "LVL");
    EXPECT_EQ(game->claimShare(acc.uid, "LVL", 2), Achievements::levelShareBonus(2));
    EXPECT_EQ(game->claimShare(acc.uid, "LVL", 2), 0);
    expectConserved();
}

TEST_F(EconomyTest, InvitationsCountTowardsTheirAchievements) {
    auto [a, b] = pairAtTable();
    const int64_t uid = a.user->account.uid;
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(game->inviteSent(uid));
    EXPECT_EQ(cheevs(*b.sink, uid, "IV1"), 0);
    EXPECT_TRUE(game->inviteSent(uid));
    EXPECT_EQ(cheevs(*b.sink, uid, "IV1"), 1);
    EXPECT_EQ(stored(uid, "IV1"), 1);
    EXPECT_TRUE(game->inviteSent(uid));
    EXPECT_EQ(cheevs(*a.sink, uid, "IV1"), 1);
    EXPECT_EQ(game->store().load(uid)->invites, 6);
    EXPECT_FALSE(game->inviteSent(424242));
}

TEST_F(EconomyTest, LeaderboardsRankTheRichestAroundThePlayerAndThisMonth) {
    std::vector<Client> g;
    const int64_t now = scheduler.wallSeconds();
    for (int k = 0; k < 14; ++k) {
        g.push_back(guest());
        game->store().credit(g.back().user->account, (k + 1) * 10000, "test", now);
    }
    // This month g0 won 3000 from g1; g5's win was last month.
    game->store().settle({{&g[0].user->account, 3000}, {&g[1].user->account, -3000}},
                         {&g[0].user->account, &g[1].user->account}, now);
    const int64_t lastMonth = Leaderboard::monthStart(now) - 10;
    game->store().settle({{&g[5].user->account, 1000}, {&g[6].user->account, -1000}},
                         {&g[5].user->account, &g[6].user->account}, lastMonth);
    Client& me = g[2];
    me.sink->clear();
    req(me, "R016");
    auto v = me.sink->values("M021");
    const int len = v.i();
    ASSERT_EQ(len, 10);
    struct Row {
        int spot;
        std::string name;
        double rating;
    };
    auto list = [&] {
        std::vector<Row> rows;
        for (int k = 0; k < len; ++k) {
            Row r;
            r.spot = v.i();
            r.name = v.text();
            v.text();
            r.rating = v.r();
            rows.push_back(r);
        }
        return rows;
    };
    auto name = [&](int k) { return g[static_cast<size_t>(k)].user->account.username; };
    auto general = list();
    auto mine = list();
    EXPECT_EQ(v.i(), -1);  // not among the ten richest
    EXPECT_EQ(v.i(), 7);
    auto generalMonth = list();
    auto mineMonth = list();
    EXPECT_EQ(v.i(), -1);
    EXPECT_EQ(v.i(), 8);
    EXPECT_TRUE(v.exact());

    // All time: g13 (the richest) down to g0.
    EXPECT_EQ(general[0].spot, 1);
    EXPECT_EQ(general[0].name, name(13));
    EXPECT_EQ(general[0].rating, static_cast<double>(20000 + 140000));
    EXPECT_EQ(general[9].spot, 10);
    EXPECT_EQ(general[9].name, name(4));
    // The rows around the player: the last ten of fourteen, the player at spot 12.
    for (int k = 0; k < len; ++k) EXPECT_EQ(mine[static_cast<size_t>(k)].spot, 5 + k);
    EXPECT_EQ(mine[7].name, name(2));
    EXPECT_EQ(mine[9].name, name(0));
    // This month: g0 first with 3000, g1 last with -3000; g5's win does not count.
    EXPECT_EQ(generalMonth[0].name, name(0));
    EXPECT_EQ(generalMonth[0].rating, 3000.0);
    for (const auto& r : generalMonth) {
        if (r.name == name(5)) {
            EXPECT_EQ(r.rating, 0.0);
        }
    }
    EXPECT_EQ(mineMonth[8].name, name(2));
    EXPECT_EQ(mineMonth[8].spot, 13);
    EXPECT_EQ(mineMonth[9].name, name(1));
    EXPECT_EQ(mineMonth[9].rating, -3000.0);
}

TEST_F(EconomyTest, APlayerWhoLetsTwoTurnsRunOutIsStoodUpWithTheChipsKept) {
    auto [a, b] = pairAtTable();
    runUntilHands(2);
    // Heads-up each player has had one turn so far, both left to the clock.
    EXPECT_GT(a.user->seat, 0);
    EXPECT_GT(b.user->seat, 0);
    for (int k = 0; k < 20000 && a.user->seat > 0 && b.user->seat > 0; ++k) scheduler.advance(100);
    Client& gone = a.user->seat == 0 ? a : b;
    Client& stays = a.user->seat == 0 ? b : a;
    ASSERT_EQ(gone.user->seat, 0);
    EXPECT_GT(stays.user->seat, 0);
    EXPECT_EQ(gone.user->table, stays.user->table);  // still watching
    bool told = false;
    for (const auto& e : stays.sink->of("M011")) told = told || e.values.at(1) == "false";
    EXPECT_TRUE(told);
    // The chips went back to the bankroll as they stood.
    EXPECT_EQ(game->store().load(gone.user->account.uid)->total_funds, gone.user->account.total_funds);
    EXPECT_EQ(gone.user->account.total_funds + stays.user->account.total_funds, 40000);
    expectConserved();
    // A watcher is not dealt in: no more hands with one player seated.
    int64_t hands = game->handsPlayed();
    scheduler.advance(60000);
    EXPECT_EQ(game->handsPlayed(), hands);
}

}  // namespace
}  // namespace zemtest
