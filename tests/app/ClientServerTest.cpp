// The client, headless and driven by scripts, against a real zem-server on a loopback port.
#include <gtest/gtest.h>

#include "support/ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "Core.h"
#include "Settings.h"
#include "ZemApp.h"
#include "q/Q.h"
#include "scenes/popups/Bank.h"
#include "sfs/CDef.h"
#include "sfs/records/SfsLobby.h"
#include "social/Fbsocial.h"
#include "social/SocialHooks.h"
#include "support/ClientFixture.h"

namespace fs = std::filesystem;

namespace {

const std::string kServer = zemtest::ServerProcess::binary();

// zem-server as a child process with no simulated players; port 0 picks a free one.
class Server : public zemtest::ServerProcess {
public:
    Server(const std::string& data, int port, int delayMs = 0) : ServerProcess(data, port, {"--sims", "0"}, delayMs) {}
};

// The real client in this process, on screens that record what the session asks.
class ClientServerTest : public ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        passScreensOn();
        if (!fs::exists(kServer)) GTEST_SKIP() << "zem-server is not built";
        dir = fs::path(::testing::TempDir()) / ("client-server-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "config/zempoker");
        fs::create_directories(dir / "data");
        // The client's preferences and crash folder stay inside the test's folder.
        ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The language the language file holds.
        std::ofstream(dir / "config/zempoker/application-name.json") << R"({"LANG":"En"})";
    }
    void TearDown() override {
        ClientFixture::TearDown();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    int runClient(int port, const std::string& script, const std::string& target = "android",
                  std::vector<std::string> more = {}, Screens* screens = nullptr) {
        const std::string file = (dir / "script.txt").string();
        std::ofstream(file) << script;
        std::string base = "http://127.0.0.1:" + std::to_string(port) + "/cfg/";
        std::vector<std::string> args = {"zempoker", "--headless", "--config-base", base,      "--target", target,
                                         "--script", file,         "--size",        "1024x768"};
        args.insert(args.end(), more.begin(), more.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        return ZemApp(static_cast<int>(argv.size()), argv.data(), screens ? *screens : fakeScreens).run();
    }

    fs::path dir;
};

TEST_F(ClientServerTest, AGuestReachesTheLobbyAndAQuickGameTable) {
    Server server((dir / "server").string(), 0);
    ASSERT_GT(server.port(), 0);
    int status = runClient(server.port(),
                           "wait-scene Welcome within 20\n"
                           "tap PLAY AS GUEST\n"
                           "wait-scene Lobby within 20\n"
                           // A new guest's lobby opens with the welcome gift.
                           "tap COLLECT\n"
                           "assert-text PLAY NOW\n"
                           "tap PLAY NOW\n"
                           "wait-scene Game within 20\n"
                           // Seated by quick play, the back button first stands the player up;
                           // then it leaves: the lobby group again under the loading scene, then
                           // the exit-game request, whose lobby-display reply reopens the lobby.
                           "wait 1000\n"
                           "tap BACK\n"
                           "wait 2000\n"
                           "tap BACK\n"
                           "wait-scene Preloading within 5\n"
                           "wait-scene Lobby within 20\n"
                           "quit 0\n");
    EXPECT_EQ(status, 0);
    // Configuration fetched and applied, session init stored, lobby display and join reply heard.
    EXPECT_FALSE(Settings::DEBUG_MODE);
    EXPECT_EQ(CDef::SFS_IP, "127.0.0.1");
    EXPECT_EQ(CDef::SFS_PORT, server.port());
    ASSERT_EQ(Settings::LOBBY_ROOMS.size(), 10u);
    for (const auto& room : Settings::LOBBY_ROOMS) EXPECT_FALSE(room.name.empty());
    EXPECT_FALSE(Bank::TOTAL_FUNDS_ITEMS.empty());
    EXPECT_FALSE(Bank::ZEM_ITEMS.empty());
    ASSERT_TRUE(Settings::me);
    EXPECT_FALSE(Settings::me->uid.empty());
    EXPECT_EQ(Settings::SELECTED_ROOM, -1);
    ASSERT_EQ(fakeScreens.count("joinTable"), 1);
    EXPECT_GE(std::stoi(fakeScreens.last("joinTable")), 0);
}

TEST_F(ClientServerTest, TheWebTargetConnectsDirectly) {
    Server server((dir / "server").string(), 0);
    ASSERT_GT(server.port(), 0);
    EXPECT_EQ(runClient(server.port(), "wait-scene Lobby within 20\nquit 0\n", "web"), 0);
    EXPECT_EQ(Settings::LOBBY_ROOMS.size(), 10u);
}

// A build for the phones becomes a web client when the page hands it the configuration's address.
// The services must then work as the web's: the page's hooks instead of Facebook's app events, and
// the configuration's settings applied although no account service starts.
TEST_F(ClientServerTest, APageHandingOverTheConfigurationMakesEveryServiceAWebOne) {
    struct Seen : RecordingScreens {
        using RecordingScreens::RecordingScreens;
        std::string target, appId;
        void joinTable(QScene& game, const SfsLobbyJoinGame& join) override {
            target = SocialHooks::target;
            appId = Fbsocial::FACEBOOK_APP_ID;
            RecordingScreens::joinTable(game, join);
        }
    } seen(&realScreens);
    Server server((dir / "server").string(), 0);
    ASSERT_GT(server.port(), 0);
    const std::string cfg = "http://127.0.0.1:" + std::to_string(server.port()) + "/cfg/web/55/1/10/En/FB/false";
    EXPECT_EQ(runClient(server.port(),
                        "wait-scene Lobby within 20\n"
                        "wait-text COLLECT within 10\n"
                        "tap COLLECT\n"
                        "tap PLAY NOW\n"
                        "wait-scene Game within 20\n"
                        "wait 1000\n"
                        "quit 0\n",
                        "android", {"--page", "zemCfg=" + cfg}, &seen),
              0);
    EXPECT_EQ(seen.count("applyServiceConfig"), 1);
    EXPECT_EQ(seen.target, "web");             // so app events stay with the phones and shares go to the page
    EXPECT_EQ(seen.appId, "100000000000001");  // the configuration's Facebook application
}

// A normal stop of the game server logs every player out: the client tells it like a lost
// connection, with RECONNECT, instead of dropping the player on the welcome screen.
TEST_F(ClientServerTest, AServerStopIsToldLikeALostConnection) {
    Server server((dir / "server").string(), 0);
    ASSERT_GT(server.port(), 0);
    const fs::path inLobby = dir / "lobby.png";
    std::thread stopper([&] {
        for (int i = 0; i < 1200 && !fs::exists(inLobby); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        server.terminate();
    });
    const int status = runClient(server.port(),
                                 "wait-scene Welcome within 20\n"
                                 "tap PLAY AS GUEST\n"
                                 "wait-scene Lobby within 20\n"
                                 "screenshot " +
                                     inLobby.string() +
                                     "\n"
                                     "wait-text The connection to the game server was lost. within 30\n"
                                     "assert-text RECONNECT\n"
                                     "quit 0\n");
    stopper.join();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(fakeScreens.last("showNormalError").rfind("ER03 welcome_simple ", 0), 0u)
        << fakeScreens.last("showNormalError");
    EXPECT_EQ(fakeScreens.count("finalDoLogOut"), 0) << "the saved login is kept";
}

TEST_F(ClientServerTest, WithoutTheConfigurationServerATapRetriesOnceItIsUp) {
    const int port = zemtest::freePort();
    // The server comes up a second after the client starts, on the port the client asks.
    Server server((dir / "server").string(), port, 1000);
    int status = runClient(port,
                           "wait-text NO NETWORK FOUND within 10\n"
                           "assert-text AND TAP ANYWHERE\n"
                           "wait 3000\n"
                           "tap AND TAP ANYWHERE\n"
                           "wait-scene Welcome within 20\n"
                           "assert-no-text NO NETWORK FOUND\n"
                           "quit 0\n");
    EXPECT_EQ(status, 0);
}

}  // namespace
