// The table against a real zem-server on a loopback port: quick play as a guest, sit, play ten
// hands by tapping the action bar (and by keys), then leave. The server runs without pacing and
// with a few simulated players; the client's own pacing runs on a manual clock moved along.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "TableFixture.h"
#include "support/ServerProcess.h"

#include <sqlite3.h>

#include "display/KeyboardEvent.h"
#include "net/WsZoneClient.h"
#include "scenes/gui/TopBar.h"
#include "sfs/CUtils.h"

namespace tabletest {
namespace {

namespace fs = std::filesystem;
const std::string kServer = zemtest::ServerProcess::binary();

// zem-server on a free port, without pacing, with a few simulated players.
class Server : public zemtest::ServerProcess {
public:
    explicit Server(const std::string& data) : ServerProcess(data, 0, {"--sims", "40", "--no-pacing"}) {}
};

// The lobby as far as this test needs it: a scene under the top bar with its balances.
class LobbyWithBar : public QScene {
public:
    LobbyWithBar() : QScene("Lobby") {}
    void onCreate() override { TopBar::onCreate(*this); }
    void onSetText() override { TopBar::onSetText(); }
};

// What the server's books say an account holds: the balance after its latest ledger entry and
// the sum of all its entries (-1 when the database cannot be read). Read only, beside the
// running server.
struct Ledger {
    int64_t balance = -1, sum = -1, funds = -1;
};
Ledger readLedger(const fs::path& db, const std::string& uid) {
    Ledger out;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return out;
    }
    sqlite3_busy_timeout(h, 2000);
    auto one = [&](const char* sql) -> int64_t {
        sqlite3_stmt* st = nullptr;
        int64_t v = -1;
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, uid.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_int64(st, 0);
        }
        sqlite3_finalize(st);
        return v;
    };
    out.balance = one("SELECT balance_after FROM ledger WHERE uid = CAST(?1 AS INTEGER) ORDER BY id DESC LIMIT 1");
    out.sum = one("SELECT SUM(amount) FROM ledger WHERE uid = CAST(?1 AS INTEGER)");
    out.funds = one("SELECT total_funds FROM profiles WHERE uid = CAST(?1 AS INTEGER)");
    sqlite3_close(h);
    return out;
}

class LiveTable : public TableTest {
protected:
    // Runs the loop until done() holds or the real-time budget ends: network, timers on the
    // manual clock (20 ms a turn), two tween ticks and the table's frame.
    bool runUntil(const std::function<bool()>& done, int seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < until) {
            Settings::cClient->poll();
            clock.advance(20);
            timers.update();
            QTweenManager::onUpdate();
            if (game && game->live()) game->render();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
};

TEST_F(LiveTable, GuestPlaysTenHandsAndLeaves) {
    if (!fs::exists(kServer)) GTEST_SKIP() << "zem-server is not built";
    const fs::path dir = fs::path(::testing::TempDir()) / ("live-table-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Server server(dir.string());
    ASSERT_GT(server.port(), 0);

    int errors = 0, handStarts = 0, lobbies = 0;
    std::vector<std::string> errorIds;
    zem::SubscriptionBag watch;
    Core::registerHandlers(*stage);
    watch += stage->addEventListener(CEvent::SFS_GENERIC_ERROR, [&](zem::Event& e) {
        ++errors;
        if (const auto* r = e.data<SfsGenericError>()) errorIds.push_back(r->id);
    });
    int handEnds = 0;
    // The two events behind the error popups: a server error and a lost link.
    int lostLinks = 0;
    watch += stage->addEventListener(CEvent::SFS_LOGIN_NOLINK, [&](zem::Event&) { ++lostLinks; });
    watch += stage->addEventListener(CEvent::SFS_INGAME_START, [&](zem::Event&) { ++handStarts; });
    watch += stage->addEventListener(CEvent::SFS_INGAME_END, [&](zem::Event&) { ++handEnds; });
    watch += stage->addEventListener(CEvent::SFS_GENERIC_DISPLAY_LOBBY, [&](zem::Event&) { ++lobbies; });
    joinSub = zem::Subscription();  // the session's own join handler opens the table
    Q::registerScene("Lobby", [](const std::any&) { return std::make_shared<LobbyWithBar>(); });
    // The real top bar and seating; the test follows the table each join opens.
    struct Seating : RecordingScreens {
        using RecordingScreens::RecordingScreens;
        std::shared_ptr<Game>* game = nullptr;
        void joinTable(QScene& scene, const SfsLobbyJoinGame& join) override {
            RecordingScreens::joinTable(scene, join);
            *game = std::dynamic_pointer_cast<Game>(Q::scene("Game"));
        }
    } seating{&realScreens,
              {"joinTable", "refreshBalances", "animateTotalFunds", "animateZem", "refreshLevel", "setLevelBar"}};
    seating.game = &game;
    Screens::install(&seating);
    Game::registerScene();

    CDef::SFS_IP = "127.0.0.1";
    CDef::SFS_PORT = server.port();
    Settings::cClient =
        std::make_unique<CClient>(*stage, timers, [] { return std::make_unique<zem::net::WsZoneClient>(); });
    Settings::cClient->initClient();
    Settings::cClient->setValues("0", "0");
    Settings::cClient->doConnect();
    ASSERT_TRUE(runUntil([&] { return lobbies > 0; }, 15)) << "no lobby";
    ASSERT_TRUE(Settings::me);

    Settings::cClient->doQuickGame();
    ASSERT_TRUE(runUntil([&] { return game && game->live() && !game->cells.empty() && Settings::ROOM_ID.size(); }, 15));
    if (!Settings::me->sit) {
        // Watching: take the first free seat.
        for (auto& c : game->cells) {
            if (!c->player->sit) {
                tap(c->bk);
                break;
            }
        }
        ASSERT_TRUE(runUntil([&] { return Settings::me->sit; }, 15)) << "not seated";
    }
    const int startHands = handStarts;
    int taps = 0, keys = 0;
    auto& bar = *game->bottomPart;
    const bool played = runUntil(
        [&] {
            // Played on until a hand end has been shown too: hands that follow each other faster
            // than the client's spacing may replace each other's end.
            if (handStarts - startHands >= 11 && handEnds >= 1) return true;
            // Our turn: check, else call; every third decision by key.
            std::shared_ptr<zem::DisplayObject> pick;
            char key = 0;
            if (bar.btnCheck->visible()) pick = bar.btnCheck, key = 'c';
            else if (bar.btnCall->visible()) pick = bar.btnCall, key = 'c';
            else if (bar.btnAllInStanga->visible()) pick = bar.btnAllInStanga, key = 'a';
            if (!pick) return false;
            if ((taps + keys) % 3 == 2) {
                zem::KeyboardEvent k(zem::DisplayEvents::KEY_DOWN, zem::Key::Other, key, false, false, false);
                stage->dispatchEvent(k);
                ++keys;
            } else {
                tap(pick);
                ++taps;
            }
            return false;
        },
        90);
    EXPECT_TRUE(played) << "hands started: " << handStarts - startHands;
    // Without the server's pacing, hand ends that follow each other within the client's 3 s
    // spacing arrive as one; some must still have reached the table.
    EXPECT_GE(handEnds, 1) << "hands started: " << handStarts - startHands;
    EXPECT_GT(taps, 0);
    EXPECT_GT(keys, 0);
    EXPECT_EQ(errors, 0) << ::testing::PrintToString(errorIds);

    // Stand up, then leave: the lobby display comes back.
    tap(game->btnBack);
    ASSERT_TRUE(runUntil([&] { return !Settings::me->sit; }, 15)) << "still seated";
    const int lobbiesBefore = lobbies;
    Settings::cClient->doExitGame();
    EXPECT_TRUE(runUntil([&] { return lobbies > lobbiesBefore; }, 15));
    EXPECT_EQ(errors, 0) << ::testing::PrintToString(errorIds);

    // Back in the lobby, the chips the top bar shows are what the server's ledger says the
    // account holds (a house player may still be finishing the last hand for it: wait for
    // the books and the bar to agree).
    const fs::path db = dir / "zem.sqlite";
    const std::string uid = Settings::me->uid;
    auto shown = [] {
        auto middle = TopBar::middleBar();
        return middle ? middle->coins->label() : std::string();
    };
    auto booked = [&] { return Settings::CURRENCY + CUtils::convertNumberToCommaNumber(readLedger(db, uid).balance); };
    const bool agree = runUntil([&] { return Q::scene("Lobby") && shown() == booked(); }, 20);
    const Ledger books = readLedger(db, uid);
    ASSERT_GE(books.balance, 0) << "no ledger entry for " << uid;
    EXPECT_TRUE(agree) << "shown " << shown() << ", the ledger " << books.balance;
    EXPECT_EQ(shown(), Settings::CURRENCY + CUtils::convertNumberToCommaNumber(books.balance));
    EXPECT_EQ(static_cast<int64_t>(Settings::me->my_total_funds), books.balance);
    EXPECT_EQ(books.sum, books.balance) << "the entries add up to the balance";
    EXPECT_EQ(books.funds, books.balance) << "the profile's bankroll is the ledger's";
    EXPECT_EQ(lostLinks, 0) << "no connection error";
    EXPECT_EQ(errors, 0) << ::testing::PrintToString(errorIds);
    Settings::cClient->destroyClient();
    std::error_code ignored;
    if (!HasFailure()) fs::remove_all(dir, ignored);
}

}  // namespace
}  // namespace tabletest
