// The client in a real window on a virtual X display against a fresh zem-server: a person's path
// from the welcome screen to a table and back, by mouse clicks and keys sent with xdotool at the
// places the client's script reports, with screenshots of the window.
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "Process.h"
#include "WindowShot.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const std::string kServer = std::string(ZEM_BINARY_DIR) + "/server/src/zem-server";
const std::string kClient = std::string(ZEM_BINARY_DIR) + "/client/src/zempoker";

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    int cx() const { return x + w / 2; }
    int cy() const { return y + h / 2; }
};

// Reads the first line holding marker from a pipe within timeoutMs; "" on time-out.
std::string readLineWith(int fd, const std::string& marker, int timeoutMs) {
    std::string text;
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        char buf[256];
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
        auto at = text.find(marker);
        if (at != std::string::npos) {
            auto end = text.find('\n', at);
            if (end != std::string::npos) return text.substr(at, end - at);
        }
    }
    return "";
}

class RealWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        xvfb = e2e::findProgram("Xvfb");
        xdotool = e2e::findProgram("xdotool");
        importer = e2e::findProgram("import");
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/deps installs it): no real-window run";
        if (xdotool.empty()) GTEST_SKIP() << "xdotool is not installed (scripts/deps installs it): no real-window run";
        if (!fs::exists(kServer) || !fs::exists(kClient)) GTEST_SKIP() << "zem-server or zempoker is not built";
        dir = fs::path(::testing::TempDir()) / ("e2e-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "config/zempoker");
        fs::create_directories(dir / "data");
        fs::create_directories(shots());
        std::ofstream(dir / "config/zempoker/application-name.json") << R"({"LANG":"En"})";
    }
    void TearDown() override {
        // What the window showed when something went wrong.
        if (HasFailure() && client && client->wait(0) < 0 && !window.empty() && !importer.empty())
            x({importer, "-window", window, (shots() / "failure.png").string()});
        if (client && client->wait(0) < 0) client->stop();
        drainClientLog();
        if (HasFailure()) std::fprintf(stderr, "e2e: the client said:\n%s\n", clientLog.c_str());
        // Crash reports of the client stay beside the screenshots.
        std::error_code ignored;
        if (fs::exists(dir / "data/zempoker/crash"))
            for (const auto& f : fs::directory_iterator(dir / "data/zempoker/crash", ignored)) {
                fs::copy_file(f.path(), shots() / f.path().filename(), fs::copy_options::overwrite_existing, ignored);
                ADD_FAILURE() << "the client wrote a crash report: " << (shots() / f.path().filename());
            }
        client.reset();
        server.reset();
        display.reset();
        // The screenshots stay for a person to look at; the rest goes.
        fs::remove_all(dir / "config", ignored);
        fs::remove_all(dir / "data", ignored);
        fs::remove_all(dir / "server", ignored);
    }

    fs::path shots() const {
        const char* keep = std::getenv("ZEM_E2E_SHOTS");
        return keep && *keep ? fs::path(keep) : dir / "shots";
    }

    // A virtual display on a free number, chosen by the X server itself.
    bool startDisplay() {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        display = std::make_unique<e2e::Process>(
            std::vector<std::string>{xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1920x1200x24",
                                     "-nolisten", "tcp", "-noreset"},
            std::vector<std::string>{}, -1, -1, fds[1]);
        ::close(fds[1]);
        std::string number;
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < until) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char c = 0;
            if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        ::close(fds[0]);
        if (number.empty()) return false;
        displayName = ":" + number;
        return true;
    }

    int startServer() {
        int fds[2];
        if (::pipe(fds) != 0) return 0;
        server = std::make_unique<e2e::Process>(
            std::vector<std::string>{kServer, "--listen", "127.0.0.1:0", "--data", (dir / "server").string(),
                                     "--no-pacing", "--sims", "20"},
            std::vector<std::string>{}, fds[1], -1);
        ::close(fds[1]);
        serverOut = fds[0];
        std::string line = readLineWith(serverOut, "listening 127.0.0.1:", 10000);
        return line.empty() ? 0 : std::atoi(line.c_str() + 20);
    }

    void startClient(int port, const std::string& script) {
        const fs::path file = dir / "script.txt";
        std::ofstream(file) << script;
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        env = {"DISPLAY=" + displayName,
               "XDG_CONFIG_HOME=" + (dir / "config").string(),
               "XDG_DATA_HOME=" + (dir / "data").string(),
               "SDL_AUDIODRIVER=dummy",
               "LIBGL_ALWAYS_SOFTWARE=1"};
        client = std::make_unique<e2e::Process>(
            std::vector<std::string>{kClient, "--config-base", "http://127.0.0.1:" + std::to_string(port) + "/cfg/",
                                     "--size", "1024x768", "--script", file.string()},
            env, -1, fds[1]);
        ::close(fds[1]);
        clientErr = fds[0];
    }

    // The next "[script] rect NAME ..." line of the client within timeoutMs.
    Rect nextRect(const std::string& what, int timeoutMs) {
        const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < until) {
            auto nl = clientLog.find('\n', scanned);
            if (nl == std::string::npos) {
                pollfd p{clientErr, POLLIN, 0};
                if (::poll(&p, 1, 50) <= 0) continue;
                char buf[1024];
                ssize_t n = ::read(clientErr, buf, sizeof buf);
                if (n <= 0) break;
                clientLog.append(buf, static_cast<size_t>(n));
                continue;
            }
            std::string line = clientLog.substr(scanned, nl - scanned);
            scanned = nl + 1;
            const std::string marker = "[script] rect ";
            if (line.rfind(marker, 0) != 0) continue;
            // The name may hold spaces: the four numbers are the last four words.
            std::istringstream words(line.substr(marker.size()));
            std::vector<std::string> all;
            for (std::string w; words >> w;) all.push_back(w);
            if (all.size() < 5) continue;
            Rect r{std::stoi(all[all.size() - 4]), std::stoi(all[all.size() - 3]), std::stoi(all[all.size() - 2]),
                   std::stoi(all[all.size() - 1])};
            lastName.clear();
            for (size_t i = 0; i + 4 < all.size(); ++i) lastName += (i ? " " : "") + all[i];
            return r;
        }
        ADD_FAILURE() << "no rectangle of " << what << " within " << timeoutMs << " ms; client said:\n" << clientLog;
        return {};
    }

    // What the client wrote after the last rectangle read (it has ended).
    void drainClientLog() {
        if (clientErr < 0) return;
        char buf[4096];
        for (int i = 0; i < 1000; ++i) {
            pollfd p{clientErr, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) break;
            ssize_t n = ::read(clientErr, buf, sizeof buf);
            if (n <= 0) break;
            clientLog.append(buf, static_cast<size_t>(n));
        }
        ::close(clientErr);
        clientErr = -1;
    }

    // Runs xdotool (or another X client) on the display; true on success.
    bool x(const std::vector<std::string>& args, std::string* out = nullptr) {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        std::vector<std::string> all = args;
        e2e::Process p(all, {"DISPLAY=" + displayName}, fds[1], -1);
        ::close(fds[1]);
        std::string text;
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < until) {
            pollfd pf{fds[0], POLLIN, 0};
            if (::poll(&pf, 1, 50) <= 0) {
                if (p.wait(0) >= 0) break;
                continue;
            }
            char buf[256];
            ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            text.append(buf, static_cast<size_t>(n));
        }
        ::close(fds[0]);
        if (out) *out = text;
        return p.wait(5000) == 0;
    }

    std::string findWindow() {
        std::string out;
        const auto until = Clock::now() + std::chrono::seconds(15);
        while (Clock::now() < until) {
            if (x({xdotool, "search", "--onlyvisible", "--pid", std::to_string(client->pid())}, &out) && !out.empty())
                return out.substr(0, out.find('\n'));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return "";
    }

    void click(const Rect& r) {
        ASSERT_TRUE(x({xdotool, "mousemove", "--window", window, std::to_string(r.cx()), std::to_string(r.cy())}));
        ASSERT_TRUE(x({xdotool, "click", "1"}));
    }

    void key(const std::string& name) {
        ASSERT_TRUE(x({xdotool, "windowfocus", "--sync", window}));
        // Held for a moment, as a finger would, so that no frame misses it.
        ASSERT_TRUE(x({xdotool, "keydown", name}));
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        ASSERT_TRUE(x({xdotool, "keyup", name}));
    }

    // A picture of the window from the X server, checked to be of the window's size and not blank.
    void shot(const std::string& name, int w, int h) {
        if (importer.empty()) return;
        const fs::path file = shots() / (name + ".png");
        ASSERT_TRUE(x({importer, "-window", window, file.string()})) << "import failed for " << name;
        e2e::WindowShot picture(file.string());
        ASSERT_TRUE(picture.loaded()) << file;
        EXPECT_EQ(picture.width(), w) << name;
        EXPECT_EQ(picture.height(), h) << name;
        EXPECT_GT(picture.distinctColours(), 50) << name << " looks blank";
        std::fprintf(stderr, "e2e: screenshot %s\n", file.c_str());
    }

    std::string xvfb, xdotool, importer, displayName, window, lastName;
    fs::path dir;
    std::vector<std::string> env;
    std::unique_ptr<e2e::Process> display, server, client;
    int serverOut = -1, clientErr = -1;
    std::string clientLog;
    size_t scanned = 0;
};

constexpr int kTurns = 12;
// The top bar's buttons shown at this width (achievements and items stay hidden while narrow).
const char* const kTopBar[] = {"My Profile", "btnShop", "btnLeaderboards", "btnSettings"};

// The client's half: it waits for each place and reports it; the test clicks.
std::string guestScript() {
    std::string s =
        // Each screen is given a moment to finish its entrance before it is clicked.
        "wait-scene Welcome within 30\n"
        "wait 1000\n"
        "locate PLAY AS GUEST within 10\n"
        "wait-scene Lobby within 30\n"
        "wait 1500\n"
        // A new player's welcome gift comes first.
        "locate COLLECT within 10\n"
        "wait-gone COLLECT within 10\n"
        "wait 1000\n"
        "locate PLAY NOW within 10\n"
        "wait-scene Game within 30\n"
        "wait 1000\n"
        "locate BACK within 10\n";
    for (int turn = 0; turn < kTurns; ++turn) {
        s += "locate btnCheck|btnCall within 60\n"
             "locate btnFold within 5\n"
             "wait-gone btnFold within 10\n";
        if (turn == 4) {
            // The window grows during a hand (after the next own turn shows): the layout follows.
            s += "locate btnFold within 60\n"
                 "wait 1500\n"
                 "locate BACK within 5\n"
                 "locate btnFold within 5\n"
                 "wait-gone btnFold within 15\n";
        }
    }
    s += "locate BACK within 10\n"
         "wait 2000\n"
         "locate BACK within 10\n"
         "wait-scene Lobby within 30\n"
         "wait 1500\n"
         "locate PLAY NOW within 10\n";
    // Every popup of the top bar opens and closes again (a guest is asked to register for some).
    for (const char* button : kTopBar)
        s += std::string("locate ") + button + " within 10\n" +
             // The popup slides in; its place is read once it stands.
             "wait 1500\n"
             "locate popup-close within 10\n"
             "wait-gone popup-close within 10\n"
             "wait 500\n";
    s += "wait 3000\n"
         "quit 0\n";
    return s;
}

TEST_F(RealWindowTest, AGuestPlaysHandsByClicksAndKeysAndGoesBackToTheLobby) {
    ASSERT_TRUE(startDisplay()) << "Xvfb did not start";
    const int port = startServer();
    ASSERT_GT(port, 0) << "zem-server did not start";
    startClient(port, guestScript());
    window = findWindow();
    ASSERT_FALSE(window.empty()) << "no client window on " << displayName;

    Rect guest = nextRect("PLAY AS GUEST", 40000);
    ASSERT_GT(guest.w, 0);
    shot("1-welcome", 1024, 768);
    click(guest);

    Rect collect = nextRect("COLLECT", 40000);
    ASSERT_GT(collect.w, 0);
    shot("2-welcome-gift", 1024, 768);
    click(collect);

    Rect play = nextRect("PLAY NOW", 20000);
    ASSERT_GT(play.w, 0);
    shot("3-lobby", 1024, 768);
    click(play);

    Rect back = nextRect("BACK", 40000);
    ASSERT_GT(back.w, 0);
    for (int turn = 0; turn < kTurns; ++turn) {
        Rect act = nextRect("the own turn", 60000);
        Rect fold = nextRect("FOLD", 10000);
        ASSERT_GT(act.w, 0) << "turn " << turn;
        ASSERT_GT(fold.w, 0) << "turn " << turn;
        if (turn == 1) shot("4-table-turn", 1024, 768);
        // Clicks on CHECK or CALL, now and then the key C (check or call), and a fold now and then.
        if (turn % 4 == 2) key("c");
        else if (turn % 4 == 3) click(fold);
        else click(act);
        if (turn == 4) {
            Rect foldBefore = nextRect("FOLD before the resize", 60000);
            ASSERT_TRUE(x({xdotool, "windowsize", "--sync", window, "1280", "900"}));
            Rect backAfter = nextRect("BACK after the resize", 10000);
            Rect foldAfter = nextRect("FOLD after the resize", 10000);
            // The bottom bar moved down with the window's bottom edge, and stays inside it.
            EXPECT_GT(foldAfter.y, foldBefore.y);
            EXPECT_LE(foldAfter.y + foldAfter.h, 900);
            EXPECT_LE(foldAfter.x + foldAfter.w, 1280);
            EXPECT_LE(backAfter.x + backAfter.w, 1280);
            shot("5-table-resized", 1280, 900);
            click(foldAfter);
        }
    }

    Rect stand = nextRect("BACK to stand up", 60000);
    click(stand);
    Rect leave = nextRect("BACK to leave", 10000);
    click(leave);
    Rect lobbyAgain = nextRect("PLAY NOW in the lobby again", 40000);
    EXPECT_GT(lobbyAgain.w, 0);
    shot("6-lobby-again", 1280, 900);
    int n = 7;
    for (const char* button : kTopBar) {
        Rect opener = nextRect(button, 15000);
        ASSERT_GT(opener.w, 0) << button;
        click(opener);
        Rect close = nextRect(std::string("the close button of the popup of ") + button, 15000);
        ASSERT_GT(close.w, 0) << button;
        std::string name = button;
        for (char& c : name) c = c == ' ' ? '-' : c;
        shot(std::to_string(n++) + "-popup-" + name, 1280, 900);
        click(close);
    }
    EXPECT_EQ(client->wait(15000), 0) << clientLog;
}

}  // namespace
