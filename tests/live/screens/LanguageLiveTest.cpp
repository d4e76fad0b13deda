// The language chosen in the settings popup, live: a guest reaches the lobby of a real zem-server,
// opens the settings from the top bar, picks another language from the drop-down, and the lobby
// behind the popup speaks it; the choice is kept in the saved preferences.
#include <gtest/gtest.h>

#include "support/ClientProcess.h"
#include "support/ServerProcess.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Settings.h"
#include "ZemApp.h"
#include "q/Q.h"
#include "scenes/popups/Bank.h"
#include "sfs/CDef.h"
#include "support/ClientFixture.h"

namespace fs = std::filesystem;

namespace {

class LanguageLiveTest : public ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        if (!fs::exists(zemtest::ServerProcess::binary())) GTEST_SKIP() << "zem-server is not built";
        dir = fs::path(::testing::TempDir()) / ("live-screens-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "config/zempoker");
        fs::create_directories(dir / "data");
        ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::ofstream(prefsFile()) << R"({"LANG":"En"})";
    }
    void TearDown() override {
        ClientFixture::TearDown();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    fs::path prefsFile() const { return dir / "config/zempoker/application-name.json"; }

    // The client as the executable runs it.
    int runClient(int port, const std::string& script) {
        const std::string file = (dir / "script.txt").string();
        std::ofstream(file) << script;
        std::vector<std::string> args = {
            "zempoker", "--headless", "--config-base", "http://127.0.0.1:" + std::to_string(port) + "/cfg/",
            "--target", "android",    "--script",      file,
            "--size",   "1024x768"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        return ZemApp(static_cast<int>(argv.size()), argv.data()).run();
    }

    // The client executable as a fresh process with the same preferences folder; its exit status,
    // or -1 when it did not end within the time.
    int runClientProcess(int port, const std::string& script, int seconds = 60) {
        zemtest::ClientProcess client(dir, port, script);
        const int status = client.wait(std::chrono::seconds(seconds));
        return status >= 128 ? -1 : status;
    }

    fs::path dir;
};

// The guest's way into the lobby, with the welcome-gift notice collected.
const char* kToLobby =
    "wait-scene Welcome within 30\n"
    "tap PLAY AS GUEST\n"
    "wait-scene Lobby within 30\n"
    "wait-text COLLECT within 10\n"
    "wait 1500\n"
    "tap COLLECT\n"
    "wait-gone COLLECT within 10\n";

TEST_F(LanguageLiveTest, ChoosingALanguageInTheSettingsPopupRelabelsTheLobby) {
    zemtest::ServerProcess server((dir / "server").string(), 0, {"--sims", "0"});
    ASSERT_GT(server.port(), 0);
    const int status =
        runClient(server.port(), std::string(kToLobby) +
                                     // English first: the lobby's button, list tab and column, the top bar's buy hint.
                                     "assert-text PLAY NOW\n"
                                     "assert-text ROOMS\n"
                                     "assert-text Players\n"
                                     "assert-no-text JOUER\n"
                                     "tap btnSettings\n"
                                     "wait-text Settings within 10\n"
                                     "wait 1500\n"
                                     // The drop-down shows the current language; its list offers the three of the file.
                                     "tap English\n"
                                     "wait-text Français within 5\n"
                                     "assert-text Español\n"
                                     "tap Français\n"
                                     // The popup and the lobby behind it are French at once.
                                     "wait-text Paramètres within 5\n"
                                     "assert-text JOUER\n"
                                     "assert-text SALLES\n"
                                     "assert-text Joueurs\n"
                                     "assert-no-text PLAY NOW\n"
                                     "assert-no-text Players\n"
                                     "tap popup-close\n"
                                     "wait-gone Paramètres within 10\n"
                                     "assert-text JOUER\n"
                                     "assert-no-text PLAY NOW\n"
                                     // Back to English through the same drop-down, which now reads French.
                                     "tap btnSettings\n"
                                     "wait-text Paramètres within 10\n"
                                     "wait 1500\n"
                                     "tap Français\n"
                                     "wait-text English within 5\n"
                                     "tap English\n"
                                     "wait-text Settings within 5\n"
                                     "assert-text PLAY NOW\n"
                                     "assert-no-text JOUER\n"
                                     "tap popup-close\n"
                                     "wait-gone Settings within 10\n"
                                     "quit 0\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Settings::LANG, "En");
    EXPECT_EQ(Q::LANG, "En");
}

TEST_F(LanguageLiveTest, TheChosenLanguageIsSavedAndTheNextStartUsesIt) {
    zemtest::ServerProcess server((dir / "server").string(), 0, {"--sims", "0"});
    ASSERT_GT(server.port(), 0);
    // Both runs are client processes of their own: one client per process, as a player has it.
    int status = runClientProcess(server.port(), std::string(kToLobby) +
                                                     "tap btnSettings\n"
                                                     "wait-text Settings within 10\n"
                                                     "wait 1500\n"
                                                     "tap English\n"
                                                     "wait-text Español within 5\n"
                                                     "tap Español\n"
                                                     "wait-text JUGAR YA within 5\n"
                                                     "quit 0\n");
    ASSERT_EQ(status, 0);
    std::stringstream saved;
    saved << std::ifstream(prefsFile()).rdbuf();
    EXPECT_NE(saved.str().find("\"Es\""), std::string::npos) << saved.str();

    // A new start of the client reads the saved choice: the welcome screen is Spanish.
    status = runClientProcess(server.port(),
                              "wait-scene Welcome within 30\n"
                              "wait-text JUGAR COMO INVITADO within 10\n"
                              "assert-no-text PLAY AS GUEST\n"
                              "quit 0\n");
    EXPECT_EQ(status, 0);
}

}  // namespace
