#pragma once
// A child process of a test: it goes with the test process (also when that crashes) and is
// stopped (TERM, then KILL after 5 s) when the object goes.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace zemtest {

// The full path of a program found on PATH, or "" when there is none.
std::string findProgram(const std::string& name);

// A free loopback port (closed again; the caller binds it soon after).
int freePort();

class Process {
public:
    struct Options {
        std::vector<std::string> env{};  // NAME=VALUE, added to the test's environment
        int stdoutFd = -1;               // given to the child as its stdout (-1: /dev/null)
        int stderrFd = -1;               // likewise its stderr (STDERR_FILENO: the test's own)
        int keepFd = -1;                 // one more descriptor that stays open in the child
        std::string outputFile{};        // stdout and stderr into this file (in place of the two above)
        bool captureStdout = false;      // stdout into a pipe the test reads with waitForLine
        int delayMs = 0;                 // the child waits this long before it starts the program
    };

    explicit Process(const std::vector<std::string>& args) : Process(args, Options{}) {}
    Process(const std::vector<std::string>& args, const Options& options);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    // Whether the child still runs; once it ended, wait() gives its status at once.
    bool running();
    // The exit status once the child ended within the limit (128 + N for signal N), else -1.
    int wait(std::chrono::milliseconds limit);
    // wait(limit), and a child still running then is killed: -1.
    int waitOrKill(std::chrono::milliseconds limit);
    // TERM, then KILL after the grace time: the exit status, or -1 when it had to be killed.
    int stop(std::chrono::milliseconds grace = std::chrono::seconds(5));
    // KILL at once, as a crash or a power cut would, and reap it.
    void kill();
    void signal(int sig);
    // With captureStdout: the rest of the first line of output that starts with prefix, or ""
    // when none came within the limit.
    std::string waitForLine(const std::string& prefix, std::chrono::milliseconds limit);

private:
    void reaped(int status);

    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
    bool exited_ = false;
    int status_ = -1;
};

}  // namespace zemtest
