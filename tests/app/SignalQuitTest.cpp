// SIGTERM and SIGINT end the running client through its normal quit path: the loop stops, the
// session and the framework go down, and the process exits with status 0.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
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

// The headless client as a child process, killed with the test if that dies.
class Client {
public:
    explicit Client(const fs::path& dir) {
        script_ = dir / "script.txt";
        shot_ = dir / "running.png";
        // The shot tells the test the loop runs; the wait outlasts the test, and a script that
        // ended on its own would exit with 7.
        std::ofstream(script_) << "screenshot " << shot_.string() << "\nwait 120000\nquit 7\n";
        std::vector<std::string> args = {kClient,  "--headless", "--size", "320x240", "--config-base",
                                         "http://127.0.0.1:1/cfg/", "--script", script_.string()};
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
            ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(kClient.c_str(), argv.data());
            ::_exit(127);
        }
    }
    ~Client() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // Whether the client's loop has run the script's first step within the time.
    bool waitRunning(std::chrono::seconds within) {
        const auto until = std::chrono::steady_clock::now() + within;
        while (std::chrono::steady_clock::now() < until) {
            if (fs::exists(shot_) && fs::file_size(shot_) > 0) return true;
            if (::waitpid(pid_, &status_, WNOHANG) == pid_) {
                reaped_ = true;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    void signal(int sig) { ::kill(pid_, sig); }
    // The exit status once the process is gone within the time; -1 while it still runs.
    int waitExit(std::chrono::seconds within) {
        const auto until = std::chrono::steady_clock::now() + within;
        while (!reaped_ && std::chrono::steady_clock::now() < until) {
            if (::waitpid(pid_, &status_, WNOHANG) == pid_) reaped_ = true;
            else std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return reaped_ ? status_ : -1;
    }

private:
    fs::path script_, shot_;
    pid_t pid_ = -1;
    int status_ = 0;
    bool reaped_ = false;
};

TEST(SignalQuit, TermAndIntEndTheClientWithStatusZero) {
    if (!fs::exists(kClient)) GTEST_SKIP() << "zem_app_runner is not built";
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(sig));
        const fs::path dir = fs::path(::testing::TempDir()) /
                             ("signal-quit-" + std::to_string(::getpid()) + "-" + std::to_string(sig));
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            Client client(dir);
            ASSERT_TRUE(client.waitRunning(std::chrono::seconds(60))) << "the client's loop did not start";
            client.signal(sig);
            const int status = client.waitExit(std::chrono::seconds(30));
            ASSERT_NE(status, -1) << "still running after the signal";
            EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by quitting";
            if (WIFEXITED(status)) EXPECT_EQ(WEXITSTATUS(status), 0);
        }
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
}

}  // namespace
