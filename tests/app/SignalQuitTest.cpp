// SIGTERM and SIGINT end the running client through its normal quit path: the loop stops, the
// session and the framework go down, and the process exits with status 0.
#include <gtest/gtest.h>

#include "support/ClientProcess.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kClient = std::string(ZEM_BINARY_DIR) + "/tests/app/zem_app_runner";

// The headless client (the in-tree runner) as a child process; the shot its script takes first
// tells the test the loop runs. The wait outlasts the test, and a script that ended on its own
// would exit with 7.
bool loopRuns(zemtest::ClientProcess& client, const fs::path& shot, std::chrono::seconds within) {
    const auto until = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < until && client.running()) {
        if (fs::exists(shot) && fs::file_size(shot) > 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(SignalQuit, TermAndIntEndTheClientWithStatusZero) {
    if (!fs::exists(kClient)) GTEST_SKIP() << "zem_app_runner is not built";
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(sig));
        const fs::path dir =
            fs::path(::testing::TempDir()) / ("signal-quit-" + std::to_string(::getpid()) + "-" + std::to_string(sig));
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            const fs::path shot = dir / "running.png";
            zemtest::ClientProcess::Options o;
            o.binary = kClient;
            o.size = "320x240";
            zemtest::ClientProcess client(dir, 1, "screenshot " + shot.string() + "\nwait 120000\nquit 7\n", o);
            ASSERT_TRUE(loopRuns(client, shot, std::chrono::seconds(60))) << "the client's loop did not start";
            client.signal(sig);
            const int status = client.wait(std::chrono::seconds(30));
            ASSERT_NE(status, -1) << "still running after the signal";
            EXPECT_LT(status, 128) << "ended by the signal itself, not by quitting";
            EXPECT_EQ(status, 0);
        }
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
}

}  // namespace
