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
    explicit HeldChipsTest(Pacing pacing = Pacing::none()) : ServerFixture(pacing) { WebSchema::apply(db); }

    struct Person {
        Client c;
        std::string token;  // to come back with after a disconnect
        int64_t uid = 0;
        bool connected = true;
    };

    Person person() {
        Person p{guest(), {}, 0, true};
        p.uid = p.c.user->account.uid;
        p.token = game->store().createSession(p.uid, scheduler.wallSeconds(), 365 * 86400);
        return p;
    }
    void disconnect(Person& p) {
        game->disconnect(p.c.user, p.c.sink.get());
        p.connected = false;
    }
    // A new connection and login with the session token.
    void reconnect(Person& p) {
        auto sink = std::make_unique<RecordingSink>(scheduler);
        auto r = game->login(sink.get(), "appZem", std::to_string(p.uid) + "%" + p.token + "%0%kessmarlow%4");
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

// Leaving mid-hand and joining another room at once: a join that only the held chips make
// affordable waits for that hand to be settled instead of being refused; one they would not make
// affordable is refused at once.
TEST_F(HeldChipsTest, AJoinThatTheHeldChipsPayForWaitsForThem) {
    Person x = person(), p = person();
    User* const xUser = x.c.user.get();
    req(p.c, "R015", {"0"});
    req(x.c, "R015", {"0"});
    ASSERT_TRUE(runUntil([&] { return turnOf(x.c) || turnOf(p.c); }));
    if (turnOf(p.c)) act(p.c, "RG02");
    ASSERT_TRUE(runUntil([&] { return turnOf(x.c); }));
    act(x.c, "RG06");
    req(x.c, "R008");
    ASSERT_EQ(xUser->held, 1000);
    // What is left off the table, 150, is below the 200 the 10 stake needs to sit.
    game->store().credit(xUser->account, 1150 - xUser->account.total_funds, "test", scheduler.wallSeconds());
    ASSERT_EQ(xUser->offTable(), 150);

    x.c.sink->clear();
    req(x.c, "R015", {"3"});  // 2,000 to sit: more than the held chips bring back
    EXPECT_EQ(x.c.sink->values("MC01").text(), "E006");
    x.c.sink->clear();
    req(x.c, "R015", {"0"});
    EXPECT_TRUE(x.c.sink->of("MC01").empty()) << "not refused";
    EXPECT_TRUE(x.c.sink->of("M009").empty()) << "not yet joined";
    EXPECT_EQ(xUser->table, nullptr);

    // The partner folds: the house seat settles, the chips come back, the join goes through.
    ASSERT_TRUE(turnOf(p.c));
    act(p.c, "RG01");
    EXPECT_EQ(xUser->held, 0);
    scheduler.advance(10);
    ASSERT_FALSE(x.c.sink->of("M009").empty());
    ASSERT_NE(xUser->table, nullptr);
    EXPECT_EQ(xUser->table->family(), 0);
    EXPECT_GT(xUser->seat, 0);
    EXPECT_TRUE(x.c.sink->of("MC01").empty());
    EXPECT_EQ(game->store().sumFunds(), game->store().sumLedger());
}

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
    buy(x.c, 14, {x.uid});
    EXPECT_TRUE(x.c.sink->of("M017").empty());
    EXPECT_EQ(x.c.sink->values("MC01").text(), "E014");
    EXPECT_EQ(xUser->account.total_funds, afterFirst);
    // What is not held can be spent.
    buy(x.c, 13, {x.uid});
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
    last.bind(1, x.uid);
    ASSERT_TRUE(last.step());
    EXPECT_EQ(xUser->account.total_funds, afterFirst - 10000 + 2500 + last.getInt(0));
    EXPECT_EQ(storedFunds(x.uid), xUser->account.total_funds);
    EXPECT_GE(xUser->account.total_funds, 0);
    checkStoredBooks("at the end");
    EXPECT_EQ(game->store().sumFunds(), game->store().sumLedger());
}

// Short steps that still take time, so that simulated players do not play endless hands at
// one instant; a person's turn keeps its full time.
class HeldChipsRandomTest : public HeldChipsTest {
protected:
    static Pacing quick() {
        Pacing p = Pacing::none();
        p.countdownMs = 200;
        p.afterActionMs = 50;
        p.afterRoundMs = 100;
        p.endBaseMs = 200;
        p.perPotMs = 50;
        p.botMinMs = 100;
        p.botMaxMs = 400;
        p.houseMs = 100;
        return p;
    }
    HeldChipsRandomTest() : HeldChipsTest(quick()) {}
};

// Thousands of random steps over several tables: people join, play, leave in the middle of
// hands, drop and come back, log out, buy for themselves and for each other, take bank packages,
// daily and share bonuses. After every step: no balance below zero, every ledger equal to its
// balance, one object per player wherever a seat or a session refers to them, and what a player
// holds equal to what their house seats hold.
TEST_F(HeldChipsRandomTest, RandomStepsAcrossTablesKeepEveryBalanceAndLedger) {
    game->seatSimulatedTables(0, 1, 2);  // two simulated players keep a family 0 table going
    PackageCredit bank(db, *game);
    std::vector<PackageCredit::Package> packages;
    // The smaller packages: with millions in the bank, held chips would never stand in the way.
    for (const auto& o : game->catalog().chip_offers)
        if (auto p = bank.byOfferId(o.offer_id); p && p->chips() <= 60000) packages.push_back(*p);
    ASSERT_FALSE(packages.empty());

    constexpr int kPeople = 8, kSteps = 6000, kFamilies = 3;
    std::vector<Person> people;
    for (int k = 0; k < kPeople; ++k) people.push_back(person());
    std::mt19937 rng(23);
    struct Seen {
        int heldAtTwoSeats = 0, backToAHeldAccount = 0, purchases = 0, gifts = 0, refusedWhileHeld = 0;
        int packages = 0, dailyBonuses = 0, leavesInHand = 0, reconnects = 0;
    } seen;

    // The player object a house seat still plays for, if any.
    auto seatOwner = [&](int64_t uid) -> std::shared_ptr<User> {
        for (Table* t : game->tables())
            for (int i = 0; i < 10; ++i)
                if (t->seat(i).occupied() && t->seat(i).owner->account.uid == uid) return t->seat(i).owner;
        return nullptr;
    };
    auto actRandomly = [&](Client& c) {
        const auto la = c.user->table->hand()->legalActions();
        switch (rng() % 5) {
            case 0: return act(c, "RG01");
            case 1:
            case 2: return act(c, la.canCheck ? "RG03" : "RG02");
            case 3: return act(c, "RG06");
            default:
                req(c, la.canBet ? "RG04" : "RG05", {std::to_string(c.user->table->token()), std::to_string(la.minTo)});
        }
    };
    auto check = [&](int step) {
        const std::string when = "after step " + std::to_string(step);
        std::map<int64_t, int64_t> stored;
        auto q = db.prepare(
            "SELECT p.uid, p.total_funds, COALESCE(SUM(l.amount), 0) FROM profiles p "
            "LEFT JOIN ledger l ON l.uid = p.uid GROUP BY p.uid");
        while (q.step()) {
            ASSERT_GE(q.getInt(1), 0) << "account " << q.getInt(0) << " " << when;
            ASSERT_EQ(q.getInt(1), q.getInt(2)) << "ledger of account " << q.getInt(0) << " " << when;
            stored[q.getInt(0)] = q.getInt(1);
        }
        std::map<const User*, int64_t> heldBySeats;
        for (Table* t : game->tables())
            for (int i = 0; i < 10; ++i) {
                const Seat& s = t->seat(i);
                if (!s.occupied() || s.owner->simulated()) continue;
                ASSERT_EQ(game->online(s.owner->account.uid), s.owner) << "a second copy of a seated account " << when;
                if (s.house) heldBySeats[s.owner.get()] += s.held;
            }
        for (const auto& p : people) {
            auto u = game->online(p.uid);
            if (!u) continue;
            if (p.connected) {
                ASSERT_EQ(u, p.c.user) << when;
            }
            ASSERT_EQ(u->account.total_funds, stored[p.uid]) << "memory and storage differ " << when;
            ASSERT_EQ(u->held, heldBySeats[u.get()]) << "held chips of " << p.uid << " " << when;
            ASSERT_LE(u->held, u->account.total_funds) << when;
            int seats = 0;
            for (Table* t : game->tables())
                for (int i = 0; i < 10; ++i) seats += t->seat(i).house && t->seat(i).owner == u ? 1 : 0;
            if (seats >= 2) ++seen.heldAtTwoSeats;
        }
    };

    for (int step = 0; step < kSteps; ++step) {
        Person& p = people[rng() % people.size()];
        const int op = static_cast<int>(rng() % 100);
        if (!p.connected) {
            if (op < 45) {
                auto playing = seatOwner(p.uid);
                reconnect(p);
                ++seen.reconnects;
                if (playing) {
                    ASSERT_EQ(p.c.user, playing) << "a reconnect loaded a second copy, step " << step;
                    ++seen.backToAHeldAccount;
                }
            } else if (op < 48) {
                const auto& pkg = packages[rng() % packages.size()];
                bank.credit("order-" + std::to_string(step), p.uid, pkg, "page", "", scheduler.wallSeconds());
                ++seen.packages;
            }
        } else if (op < 25) {
            if (turnOf(p.c) && rng() % 2 == 0) {
                // Everything in, then off to another table while a house player plays it out.
                act(p.c, "RG06");
                req(p.c, "R008");
                ++seen.leavesInHand;
                req(p.c, "R015", {std::to_string(rng() % kFamilies)});
            } else if (turnOf(p.c)) {
                actRandomly(p.c);
            } else {
                req(p.c, "R015", {std::to_string(rng() % kFamilies)});
            }
        } else if (op < 40) {
            if (turnOf(p.c)) ++seen.leavesInHand;
            if (rng() % 3 == 0) req(p.c, "R010", {"0"});  // stands up, stays to watch
            else req(p.c, "R008");
        } else if (op < 48) {
            if (p.c.user->seat > 0 && turnOf(p.c)) ++seen.leavesInHand;
            if (rng() % 4 == 0) req(p.c, "R018");
            else game->disconnect(p.c.user, p.c.sink.get());
            p.connected = false;
            p.c.user.reset();  // the session is gone with its reference
        } else if (op < 60) {
            // For oneself, at the table or in the lobby.
            const auto before = p.c.sink->of("M017").size();
            int item = 1 + static_cast<int>(rng() % 40);
            if (p.c.user->held > 0 && rng() % 2 == 0) {
                // The cheapest item that the held chips leave out of reach, if any.
                const int64_t free = p.c.user->account.total_funds - p.c.user->held;
                int64_t best = INT64_MAX;
                for (int id = 1; id <= 40; ++id) {
                    const ShopItem* i = game->catalog().item(id);
                    if (i && i->zem == 0 && i->cash > free && i->cash < best) best = i->cash, item = id;
                }
            }
            const ShopItem* shop = game->catalog().item(item);
            ASSERT_TRUE(shop);
            const int64_t price = shop->zem > 0 ? 0 : shop->cash, funds = p.c.user->account.total_funds;
            const bool onlyHeldInTheWay = price > funds - p.c.user->held && price <= funds;
            buy(p.c, item, {p.uid}, p.c.user->table != nullptr);
            if (p.c.sink->of("M017").size() > before) ++seen.purchases;
            else if (onlyHeldInTheWay) ++seen.refusedWhileHeld;
        } else if (op < 70) {
            // For everyone else seated at one's table.
            std::vector<int64_t> to;
            for (auto& other : people)
                if (&other != &p && other.connected && other.c.user->table && other.c.user->table == p.c.user->table &&
                    other.c.user->seat > 0)
                    to.push_back(other.uid);
            if (to.empty() || p.c.user->seat == 0) {
                req(p.c, "R015", {std::to_string(rng() % kFamilies)});
            } else {
                const auto before = p.c.sink->of("M017").size();
                buy(p.c, 1 + static_cast<int>(rng() % 7), to, true);
                if (p.c.sink->of("M017").size() > before) ++seen.gifts;
            }
        } else if (op < 72) {
            bank.credit("order-" + std::to_string(step), p.uid, packages[rng() % packages.size()], "page", "",
                        scheduler.wallSeconds());
            ++seen.packages;
        } else if (op < 84) {
            const auto before = p.c.sink->of("M019").size();
            req(p.c, "R017");
            if (p.c.sink->of("M019").size() > before) ++seen.dailyBonuses;
        } else if (op < 88) {
            game->inviteSent(p.uid);
            for (const auto& offer : game->store().pendingShares(p.uid))
                game->claimShare(p.uid, offer.code.compare(0, 3, "LVL") == 0 ? "LVL" : offer.code, 0);
        }
        // Everybody in session whose turn it is plays now and then; the clock does the rest.
        for (auto& other : people)
            if (other.connected && turnOf(other.c) && rng() % 2 == 0) actRandomly(other.c);
        scheduler.advance(static_cast<int64_t>(rng() % 1500));
        if (step % 700 == 699) scheduler.skipWallClock(86400);  // a new day: the daily bonus again
        check(step);
        if (HasFatalFailure()) return;
    }
    std::printf(
        "held at two seats %d, back to a held account %d, reconnects %d, leaves in a hand %d, purchases %d, "
        "refused for held chips %d, gifts %d, packages %d, daily bonuses %d, hands %lld\n",
        seen.heldAtTwoSeats, seen.backToAHeldAccount, seen.reconnects, seen.leavesInHand, seen.purchases,
        seen.refusedWhileHeld, seen.gifts, seen.packages, seen.dailyBonuses,
        static_cast<long long>(game->handsPlayed()));
    // Every path the steps are there for was taken.
    EXPECT_GT(seen.heldAtTwoSeats, 0);
    EXPECT_GT(seen.backToAHeldAccount, 0);
    EXPECT_GT(seen.leavesInHand, 0);
    EXPECT_GT(seen.purchases, 0);
    EXPECT_GT(seen.gifts, 0);
    EXPECT_GT(seen.dailyBonuses, 0);
    EXPECT_GT(game->handsPlayed(), 100);
}

}  // namespace
}  // namespace zemtest
