// zem-server killed in the middle of a hand with two real clients dealt in: both show the
// connection-lost popup; the server comes back on the same port and data, and the signed-in
// player's RECONNECT leads into a new session whose chips are what the ledger holds.
#include <gtest/gtest.h>

#include "support/ClientProcess.h"
#include "support/HttpTestClient.h"
#include "support/ServerProcess.h"
#include "support/ZoneTestClient.h"

#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "AppScreens.h"
#include "Settings.h"
#include "ZemApp.h"
#include "db/Database.h"
#include "q/Q.h"
#include "scenes/popups/Bank.h"
#include "sfs/CDef.h"
#include "social/Fbsocial.h"
#include "support/ClientFixture.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const char* const kLost = "The connection to the game server was lost.";

class ServerKillTest : public ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        if (!fs::exists(zemtest::ServerProcess::binary()) || !fs::exists(zemtest::ClientProcess::binary()))
            GTEST_SKIP() << "zem-server or the client is not built";
        dir = fs::path(::testing::TempDir()) / ("faults-kill-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "config/zempoker");
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "second/config/zempoker");
        fs::create_directories(dir / "second/data");
        ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::ofstream(dir / "config/zempoker/application-name.json") << R"({"LANG":"En"})";
        std::ofstream(dir / "second/config/zempoker/application-name.json") << R"({"LANG":"En"})";
    }
    void TearDown() override {
        ClientFixture::TearDown();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    fs::path dir;
};

// Holds the error popups back until the test lets them through: the RECONNECT tap must meet a
// server that is up again.
class PopupGate {
public:
    void open() {
        std::lock_guard<std::mutex> lock(m_);
        open_ = true;
        cv_.notify_all();
    }
    // Waits (a minute at most) for the gate, then notes the popup's id.
    void pass(const std::string& id) {
        std::unique_lock<std::mutex> lock(m_);
        cv_.wait_for(lock, std::chrono::seconds(60), [this] { return open_; });
        ids.push_back(id);
    }
    std::vector<std::string> ids;

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
};

TEST_F(ServerKillTest, ClientsSeeTheLossAndReconnectToTheLedgersChips) {
    const int port = zemtest::freePort();
    const std::string data = (dir / "server").string();
    auto server = std::make_unique<zemtest::ServerProcess>(data, port, std::vector<std::string>{"--sims", "0"});
    ASSERT_EQ(server->port(), port);

    // An e-mail account, so that the same player signs in again after the loss.
    auto reg = zemtest::httpPost(port, "/auth/register",
                                 "id=1&username=Kira&email=kira@example.com&password=secret-77&target=android");
    ASSERT_EQ(reg.status, 200) << reg.body;
    ASSERT_NE(reg.body.find("REGISTER_OK"), std::string::npos) << reg.body;

    // The second client: a guest at the same table, until the loss shows.
    const fs::path secondScript = dir / "second.txt";
    const fs::path secondLost = dir / "second-lost.png";
    std::ofstream(secondScript) << "wait-scene Welcome within 60\n"
                                   "tap PLAY AS GUEST\n"
                                   "wait-scene Lobby within 60\n"
                                   // The first-time bonus, once its popup has come in.
                                   "wait-text Welcome gift within 20\n"
                                   "wait 1000\n"
                                   "tap COLLECT\n"
                                   "wait-gone Welcome gift within 10\n"
                                   "tap PLAY NOW within 20\n"
                                   "wait-scene Game within 60\n"
                                   "wait-text "
                                << kLost << " within 150\n"
                                << "screenshot " << secondLost.string() << "\n"
                                << "quit 0\n";
    zemtest::ClientProcess second((dir / "second").string(), port, zemtest::textOf(secondScript));

    // This client: signed in by the login form, at the table until a hand runs; then the loss,
    // RECONNECT, and the lobby of the new session.
    const fs::path script = dir / "script.txt";
    std::ofstream(script) << "wait-scene Welcome within 60\n"
                             "tap LOGIN\n"
                             "wait-scene Login within 20\n"
                             "tap Email/Username within 10\n"
                             "type kira@example.com\n"
                             "tap Password\n"
                             "type secret-77\n"
                             "tap LOGIN\n"
                             "wait-scene Lobby within 60\n"
                             // The new account's welcome gift, then the free daily bonus notice.
                             "wait-text Welcome gift within 20\n"
                             "wait 1000\n"
                             "tap COLLECT\n"
                             "wait-gone Welcome gift within 10\n"
                             "wait-text Your free bonus within 20\n"
                             "wait 1000\n"
                             "tap popup-close\n"
                             "wait-gone Your free bonus within 10\n"
                             "tap PLAY NOW within 20\n"
                             "wait-scene Game within 60\n"
                             "screenshot "
                          << (dir / "table.png").string() << "\n"
                          << "wait-text " << kLost << " within 150\n"
                          << "screenshot " << (dir / "lost.png").string() << "\n"
                          << "wait 1000\n"  // the popup's way in
                             "tap RECONNECT\n"
                             "wait-gone RECONNECT within 10\n"
                             "wait-scene Lobby within 60\n"
                             "quit 0\n";

    // The popups are the real ones; an error popup waits until the server is back.
    PopupGate gate;
    struct GatedScreens : AppScreens {
        PopupGate* gate = nullptr;
        void showNormalError(const std::string& text, ErrorBehaviour behaviour, const std::string& id) override {
            gate->pass(id);
            AppScreens::showNormalError(text, behaviour, id);
        }
    } gated;
    gated.gate = &gate;

    // Kills the server once a hand runs, and starts it again on the same port and data. The
    // thread lives as long as the client runs: a child process dies with the thread that
    // started it.
    std::string failure;
    std::atomic<bool> clientEnded{false};
    std::unique_ptr<zemtest::ServerProcess> restarted;
    std::thread controller([&] {
        // A third player at the table, over the protocol, tells when a hand with all three runs.
        zemtest::ZoneTestClient watcher(port);
        const auto me = watcher.login();
        watcher.request("R004");
        auto join = watcher.until("M009");
        if (!me || !join) {
            failure = "the watcher did not sit down";
            gate.open();
            return;
        }
        wire::Values jv(join->values);
        const int seat = wire::readJoin(jv).my_index;
        size_t dealtIn = 0;
        bool handRuns = false;
        // Well inside the test's time limit, and not past either client's end.
        const auto until = std::chrono::steady_clock::now() + 150s;
        while (!handRuns && !clientEnded && second.running() && std::chrono::steady_clock::now() < until) {
            auto f = watcher.read(5000ms);
            if (!f) continue;
            wire::Values v(f->values);
            if (f->code == "MG01") dealtIn = wire::readDeal(v).players.size();
            if (f->code != "MG02" && f->code != "MG04") continue;
            auto t = f->code == "MG02" ? wire::readFirstTurn(v) : wire::readNextTurn(v);
            handRuns = f->code == "MG02" && dealtIn >= 3;
            if (!handRuns && t.turn == seat)
                watcher.request(t.buttons.but1 == 0 ? "RG03" : "RG02", {std::to_string(t.token)});
        }
        if (!handRuns) {
            failure = second.running() || clientEnded ? "no hand with both clients dealt in"
                                                      : "the second client ended before a hand with both dealt in";
            gate.open();
            return;
        }
        server->kill();
        restarted = std::make_unique<zemtest::ServerProcess>(data, port, std::vector<std::string>{"--sims", "0"});
        if (restarted->port() != port) failure = "the server did not come back on its port";
        gate.open();
        while (!clientEnded) std::this_thread::sleep_for(50ms);
    });

    std::string base = "http://127.0.0.1:" + std::to_string(port) + "/cfg/";
    std::vector<std::string> args = {"zempoker", "--headless", "--config-base", base,     "--target",
                                     "android",  "--script",   script.string(), "--size", "1024x768"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    const int status = ZemApp(static_cast<int>(argv.size()), argv.data(), gated).run();
    clientEnded = true;
    controller.join();
    ASSERT_TRUE(failure.empty()) << failure;
    EXPECT_EQ(status, 0);
    // The popup was the connection-lost one.
    EXPECT_EQ(gate.ids, (std::vector<std::string>{"ER03"}));
    // The guest at the same table saw the loss too.
    EXPECT_EQ(second.wait(30s), 0);
    EXPECT_TRUE(fs::exists(secondLost));

    // The new session's chips are what the restarted server's ledger says the player has.
    ASSERT_TRUE(Settings::me);
    const std::string uid = Settings::me->uid;
    ASSERT_FALSE(uid.empty());
    EXPECT_NE(uid[0], '-');  // the e-mail account, not a guest
    ASSERT_TRUE(restarted);
    zem::server::Database db(data + "/zem.sqlite");
    auto q = db.prepare(
        "SELECT p.total_funds, (SELECT COALESCE(SUM(amount), 0) FROM ledger l WHERE l.uid = p.uid) "
        "FROM profiles p WHERE p.uid = ?");
    q.bind(1, static_cast<int64_t>(std::stoll(uid)));
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.getInt(0), q.getInt(1));
    EXPECT_EQ(static_cast<int64_t>(Settings::me->my_total_funds), q.getInt(1));
    EXPECT_GT(q.getInt(1), 0);
}

}  // namespace
