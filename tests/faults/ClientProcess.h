#pragma once
// The real client, headless and driven by a script, as a child process of a test: its own
// preferences folder, taken down with the test process (also when that crashes), killed when the
// object goes.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace faults {

class ClientProcess {
public:
    static std::string binary() { return std::string(ZEM_BINARY_DIR) + "/client/src/zempoker"; }

    // home: a folder for the client's preferences and saved login.
    ClientProcess(const std::string& home, int port, const std::string& scriptFile) {
        const std::string exe = binary();
        std::vector<std::string> args = {exe, "--headless", "--size", "1024x768", "--target", "android",
                                         "--config-base", "http://127.0.0.1:" + std::to_string(port) + "/cfg/",
                                         "--script", scriptFile};
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
            ::setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(exe.c_str(), argv.data());
            ::_exit(127);
        }
    }
    ~ClientProcess() { kill(); }
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;

    // The exit status once the client ends within the time; -1 when it is still running then
    // (it is killed), -2 when it died of a signal.
    int wait(std::chrono::milliseconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (running()) {
            if (std::chrono::steady_clock::now() >= until) {
                kill();
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return status_;
    }
    // Whether the client still runs; once it has ended, wait() gives its status at once.
    bool running() {
        int status = 0;
        if (pid_ > 0 && ::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        }
        return pid_ > 0;
    }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        status_ = -1;
    }

private:
    pid_t pid_ = -1;
    int status_ = -1;
};

}  // namespace faults
