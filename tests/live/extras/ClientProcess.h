#pragma once
// The real client (zempoker, headless) as a child process of a test, driven by a harness script,
// with its own preferences and data folders. It dies with the test process, and a client still
// running when the object goes is killed.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zemtest {

class ClientProcess {
public:
    static std::string binary() { return std::string(ZEM_BINARY_DIR) + "/client/src/zempoker"; }

    // dir: the client's folder (its script, log, preferences and data go there).
    ClientProcess(const std::filesystem::path& dir, int serverPort, const std::string& script,
                  const std::string& size = "1024x768")
        : log_(dir / "client.log") {
        std::filesystem::create_directories(dir / "config/zempoker");
        std::filesystem::create_directories(dir / "data");
        std::ofstream(dir / "config/zempoker/application-name.json") << R"({"LANG":"En"})";
        const std::string scriptFile = (dir / "script.txt").string();
        std::ofstream(scriptFile) << script;
        std::vector<std::string> args = {binary(),   "--headless", "--size",   size,       "--config-base",
                                         "http://127.0.0.1:" + std::to_string(serverPort) + "/cfg/",
                                         "--script", scriptFile,   "--target", "android"};
        const std::string config = (dir / "config").string(), data = (dir / "data").string();
        const std::string logFile = log_.string();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
            ::setenv("XDG_DATA_HOME", data.c_str(), 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            int fd = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd >= 0) {
                ::dup2(fd, STDOUT_FILENO);
                ::dup2(fd, STDERR_FILENO);
                ::close(fd);
            }
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~ClientProcess() {
        if (pid_ > 0 && status_ == kRunning) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;

    // Waits for the client to end, at most `seconds`: its exit status (the script's quit status),
    // or -1 when it had to be killed.
    int wait(int seconds) {
        if (status_ != kRunning) return status_;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= until) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                return status_ = -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // What the client wrote to stdout and stderr.
    std::string log() const {
        std::ifstream in(log_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    static constexpr int kRunning = -2;
    std::filesystem::path log_;
    pid_t pid_ = -1;
    int status_ = kRunning;
};

}  // namespace zemtest
