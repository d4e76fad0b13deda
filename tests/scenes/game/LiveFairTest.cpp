// The fair deal against a real zem-server on a loopback port: a guest sits, plays twenty hands
// by tapping the action bar, and every hand it was dealt into or watched to the end is checked
// against the seeds revealed after it, and verifies.
#include <chrono>
#include <filesystem>
#include <thread>

#include "TableFixture.h"
#include "net/WsZoneClient.h"
#include "scenes/gui/TopBar.h"
#include "sfs/records/SfsFair.h"
#include "support/ServerProcess.h"

namespace tabletest {
namespace {

namespace fs = std::filesystem;

// A bare lobby scene, registered below under the name "Lobby", that puts up the top bar when it is
// created and passes text changes on to it.
class LobbyWithBar : public QScene {
public:
    LobbyWithBar() : QScene("Lobby") {}
    void onCreate() override { TopBar::onCreate(*this); }
    void onSetText() override { TopBar::onSetText(); }
};

class LiveFair : public TableTest {
protected:
    // The loop of the client: network, timers on the manual clock (20 ms a turn), two tween
    // ticks and the table's frame, until done() holds or the real-time budget ends.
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

TEST_F(LiveFair, TwentyHandsAgainstTheServerAllVerify) {
    const std::string binary = zemtest::ServerProcess::binary();
    if (!fs::exists(binary)) GTEST_SKIP() << "zem-server is not built";
    // The process id keeps runs that go on at the same time in separate directories.
    const fs::path dir = fs::path(::testing::TempDir()) / ("live-fair-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    zemtest::ServerProcess server(dir.string(), 0, {"--sims", "20", "--no-pacing"});
    ASSERT_GT(server.port(), 0);

    int lobbies = 0, handStarts = 0, errors = 0;
    std::vector<std::string> failures;
    int checks = 0, cardsChecked = 0, marksVerified = 0, ownSeeds = 0;
    // Declared after the counters and the failure list, so it is destroyed before them; the
    // handlers hold references to all of these.
    zem::SubscriptionBag watch;
    Core::registerHandlers(*stage);
    watch += stage->addEventListener(CEvent::SFS_GENERIC_ERROR, [&](zem::Event&) { ++errors; });
    watch += stage->addEventListener(CEvent::SFS_GENERIC_DISPLAY_LOBBY, [&](zem::Event&) { ++lobbies; });
    watch += stage->addEventListener(CEvent::SFS_INGAME_START, [&](zem::Event&) { ++handStarts; });
    watch += stage->addEventListener(CEvent::SFS_INGAME_FAIR_CHECK, [&](zem::Event& e) {
        const auto* c = e.data<SfsIngameFairCheck>();
        if (!c) return;
        ++checks;
        cardsChecked += c->cards;
        if (!c->verified) failures.push_back(c->reason + "\n" + c->proof);
        ownSeeds += c->proof.find("\"own_seed\"") != std::string::npos ? 1 : 0;
    });
    // Drops the fixture's own join subscription, leaving the handlers registered above to answer
    // the join.
    joinSub = zem::Subscription();
    Q::registerScene("Lobby", [](const std::any&) { return std::make_shared<LobbyWithBar>(); });
    struct Seating : RecordingScreens {
        using RecordingScreens::RecordingScreens;
        std::shared_ptr<Game>* game = nullptr;
        void joinTable(QScene& scene, const SfsLobbyJoinGame& join) override {
            // The base call goes first, because the lookup after it needs the scene that the join
            // opens.
            RecordingScreens::joinTable(scene, join);
            *game = std::dynamic_pointer_cast<Game>(Q::scene("Game"));
        }
    } seating{&realScreens,
              {"joinTable", "refreshBalances", "animateTotalFunds", "animateZem", "refreshLevel", "setLevelBar"}};
    // Must be set before the screens are installed, as joinTable writes through this pointer
    // without a check.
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
    Settings::cClient->doQuickGame();
    ASSERT_TRUE(runUntil([&] { return game && game->live() && !game->cells.empty() && Settings::ROOM_ID.size(); }, 15));
    if (!Settings::me->sit) {
        for (auto& c : game->cells) {
            if (!c->player->sit) {
                // The tap only asks for the seat; the wait below lasts until the player is marked
                // as seated.
                tap(c->bk);
                break;
            }
        }
        ASSERT_TRUE(runUntil([&] { return Settings::me->sit; }, 15)) << "not seated";
    }

    auto& bar = *game->bottomPart;
    const bool played = runUntil(
        [&] {
            // Counts turns of the loop, not hands: a mark that stays up for 50 turns adds 50, so
            // only zero or more than zero means anything.
            if (game->fairMark->visible() && game->fairMark->verified()) ++marksVerified;
            if (checks >= 20 && marksVerified > 0) return true;
            // At most one tap a turn, the cheapest choice first and never a fold.
            if (bar.btnCheck->visible()) tap(bar.btnCheck);
            else if (bar.btnCall->visible()) tap(bar.btnCall);
            else if (bar.btnAllInStanga->visible()) tap(bar.btnAllInStanga);
            return false;
        },
        100);
    std::printf("%d hands checked (%d cards); this player sent a seed for %d of them\n", checks, cardsChecked,
                ownSeeds);
    EXPECT_TRUE(played) << checks << " hands checked of " << handStarts << " started";
    EXPECT_GE(checks, 20);
    // With 20 checks the total must be at least 41, so two hole cards a hand are not enough by
    // themselves.
    EXPECT_GT(cardsChecked, 2 * checks) << "each hand checks the own hole cards at least";
    EXPECT_GT(marksVerified, 0) << "the table showed the verified mark";
    // The message is built only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(failures.empty()) << failures.size() << " hands failed; the first:\n" << failures.front();
    EXPECT_EQ(errors, 0);
    Settings::cClient->destroyClient();
    std::error_code ignored;
    // After a failure the server's data directory stays on disk for inspection.
    if (!HasFailure()) fs::remove_all(dir, ignored);
}

}  // namespace
}  // namespace tabletest
