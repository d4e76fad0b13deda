// zem-server under faults from outside, seen over its real socket: a client that dies on its
// turn, a database that stops taking writes, and a slow network between client and server.
#include <gtest/gtest.h>

#include "HandChecker.h"
#include "SlowProxy.h"
#include "support/ClientProcess.h"
#include "support/HttpTestClient.h"
#include "support/ServerProcess.h"
#include "support/ZoneTestClient.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "db/Database.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zemtest::Frame;
using ZoneClient = zemtest::ZoneTestClient;

namespace {

class ServerFaults : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(zemtest::ServerProcess::binary())) GTEST_SKIP() << "zem-server is not built";
        dir = fs::path(::testing::TempDir()) / ("faults-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    std::string data() const { return (dir / "server").string(); }

    struct Funds {
        int64_t stored = -1, ledger = -1;
    };
    // The account's bankroll as stored and as its ledger entries add up.
    Funds funds(int64_t uid) {
        zem::server::Database db(data() + "/zem.sqlite");
        auto q = db.prepare(
            "SELECT p.total_funds, (SELECT COALESCE(SUM(amount), 0) FROM ledger l WHERE l.uid = p.uid) "
            "FROM profiles p WHERE p.uid = ?");
        q.bind(1, uid);
        if (!q.step()) return {};
        return {q.getInt(0), q.getInt(1)};
    }
    int64_t count(const std::string& sql) {
        zem::server::Database db(data() + "/zem.sqlite");
        auto q = db.prepare(sql);
        return q.step() ? q.getInt(0) : -1;
    }

    fs::path dir;
};

int seatOf(const Frame& join) {
    wire::Values v(join.values);
    return wire::readJoin(v).my_index;
}

std::optional<wire::Turn> turnOf(const Frame& f) {
    wire::Values v(f.values);
    if (f.code == "MG02") return wire::readFirstTurn(v);
    if (f.code == "MG03") return wire::readFlop(v);
    if (f.code == "MG04") return wire::readNextTurn(v);
    return std::nullopt;
}

// Check when the rules allow it, else call: the player stays in the hand.
void checkOrCall(ZoneClient& c, const wire::Turn& t) {
    c.request(t.buttons.but1 == 0 ? "RG03" : "RG02", {std::to_string(t.token)});
}

TEST_F(ServerFaults, AClientKilledOnItsTurnIsPlayedOutByTheHouseAndItsChipsReturnToItsBankroll) {
    if (!fs::exists(zemtest::ClientProcess::binary())) GTEST_SKIP() << "the client is not built";
    zemtest::ServerProcess server(data(), 0, {"--sims", "0", "--no-pacing"});
    ASSERT_GT(server.port(), 0);
    // A player over the protocol sits first; the real client, a guest, joins that table.
    ZoneClient watcher(server.port());
    ASSERT_TRUE(watcher.login());
    watcher.request("R004");
    auto wj = watcher.until("M009");
    ASSERT_TRUE(wj);
    const int watcherSeat = seatOf(*wj);
    ASSERT_GT(watcherSeat, 0);
    const fs::path home = dir / "client";
    fs::create_directories(home / "config/zempoker");
    fs::create_directories(home / "data");
    std::ofstream(home / "config/zempoker/application-name.json") << R"({"LANG":"En"})";
    std::ofstream(home / "script.txt") << "wait-scene Welcome within 60\n"
                                          "tap PLAY AS GUEST\n"
                                          "wait-scene Lobby within 60\n"
                                          "wait-text Welcome gift within 20\n"
                                          "wait 1000\n"
                                          "tap COLLECT\n"
                                          "wait-gone Welcome gift within 10\n"
                                          "tap PLAY NOW within 20\n"
                                          "wait 600000\n";
    zemtest::ClientProcess victim(home.string(), server.port(), zemtest::textOf(home / "script.txt"));
    int victimSeat = 0;
    int64_t victimUid = 0;

    // The watcher plays on and kills the client's process when the turn is the client's.
    double startStack = -1, endStack = -1;
    int houseAction = -1;
    bool dropped = false, houseLeft = false, ended = false;
    Funds before;
    for (int frames = 0; frames < 400 && !ended; ++frames) {
        auto f = watcher.read(60000ms);
        ASSERT_TRUE(f) << "the table went quiet";
        wire::Values values(f->values);
        if (f->code == "M008" && victimSeat == 0) {
            victimSeat = values.i();
            values.b();
            values.r();
            victimUid = std::stoll(wire::readProfile(values).uid);
        } else if (f->code == "MG01") {
            for (const auto& p : wire::readDeal(values).players)
                if (p.index == victimSeat) startStack = p.coins + p.forced;
        } else if (f->code == "M011") {
            houseLeft |= values.i() == victimSeat;
        } else if (f->code == "MG10" && dropped) {
            for (const auto& p : wire::readEnd(values).players)
                if (p.index == victimSeat) {
                    endStack = p.game_coins;
                    houseAction = p.last_action;
                }
            ended = true;
        } else if (auto t = turnOf(*f)) {
            if (t->turn == watcherSeat) checkOrCall(watcher, *t);
            if (victimSeat > 0 && t->turn == victimSeat && !dropped && startStack >= 0) {
                before = funds(victimUid);
                victim.kill();
                dropped = true;
            }
        }
    }
    ASSERT_TRUE(dropped);
    ASSERT_TRUE(ended) << "the hand was not finished for the dropped player";
    EXPECT_TRUE(houseLeft);  // the seat was announced as left during the hand
    ASSERT_GE(startStack, 0);
    ASSERT_GE(endStack, 0);
    // The end-of-hand profiles follow the settlement of the hand.
    ASSERT_TRUE(watcher.until("M015"));

    // The hand is settled into the bankroll: what the player had, plus what the hand gave.
    const Funds after = funds(victimUid);
    EXPECT_EQ(after.stored, after.ledger);
    EXPECT_EQ(before.stored, before.ledger);
    EXPECT_EQ(after.stored, before.stored + static_cast<int64_t>(endStack - startStack));
    // The house player only checks or folds.
    EXPECT_TRUE(houseAction == 1 || houseAction == 3) << "last action " << houseAction;
    EXPECT_EQ(count("SELECT COALESCE(SUM(total_funds), 0) FROM profiles"),
              count("SELECT COALESCE(SUM(amount), 0) FROM ledger"));
}

// Makes the database's files refuse writes, and takes that back. For the owner of the files
// (root in particular, whom permission bits do not stop) the immutable attribute does it on the
// open files; anyone else loses the write permission, which only a server that opens the files
// afresh notices.
class WriteLock {
public:
    explicit WriteLock(std::vector<fs::path> files) : files_(std::move(files)) {}
    ~WriteLock() { release(); }
    // True when the files now refuse writes to an already open descriptor.
    bool lock() {
        for (const auto& f : files_) {
            if (!fs::exists(f)) continue;
            if (::geteuid() == 0) {
                if (!setImmutable(f, true)) return false;
                immutable_.push_back(f);
            } else {
                fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                readOnly_.push_back(f);
            }
        }
        return ::geteuid() == 0;
    }
    void release() {
        for (const auto& f : immutable_) setImmutable(f, false);
        // Files that a read-only server made beside them (its shared-memory index) are read-only too.
        for (const auto& f : readOnly_)
            for (const auto& e : fs::directory_iterator(f.parent_path()))
                if (e.path().filename().string().rfind(f.filename().string(), 0) == 0)
                    fs::permissions(e.path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
        immutable_.clear();
        readOnly_.clear();
    }

private:
    static bool setImmutable(const fs::path& f, bool on) {
        int fd = ::open(f.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }
    std::vector<fs::path> files_;
    std::vector<fs::path> immutable_, readOnly_;
};

TEST_F(ServerFaults, AReadOnlyDatabaseRefusesChangesWithAnErrorAndLosesNothingStored) {
    auto server = std::make_unique<zemtest::ServerProcess>(data(), 0, std::vector<std::string>{"--sims", "0"});
    const int port = server->port();
    ASSERT_GT(port, 0);
    auto reg = zemtest::httpPost(port, "/auth/register",
                                 "id=1&username=Ona&email=ona@example.com&password=secret-55&target=android");
    ASSERT_EQ(reg.status, 200) << reg.body;
    auto account = nlohmann::json::parse(reg.body, nullptr, false);
    ASSERT_TRUE(account.is_object());
    const int64_t uid = std::stoll(account.value("user_id", "0"));
    const std::string pass = std::to_string(uid) + "%" + account.value("zemtoken", "") + "%0%kessmarlow%4";

    auto zone = std::make_unique<ZoneClient>(port);
    auto init = zone->login(pass);
    ASSERT_TRUE(init);
    const Funds stored = funds(uid);
    ASSERT_GT(stored.stored, 0);
    const int64_t accounts = count("SELECT COUNT(*) FROM accounts");

    const std::vector<fs::path> files = {data() + "/zem.sqlite", data() + "/zem.sqlite-wal"};
    WriteLock lock(files);
    const bool live = lock.lock();
    if (!live) {
        // Without the right to mark files immutable the server meets the read-only files when
        // it opens them: start it again.
        zone.reset();
        server.reset();
        server = std::make_unique<zemtest::ServerProcess>(data(), port, std::vector<std::string>{"--sims", "0"});
        ASSERT_EQ(server->port(), port) << "the server did not start on a read-only database";
        zone = std::make_unique<ZoneClient>(port);
        ASSERT_TRUE(zone->login(pass)) << "a stored player cannot sign in from a read-only database";
    }

    // Changes are refused with an error reply, and the server goes on serving.
    zone->request("R017");  // the daily bonus: a credit
    auto refused = zone->until("MC01");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->values.at(0), "E999");
    auto reg2 = zemtest::httpPost(port, "/auth/register",
                                  "id=1&username=Pia&email=pia@example.com&password=secret-66&target=android");
    EXPECT_GE(reg2.status, 500) << reg2.body;
    EXPECT_EQ(reg2.body.find("REGISTER_OK"), std::string::npos);
    ZoneClient guest(port);  // a new guest is an account to store
    guest.send({{"c", "login"}, {"zone", "appZem"}, {"user", "unused"}, {"pass", "0%0%0%kessmarlow%4"}});
    auto guestRefused = guest.until("MC01");
    ASSERT_TRUE(guestRefused) << "a new guest account was promised without being stored";
    EXPECT_EQ(guestRefused->values.at(0), "EC05");
    EXPECT_EQ(zemtest::httpGet(port, "/healthz").status, 200);

    // Writable again: the refused change did not linger in the server's memory, the same
    // request now succeeds, and everything adds up.
    lock.release();
    if (!live) {
        // The server holds the files open read-only: it takes writes again once restarted.
        zone.reset();
        server.reset();
        server = std::make_unique<zemtest::ServerProcess>(data(), port, std::vector<std::string>{"--sims", "0"});
        ASSERT_EQ(server->port(), port);
        zone = std::make_unique<ZoneClient>(port);
        ASSERT_TRUE(zone->login(pass));
    }
    zone->request("R017");
    auto credited = zone->until("M019");
    ASSERT_TRUE(credited) << "the daily bonus refused while the database was read-only is lost";
    const Funds afterBonus = funds(uid);
    EXPECT_EQ(afterBonus.stored, afterBonus.ledger);
    EXPECT_GT(afterBonus.stored, stored.stored);

    zone.reset();
    server.reset();
    EXPECT_EQ(count("SELECT COUNT(*) FROM accounts"), accounts);
    EXPECT_EQ(count("SELECT COUNT(*) FROM accounts WHERE email = 'pia@example.com'"), 0);
    const Funds final = funds(uid);
    EXPECT_EQ(final.stored, final.ledger);
    EXPECT_EQ(final.stored, afterBonus.stored);
    EXPECT_EQ(count("SELECT COALESCE(SUM(total_funds), 0) FROM profiles"),
              count("SELECT COALESCE(SUM(amount), 0) FROM ledger"));
}

TEST_F(ServerFaults, ASlowNetworkKeepsTheTablesPaceAndTimesNobodyOut) {
    constexpr auto kDelay = 150ms;  // each way
    zemtest::ServerProcess server(data(), 0, {"--sims", "20"});
    ASSERT_GT(server.port(), 0);
    faults::SlowProxy proxy(server.port(), kDelay);
    ASSERT_GT(proxy.port(), 0);
    ZoneClient c(proxy.port());
    ASSERT_TRUE(c.open());
    ASSERT_TRUE(c.login());
    c.request("R004");

    zemtest::HandChecker hc;
    const auto t0 = std::chrono::steady_clock::now();
    const auto deadline = t0 + 170s;
    auto ms = [&](std::chrono::steady_clock::time_point at) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(at - t0).count();
    };
    int answered = 0, lateToken = 0, mySeat = 0, lateExpected = 0;
    bool answeredLate = false, lateActionSeen = false, stoodUp = false;
    int64_t lastTurnAt = -1, lastTurnLimit = 0;
    std::vector<std::string> slow;
    // One hand to its end and the next one's deal: the pace within a hand and between hands.
    int deals = 0;
    while ((hc.hands < 1 || deals < 2 || !answeredLate) && std::chrono::steady_clock::now() < deadline) {
        auto f = c.read(25000ms);
        ASSERT_TRUE(f) << "the table went quiet";
        zemtest::RecordingSink::Entry e{ms(f->at), f->code, f->values};
        if (e.code == "MC01") ADD_FAILURE() << "error reply " << e.values.at(0);
        if (e.code == "M011" && hc.seat > 0 && std::stoi(e.values.at(0)) == hc.seat) stoodUp = true;
        if (e.code == "MG01") ++deals;
        hc.feed(e);
        if (hc.seat > 0) mySeat = hc.seat;
        auto t = turnOf(*f);
        // Every turn ends (an answer, a simulated player's choice or the clock) within its time
        // after it shows, plus the server's grace.
        if (lastTurnAt >= 0 && (t || e.code == "MG10")) {
            if (e.at - lastTurnAt > lastTurnLimit)
                slow.push_back(e.code + " came " + std::to_string(e.at - lastTurnAt) + " ms after the turn");
            lastTurnAt = -1;
        }
        if (lateToken != 0 && (t || e.code == "MG10") && (!t || t->token != lateToken)) {
            // The answer sent late in the turn counts as the player's choice, not as a timeout
            // (which checks where the late answer folds, and folds where it calls).
            wire::Values v(e.values);
            const int taken = t ? t->action.last_action : wire::readEnd(v).action.last_action;
            EXPECT_TRUE(taken == lateExpected || (lateExpected == 2 && taken == 6)) << "action " << taken;
            lateActionSeen = true;
            lateToken = 0;
        }
        if (!t) continue;
        if (t->seconds <= 0 || t->seconds > 15) ADD_FAILURE() << "turn time " << t->seconds;
        // When the client shows the turn: the first one at once (it comes when the deal has been
        // shown), the others after an action or new board cards.
        const int64_t showMs = e.code == "MG02" ? 0 : t->newRound ? 3000 : 1000;
        lastTurnAt = e.at;
        lastTurnLimit = showMs + t->seconds * 1000 + 800 + 1500;
        if (!hc.myTurn || hc.lastToken == answered) continue;
        answered = hc.lastToken;
        if (!answeredLate) {
            // Once, the answer leaves the client 200 ms before the time it shows runs out: in time
            // by the player's clock, past the turn's time by the server's once the network's
            // 300 ms there and back are added.
            answeredLate = true;
            lateToken = t->token;
            lateExpected = t->buttons.but1 == 0 ? 1 : 2;
            std::this_thread::sleep_until(f->at + std::chrono::milliseconds(showMs + t->seconds * 1000 - 200));
            c.request(t->buttons.but1 == 0 ? "RG01" : "RG02", {std::to_string(t->token)});
        } else {
            c.request(t->buttons.but1 == 0 ? "RG03" : "RG01", {std::to_string(t->token)});
        }
    }
    for (const auto& err : hc.errors) ADD_FAILURE() << err;
    for (const auto& s : slow) ADD_FAILURE() << s;
    EXPECT_GE(hc.hands, 1);
    EXPECT_GE(deals, 2);
    EXPECT_GT(mySeat, 0);
    EXPECT_TRUE(answeredLate);
    EXPECT_TRUE(lateActionSeen);
    EXPECT_FALSE(stoodUp) << "the player was stood up for the network's delay";
    EXPECT_GT(proxy.forwarded(), 0u);
}

}  // namespace
