// The client, headless and driven by scripts, against a real zem-server on a loopback port.
#include <sys/prctl.h>

#include <csignal>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "AppHooks.h"
#include "Core.h"
#include "Settings.h"
#include "ZemApp.h"
#include "q/Q.h"
#include "scenes/popups/Bank.h"
#include "sfs/CDef.h"
#include "sfs/records/SfsLobby.h"

namespace fs = std::filesystem;

namespace {

const std::string kServer = std::string(ZEM_BINARY_DIR) + "/server/src/zem-server";

// A free loopback port (closed again; the caller binds it soon after).
int freePort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

// zem-server as a child process, stopped when this goes.
class Server {
public:
    // port 0: a free one, read from the server's first line. delayMs: the child waits first.
    Server(const std::string& data, int port, int delayMs = 0) {
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // The child goes with the test process, even when a test crashes.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            if (delayMs > 0) ::usleep(static_cast<useconds_t>(delayMs) * 1000);
            std::string listen = "127.0.0.1:" + std::to_string(port);
            ::execl(kServer.c_str(), kServer.c_str(), "--listen", listen.c_str(), "--data", data.c_str(), "--sims", "0",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
        if (delayMs == 0) port_ = readPort();
        else port_ = port;
    }
    ~Server() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            for (int i = 0; i < 50 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (::waitpid(pid_, &status, WNOHANG) == 0) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
            }
        }
        if (out_ >= 0) ::close(out_);
    }
    int port() const { return port_; }

private:
    // Reads "listening 127.0.0.1:PORT" within 10 s.
    int readPort() {
        std::string text;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buf[256];
            ssize_t n = ::read(out_, buf, sizeof buf);
            if (n <= 0) break;
            text.append(buf, static_cast<size_t>(n));
            auto at = text.find("listening 127.0.0.1:");
            if (at != std::string::npos && text.find('\n', at) != std::string::npos)
                return std::atoi(text.c_str() + at + 20);
        }
        return 0;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int port_ = 0;
};

class ClientServerTest : public ::testing::Test {
protected:
    void SetUp() override {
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
        AppHooks::reset();
        Settings::resetState();
        Bank::resetOffers();
        CDef::reset();
    }
    void TearDown() override {
        AppHooks::reset();
        Settings::resetState();
        Q::reset();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    int runClient(int port, const std::string& script, const std::string& target = "android") {
        const std::string file = (dir / "script.txt").string();
        std::ofstream(file) << script;
        std::string base = "http://127.0.0.1:" + std::to_string(port) + "/cfg/";
        std::vector<std::string> args = {"zempoker", "--headless", "--config-base", base,   "--target",
                                         target,     "--script",   file,           "--size", "1024x768"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        return ZemApp(static_cast<int>(argv.size()), argv.data()).run();
    }

    fs::path dir;
};

TEST_F(ClientServerTest, AGuestReachesTheLobbyAndAQuickGameTable) {
    Server server((dir / "server").string(), 0);
    ASSERT_GT(server.port(), 0);
    int joins = 0;
    int32_t seat = -1;
    AppHooks::joinTable = [&](QScene&, const SfsLobbyJoinGame& join) {
        ++joins;
        seat = join.my_index;
    };
    int status = runClient(server.port(),
                           "wait-scene Welcome within 20\n"
                           "tap PLAY AS GUEST\n"
                           "wait-scene Lobby within 20\n"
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
    EXPECT_EQ(joins, 1);
    EXPECT_GE(seat, 0);
}

TEST_F(ClientServerTest, TheWebTargetConnectsDirectly) {
    Server server((dir / "server").string(), 0);
    ASSERT_GT(server.port(), 0);
    EXPECT_EQ(runClient(server.port(), "wait-scene Lobby within 20\nquit 0\n", "web"), 0);
    EXPECT_EQ(Settings::LOBBY_ROOMS.size(), 10u);
}

TEST_F(ClientServerTest, WithoutTheConfigurationServerATapRetriesOnceItIsUp) {
    const int port = freePort();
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
