#pragma once
// Child processes for the real-window runs: started with an environment and output files, stopped
// (TERM, then KILL) when the handle goes.
#include <sys/prctl.h>

#include <csignal>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

// The full path of a program found on PATH, or "" when there is none.
inline std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "/usr/bin:/bin";
    for (size_t from = 0; from <= all.size();) {
        size_t colon = all.find(':', from);
        if (colon == std::string::npos) colon = all.size();
        std::string candidate = all.substr(from, colon - from) + "/" + name;
        if (colon > from && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        from = colon + 1;
    }
    return "";
}

class Process {
public:
    // stdoutFd / stderrFd: descriptors given to the child (-1: /dev/null); extraFd stays open in it.
    Process(const std::vector<std::string>& args, const std::vector<std::string>& env, int stdoutFd, int stderrFd,
            int extraFd = -1) {
        pid_ = ::fork();
        if (pid_ == 0) {
            // The child goes with the test process, even when a test crashes.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, STDIN_FILENO);
            ::dup2(stdoutFd >= 0 ? stdoutFd : null, STDOUT_FILENO);
            ::dup2(stderrFd >= 0 ? stderrFd : null, STDERR_FILENO);
            for (int fd = 3; fd < 256; ++fd)
                if (fd != extraFd) ::close(fd);
            for (const auto& e : env) ::putenv(const_cast<char*>(e.c_str()));
            std::vector<char*> argv;
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process() { stop(); }

    pid_t pid() const { return pid_; }

    // The exit status once the child ended (within timeoutMs), else -1.
    int wait(int timeoutMs) {
        if (exited_) return status_;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        int st = 0;
        while (pid_ > 0) {
            pid_t r = ::waitpid(pid_, &st, WNOHANG);
            if (r == pid_) {
                exited_ = true;
                status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
                return status_;
            }
            if (std::chrono::steady_clock::now() >= until) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

    void stop() {
        if (pid_ <= 0 || exited_) return;
        ::kill(pid_, SIGTERM);
        if (wait(3000) < 0) {
            ::kill(pid_, SIGKILL);
            wait(3000);
        }
    }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = -1;
};

}  // namespace e2e
