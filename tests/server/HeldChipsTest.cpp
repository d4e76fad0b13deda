// Chips a house player still plays for someone who left: held per seat across tables, one
// account object per player however often they come back, and books that balance throughout.
#include "ServerFixture.h"

#include "economy/PackageCredit.h"
#include "web/WebSchema.h"

#include <functional>
#include <map>
#include <random>

namespace zemtest {
namespace {

class HeldChipsTest : public ServerFixture {
protected:
    HeldChipsTest() : ServerFixture(Pacing::none()) { WebSchema::apply(db); }

    struct Person {
        Client c;
        std::string token;  // to come back with after a disconnect
        bool connected = true;
        int64_t uid() const { return c.user->account.uid; }
    };

    Person person() {
        Person p{guest(), {}, true};
        p.token = game->store().createSession(p.uid(), scheduler.wallSeconds(), 365 * 86400);
        return p;
    }
    void disconnect(Person& p) {
        game->disconnect(p.c.user, p.c.sink.get());
        p.connected = false;
    }
    // A new connection and login with the session token.
    void reconnect(Person& p) {
        auto sink = std::make_unique<RecordingSink>(scheduler);
        auto r = game->login(sink.get(), "appZem", std::to_string(p.uid()) + "%" + p.token + "%0%kessmarlow%4");
        ASSERT_TRUE(r.user) << r.refusal.id;
        p.c.sink = std::move(sink);
        p.c.user = r.user;
        p.connected = true;
        game->welcome(p.c.user);
    }

    static bool turnOf(const Client& c) {
        const Table* t = c.user->table;
        if (!t || c.user->seat == 0 || t->phase() != Table::Phase::Playing || !t->hand()) return false;
        return !t->hand()->finished() && t->hand()->toAct() == c.user->seat - 1;
    }
    void act(Client& c, const std::string& cmd) { req(c, cmd, {std::to_string(c.user->table->token())}); }
    // Runs the clock in small steps until `done` holds; false when it did not within the limit.
    bool runUntil(const std::function<bool()>& done, int64_t limitMs = 10000) {
        for (int64_t t = 0; t < limitMs && !done(); t += 10) scheduler.advance(10);
        return done();
    }
    void buy(Client& c, int item, const std::vector<int64_t>& for_, bool atTable = false) {
        std::vector<std::string> p{atTable ? "true" : "false", std::to_string(item), std::to_string(for_.size())};
        for (int64_t uid : for_) p.push_back(std::to_string(uid));
        req(c, "R011", p);
    }

    int64_t storedFunds(int64_t uid) { return game->store().load(uid)->total_funds; }
    // Every stored balance is at least zero and equals the sum of its account's ledger.
    void checkStoredBooks(const std::string& when) {
        auto q = db.prepare(
            "SELECT p.uid, p.total_funds, COALESCE(SUM(l.amount), 0) FROM profiles p "
            "LEFT JOIN ledger l ON l.uid = p.uid GROUP BY p.uid");
        while (q.step()) {
            ASSERT_GE(q.getInt(1), 0) << "account " << q.getInt(0) << " " << when;
            ASSERT_EQ(q.getInt(1), q.getInt(2)) << "ledger of account " << q.getInt(0) << " " << when;
        }
    }
};

// One player, two tables, both seats left to house players with everything in: a purchase and a
// reconnect in between must neither spend what the second table still plays nor copy the account.
TEST_F(HeldChipsTest, AllInAtTwoTablesThenLeavingBuyingAndReconnecting) {
    Person x = person(), p = person(), q = person();
    const int64_t start = x.c.user->account.total_funds;
    ASSERT_EQ(start, 20000);
    User* const xUser = x.c.user.get();

    // Family 0 (buy-in 1,000): X goes all-in and leaves before the partner answers.
    req(p.c, "R015", {"0"});
    req(x.c, "R015", {"0"});
    Table* first = x.c.user->table;
    ASSERT_TRUE(first && p.c.user->table == first);
    ASSERT_TRUE(runUntil([&] { return turnOf(x.c) || turnOf(p.c); }));
    if (turnOf(p.c)) act(p.c, "RG02");
    ASSERT_TRUE(runUntil([&] { return turnOf(x.c); }));
    act(x.c, "RG06");
    req(x.c, "R008");
    EXPECT_EQ(xUser->held, 1000);

    // Family 1 (buy-in 2,000): the same again.
    req(q.c, "R015", {"1"});
    req(x.c, "R015", {"1"});
    Table* second = x.c.user->table;
    ASSERT_TRUE(second && second != first && q.c.user->table == second);
    ASSERT_TRUE(runUntil([&] { return turnOf(x.c) || turnOf(q.c); }));
    if (turnOf(q.c)) act(q.c, "RG02");
    ASSERT_TRUE(runUntil([&] { return turnOf(x.c); }));
    act(x.c, "RG06");
    req(x.c, "R008");
    EXPECT_EQ(xUser->held, 1000 + 2000) << "each seat adds what it holds";

    // The partner at family 0 folds: that seat settles and gives back only its own chips.
    ASSERT_TRUE(turnOf(p.c));
    act(p.c, "RG01");
    ASSERT_NE(first->phase(), Table::Phase::Playing);
    EXPECT_EQ(xUser->held, 2000) << "family 1 still plays 2,000 of X's chips";
    const int64_t afterFirst = xUser->account.total_funds;
    EXPECT_GT(afterFirst, start) << "the fold gave X the blinds";

    // 20,000 is more than X has off the second table: refused, nothing paid.
    x.c.sink->clear();
    buy(x.c, 14, {x.uid()});
    EXPECT_TRUE(x.c.sink->of("M017").empty());
    EXPECT_EQ(x.c.sink->values("MC01").text(), "E014");
    EXPECT_EQ(xUser->account.total_funds, afterFirst);
    // What is not held can be spent.
    buy(x.c, 13, {x.uid()});
    ASSERT_FALSE(x.c.sink->of("M017").empty());
    EXPECT_EQ(xUser->account.total_funds, afterFirst - 10000);

    // A reconnect finds the same account object, still holding the second table's chips.
    disconnect(x);
    reconnect(x);
    EXPECT_EQ(x.c.user.get(), xUser);
    EXPECT_EQ(xUser->held, 2000);
    req(x.c, "R017");
    EXPECT_EQ(xUser->account.total_funds, afterFirst - 10000 + 2500);

    // The partner at family 1 calls; whatever the showdown, the books hold.
    ASSERT_TRUE(turnOf(q.c));
    act(q.c, "RG02");
    ASSERT_NE(second->phase(), Table::Phase::Playing);
    EXPECT_EQ(xUser->held, 0);
    auto last = db.prepare("SELECT amount FROM ledger WHERE uid = ? AND reason = 'hand' ORDER BY id DESC LIMIT 1");
    last.bind(1, x.uid());
    ASSERT_TRUE(last.step());
    EXPECT_EQ(xUser->account.total_funds, afterFirst - 10000 + 2500 + last.getInt(0));
    EXPECT_EQ(storedFunds(x.uid()), xUser->account.total_funds);
    EXPECT_GE(xUser->account.total_funds, 0);
    checkStoredBooks("at the end");
    EXPECT_EQ(game->store().sumFunds(), game->store().sumLedger());
}

}  // namespace
}  // namespace zemtest
