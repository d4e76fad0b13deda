// Zone login, the session init and lobby replies, and what the database keeps.
#include "ServerFixture.h"

#include "economy/AccountStore.h"

#include <filesystem>

namespace zemtest {
namespace {

// Follows an account from login through its first replies to what stays in the database. The
// fixture tests log in with a pass string, call welcome to have the session init sent, and read
// the recorded replies field by field. The SessionStore tests below need no server and work on
// AccountStore and Database directly, one of them through a file that is closed and opened again.
class SessionTest : public ServerFixture {};

TEST_F(SessionTest, GuestGetsSessionInitThenLobbyDisplay) {
    Client c = guest();
    // A fatal check, since the next two lines index into the log. The order matters too: the
    // session init must come ahead of the lobby display.
    ASSERT_GE(c.sink->log.size(), 2u);
    EXPECT_EQ(c.sink->log[0].code, "M005");
    EXPECT_EQ(c.sink->log[1].code, "M035");

    auto v = c.sink->values("M005");
    // Reading moves v forward, so exact() afterwards proves that the reader and the server agree
    // on the number of fields.
    wire::SessionInit s = wire::readSessionInit(v);
    EXPECT_TRUE(v.exact()) << "left " << v.left();
    EXPECT_EQ(s.version, "1.300");
    EXPECT_TRUE(s.inserted);
    EXPECT_FALSE(s.banned);
    // Guests get negative uids, which tells them apart from registered accounts.
    EXPECT_LT(std::stoll(s.profile.uid), 0);
    EXPECT_EQ(s.profile.cheevz, std::vector<std::string>{"WCM"});  // the welcome achievement
    EXPECT_EQ(s.profile.recent_chievz, std::vector<std::string>{"WCM"});
    const Catalog& cat = game->catalog();
    EXPECT_EQ(s.profile.total_funds, static_cast<double>(cat.first_time_bonus));
    EXPECT_EQ(s.tax_multiplier, cat.tax_multiplier);
    EXPECT_EQ(s.stakes, cat.family_stakes);
    EXPECT_GT(s.exp_needed, 0);
    ASSERT_EQ(s.items.size(), cat.items.size());
    // The set drops repeats, so the comparison asks that every category from 0 to 5 has at least
    // one item and that no other category appears.
    std::set<int> categories;
    for (const auto& i : s.items) categories.insert(i.category);
    EXPECT_EQ(categories, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(s.collectibles, static_cast<int>(cat.collectibles.size()));
    // A fresh account can claim today's bonus: its offer (extra flag 2) leads the chip list.
    EXPECT_GT(s.daily, 0);
    // The bonus offer takes place 0 and pushes the catalog's offers up by one, so catalog offer k
    // is found at k + 1.
    ASSERT_EQ(s.chips.size(), cat.chip_offers.size() + 1);
    EXPECT_EQ(s.chips[0].extra_flag, 2);
    for (size_t k = 0; k < cat.chip_offers.size(); ++k)
        EXPECT_EQ(s.chips[k + 1].id_android, cat.chip_offers[k].id_android);
    ASSERT_EQ(s.zems.size(), cat.zem_offers.size());
    EXPECT_EQ(s.zems.back().id_android, cat.zem_offers.back().id_android);

    // The lobby reply is a leading 1, the number of families, and then one number for each family
    // with nothing after them.
    auto lobby = c.sink->values("M035");
    EXPECT_EQ(lobby.i(), 1);
    int n = lobby.i();
    EXPECT_EQ(n, static_cast<int>(cat.family_stakes.size()));
    for (int k = 0; k < n; ++k) lobby.i();
    EXPECT_TRUE(lobby.exact());
}

TEST_F(SessionTest, ClaimedDailyBonusDropsItsOfferAndKeepsThePairing) {
    auto& store = game->store();
    Account a = store.createAccount("user", "Mara", "mara@example.org", 5000, scheduler.wallSeconds());
    std::string token = store.createSession(a.uid, scheduler.wallSeconds(), 3600);
    // The five fields are split by percent signs, with the uid and the session token first. The
    // same string is used for both logins below, so the token must survive the first one.
    std::string pass = std::to_string(a.uid) + "%" + token + "%0%kessmarlow%4";

    RecordingSink first(scheduler);
    auto r1 = game->login(&first, "appZem", pass);
    ASSERT_TRUE(r1.user);
    game->welcome(r1.user);
    // R017 claims the daily bonus. The M019 reply carries the new total and then the amount paid.
    game->request(r1.user, "R017", {});
    auto money = first.values("M019");
    EXPECT_EQ(money.r(), 5000.0 + static_cast<double>(game->catalog().daily_bonus));
    EXPECT_EQ(money.i(), game->catalog().daily_bonus);
    // The bank is refreshed without the free offer: the same blocks as the session init.
    auto shop = first.values("MU01");
    int items = shop.i();
    EXPECT_EQ(items, static_cast<int>(game->catalog().items.size()));
    // The shop reply is a flat list, so it is walked by block widths: 8 fields an item here, then
    // 4 for each entry of the next block. One wrong width would shift every count after it.
    for (int k = 0; k < items * 8; ++k) shop.skip();
    for (int n = shop.i(), k = 0; k < n * 4; ++k) shop.skip();
    int chips = shop.i();
    EXPECT_EQ(chips, static_cast<int>(game->catalog().chip_offers.size()));
    for (int k = 0; k < chips * 7; ++k) shop.skip();
    int zems = shop.i();
    // After the Zem offers, 7 fields each, come 2 more fields for each chip offer and each Zem
    // offer. With 6 chip and 5 Zem offers that would be 35 + 12 + 10 = 57 fields.
    for (int k = 0; k < zems * 7 + chips * 2 + zems * 2; ++k) shop.skip();
    EXPECT_TRUE(shop.exact());

    // The same user signs in again: the first connection is logged out, the session carries on.
    RecordingSink second(scheduler);
    // The first sink is still connected at this point, and both sinks live to the end of the test
    // because the server works with their addresses.
    auto r2 = game->login(&second, "appZem", pass);
    ASSERT_TRUE(r2.user);
    EXPECT_EQ(first.logouts, 1);
    game->welcome(r2.user);
    auto v = second.values("M005");
    wire::SessionInit s = wire::readSessionInit(v);
    EXPECT_TRUE(v.exact());
    // The claim is remembered across logins: no bonus is on offer, and the account no longer
    // counts as new since its first session already said so.
    EXPECT_EQ(s.daily, 0);
    EXPECT_FALSE(s.inserted);
    EXPECT_EQ(s.email, "mara@example.org");
    const auto& offers = game->catalog().chip_offers;
    // Without the bonus offer in front, catalog offer k sits at k again. An offset left over from
    // the first layout would pair a chip offer with the wrong store id.
    ASSERT_EQ(s.chips.size(), offers.size());
    for (size_t k = 0; k < offers.size(); ++k) {
        EXPECT_NE(s.chips[k].extra_flag, 2);
        EXPECT_EQ(s.chips[k].id_android, offers[k].id_android);
    }
    // A second claim on the same day pays nothing.
    second.clear();
    game->request(r2.user, "R017", {});
    EXPECT_TRUE(second.of("M019").empty());
}

// Registration, Facebook sign-in and the hosting page make the account before its first zone
// session: that session still says it is new (the client's welcome gift), and no later one does,
// across a logout and a server restart.
TEST_F(SessionTest, AnAccountMadeBeforeItsZoneSessionIsNewAtTheFirstOnly) {
    auto& store = game->store();
    const int64_t now = scheduler.wallSeconds();
    const struct {
        const char* name;
        Account account;
    } cases[] = {
        {"e-mail or Facebook account", store.createAccount("user", "Noor", "noor@example.org", 20000, now)},
        {"the hosting page's guest", store.createGuest(20000, now)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The session is made through game rather than the reference taken at the top, because
        // each round ends with a new GameServer and that reference belongs to the first one.
        const std::string pass = std::to_string(c.account.uid) + "%" +
                                 game->store().createSession(c.account.uid, now, 3600) + "%0%kessmarlow%4";
        // Plays one whole session and returns its new-account flag. The sink lives only for this
        // call, so the logout at the end also keeps the server from holding on to a sink that is
        // gone.
        auto insertedAtLogin = [&] {
            RecordingSink sink(scheduler);
            auto r = game->login(&sink, "appZem", pass);
            EXPECT_TRUE(r.user) << r.refusal.id;
            if (!r.user) return false;
            game->welcome(r.user);
            auto v = sink.values("M005");
            const bool inserted = wire::readSessionInit(v).inserted;
            game->request(r.user, "R018", {});  // logs out: the account leaves memory
            return inserted;
        };
        // The flag is true once, false at the next login, and still false after the restart, so it
        // must be kept in the database and not just in the server's memory.
        EXPECT_TRUE(insertedAtLogin());
        EXPECT_FALSE(insertedAtLogin());
        // Stands for a restart: the server's memory is new, while db belongs to the fixture and
        // keeps its rows.
        game = std::make_unique<GameServer>(db, scheduler, deckRng, Catalog::builtIn(), Pacing{}, 99);
        EXPECT_FALSE(insertedAtLogin());
    }
}

TEST_F(SessionTest, RefusedLoginsAnswerWithTheLoginErrors) {
    auto& store = game->store();
    Account a = store.createAccount("user", "Ivo", "", 100, scheduler.wallSeconds());
    // Valid for only 10 seconds, so the end of the test can let it run out.
    std::string token = store.createSession(a.uid, scheduler.wallSeconds(), 10);
    std::string uid = std::to_string(a.uid);
    // The simulated account gets a valid token of its own, so its refusal can come only from the
    // kind of account.
    Account sim = store.createAccount("sim", "Bot (house)", "", 100, scheduler.wallSeconds());
    std::string simToken = store.createSession(sim.uid, scheduler.wallSeconds(), 10);
    // Each case spoils one part of an otherwise good pass. EC01 stands for a pass that cannot be
    // read, EC02 for a user who may not log in, EC03 for a bad token and EC04 for a wrong zone or
    // extension.
    struct Case {
        const char* name;
        std::string zone, pass, id;
    } cases[] = {
        {"four fields", "appZem", uid + "%" + token + "%0%kessmarlow", "EC01"},
        {"uid not a number", "appZem", "abc%" + token + "%0%kessmarlow%4", "EC01"},
        {"wrong zone", "otherZone", uid + "%" + token + "%0%kessmarlow%4", "EC04"},
        {"wrong extension", "appZem", uid + "%" + token + "%0%other%4", "EC04"},
        {"unknown user", "appZem", "987654%" + token + "%0%kessmarlow%4", "EC02"},
        {"simulated account", "appZem", std::to_string(sim.uid) + "%" + simToken + "%0%kessmarlow%4", "EC02"},
        {"wrong token", "appZem", uid + "%0123456789abcdef%0%kessmarlow%4", "EC03"},
    };
    for (const auto& c : cases) {
        RecordingSink sink(scheduler);
        auto r = game->login(&sink, c.zone, c.pass);
        EXPECT_FALSE(r.user) << c.name;
        EXPECT_EQ(r.refusal.id, c.id) << c.name;
        EXPECT_EQ(r.refusal.behavior, "EF") << c.name;
    }
    // Tokens expire.
    scheduler.advance(11000);
    RecordingSink late(scheduler);
    auto r = game->login(&late, "appZem", uid + "%" + token + "%0%kessmarlow%4");
    EXPECT_FALSE(r.user);
    EXPECT_EQ(r.refusal.id, "EC03");
}

TEST_F(SessionTest, UnknownOrMalformedRequestsAreRefusedWithoutChange) {
    Client c = guest();
    int64_t funds = c.user->account.total_funds;
    // One unknown command, then known ones with a parameter that is not a number, with none, with
    // one too many and with too few.
    for (auto [cmd, params] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"R999", {}}, {"R015", {"x"}}, {"R015", {}}, {"R010", {"1", "2"}}, {"R011", {"false", "1"}}}) {
        c.sink->clear();
        req(c, cmd, params);
        auto e = c.sink->values("MC01");
        EXPECT_EQ(e.text(), "E013") << cmd;
        EXPECT_EQ(e.text(), "EN") << cmd;
    }
    // The refusals must cost nothing and must not have put the guest at a table.
    EXPECT_EQ(c.user->account.total_funds, funds);
    EXPECT_EQ(c.user->table, nullptr);
}

// The two inner blocks stand for two runs of the server: the first database closes at the end of
// its block, and the second opens the same file with only the uid and the token carried over.
TEST(SessionStore, TokensAreStoredHashedAndDataSurvivesARestart) {
    auto dir = std::filesystem::temp_directory_path() / ("zem-store-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "zem.sqlite").string();
    int64_t uid = 0;
    std::string token;
    {
        Database db(path);
        Migrations::apply(db);
        AccountStore store(db);
        Account a = store.createAccount("user", "Lia", "", 1000, 1'700'000'000);
        uid = a.uid;
        store.credit(a, 250, "test", 1'700'000'001);
        store.addItem(a, 7, true);
        token = store.createSession(uid, 1'700'000'000, 3600);
        // Reads the row directly, past the store, to see what is really on disk: the hash and not
        // the token handed to the client.
        auto q = db.prepare("SELECT token_hash FROM sessions");
        ASSERT_TRUE(q.step());
        EXPECT_NE(q.getText(0), token);
        EXPECT_EQ(q.getText(0), AccountStore::hashToken(token));
    }
    {
        Database db(path);
        // Migrating a database that is already current must report the latest version and keep its
        // rows.
        EXPECT_EQ(Migrations::apply(db), Migrations::latest());
        AccountStore store(db);
        auto a = store.load(uid);
        ASSERT_TRUE(a);
        // 1000 at creation plus the credit of 250, so both the opening amount and the later change
        // were written.
        EXPECT_EQ(a->total_funds, 1250);
        EXPECT_EQ(a->items_permanent, std::vector<int>{7});
        // 100 seconds into a session of 3600, and checked with the plain token, which the store
        // has to hash again to compare.
        EXPECT_TRUE(store.checkSession(uid, token, 1'700'000'100));
        EXPECT_EQ(store.sumFunds(), store.sumLedger());
    }
    std::filesystem::remove_all(dir);
}

// The store must not leave an in-memory account ahead of the database: if a write throws, the
// account objects passed in have to keep their old values.
TEST(SessionStore, AMoneyChangeTheDatabaseRefusesLeavesTheAccountInMemoryAsStored) {
    Database db(":memory:");
    Migrations::apply(db);
    AccountStore store(db);
    Account a = store.createAccount("user", "Ivo", "", 1000, 1'700'000'000);
    Account b = store.createAccount("user", "Una", "", 500, 1'700'000'000);
    db.exec("PRAGMA query_only = ON");  // every write now fails
    // Each way of moving money is tried: a single credit, a payment in chips and Zem, and a
    // settlement between two accounts whose changes add up to zero.
    EXPECT_ANY_THROW(store.credit(a, 250, "daily_bonus", 1'700'000'001));
    EXPECT_ANY_THROW(store.pay(a, -100, -1, "shop", 1'700'000'001));
    EXPECT_ANY_THROW(store.settle({{&a, 300}, {&b, -300}}, {&a, &b}, 1'700'000'001));
    EXPECT_EQ(a.total_funds, 1000);
    EXPECT_EQ(a.record_coins, 1000);
    EXPECT_EQ(a.zem, 0);
    EXPECT_EQ(b.total_funds, 500);
    db.exec("PRAGMA query_only = OFF");
    // Writing works again, and one credit gives 1000 + 250 = 1250. Had the failed attempt left its
    // 250 behind, the total would be 1500.
    store.credit(a, 250, "daily_bonus", 1'700'000'002);
    EXPECT_EQ(store.load(a.uid)->total_funds, 1250);
    EXPECT_EQ(store.sumFunds(), store.sumLedger());
}

}  // namespace
}  // namespace zemtest
