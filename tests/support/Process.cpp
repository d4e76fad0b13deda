/*
 * Starts programs with fork and execv and follows them with waitpid. running() and kill() reap the
 * child and store its status through reaped(), and the other methods build on these two. Signals
 * are sent only after running() has said yes, because the pid of a reaped child may already belong
 * to another process. Captured output gathers in output_, which waitForLine() fills and searches.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace zemtest {

std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    const std::string all = path ? path : "/usr/bin:/bin";
    for (size_t from = 0; from <= all.size();) {
        size_t colon = all.find(':', from);
        if (colon == std::string::npos) colon = all.size();
        const std::string candidate = all.substr(from, colon - from) + "/" + name;
        // An empty PATH entry is skipped: "/a::/b" tries /a and /b only.
        if (colon > from && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        from = colon + 1;
    }
    return "";
}

int freePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    // The port stays 0, which lets the kernel choose a free one at bind; getsockname then tells
    // which.
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

Process::Process(const std::vector<std::string>& args, const Options& o) {
    int pipeFds[2] = {-1, -1};
    // Without a pipe nothing is started: pid_ stays -1, so running() is false and wait() gives -1.
    if (o.captureStdout && ::pipe(pipeFds) != 0) return;
    // Everything the child needs is made before the fork.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        if (!o.outputFile.empty()) {
            // Truncated at each start, so the file holds the output of the latest run only.
            const int fd = ::open(o.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd >= 0 ? fd : null, STDOUT_FILENO);
            ::dup2(fd >= 0 ? fd : null, STDERR_FILENO);
        } else {
            ::dup2(o.captureStdout ? pipeFds[1] : o.stdoutFd >= 0 ? o.stdoutFd : null, STDOUT_FILENO);
            ::dup2(o.stderrFd >= 0 ? o.stderrFd : null, STDERR_FILENO);
        }
        // Comes after the dup2 calls, which leave the pipe's write end as stdout alone.
        // Descriptors inherited from the test would otherwise keep its sockets and pipes open in
        // the child.
        for (int fd = 3; fd < 256; ++fd)
            if (fd != o.keepFd) ::close(fd);
        for (const auto& e : o.env) ::putenv(const_cast<char*>(e.c_str()));
        // The delay passes in the child, so the constructor returns at once and pid() is already
        // known.
        if (o.delayMs > 0) ::usleep(static_cast<useconds_t>(o.delayMs) * 1000);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // The parent gives up its copy of the write end; otherwise the pipe would never report end of
    // file once the child is gone.
    if (o.captureStdout) {
        ::close(pipeFds[1]);
        out_ = pipeFds[0];
    }
}

Process::~Process() {
    stop();
    if (out_ >= 0) ::close(out_);
}

void Process::reaped(int status) {
    exited_ = true;
    // Exit status 3 stays 3, while an end by SIGTERM (15) gives 143. A program that could not be
    // executed shows as 127.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool Process::running() {
    if (pid_ <= 0 || exited_) return false;
    int status = 0;
    // waitpid hands out a child's status only once, so it is stored and later calls go by exited_.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) reaped(status);
    return !exited_;
}

int Process::wait(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    // The child is looked at before the clock, so even a limit of 0 reports one that has already
    // ended.
    while (running()) {
        if (std::chrono::steady_clock::now() >= until) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return exited_ ? status_ : -1;
}

int Process::waitOrKill(std::chrono::milliseconds limit) {
    const int status = wait(limit);
    if (status >= 0 || !running()) return status;
    kill();
    return -1;
}

int Process::stop(std::chrono::milliseconds grace) {
    if (!running()) return exited_ ? status_ : -1;
    ::kill(pid_, SIGTERM);
    return waitOrKill(grace);
}

void Process::kill() {
    if (!running()) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    reaped(status);
    // Replaces the 137 that reaped() stored, so a later wait() also answers -1 for a killed child.
    status_ = -1;
}

void Process::signal(int sig) {
    if (running()) ::kill(pid_, sig);
}

std::string Process::waitForLine(const std::string& prefix, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (out_ >= 0) {
        // Earlier output is searched before reading more, so a line that came during a previous
        // call is still found, and asking again gives the same line.
        for (size_t at = 0; (at = output_.find(prefix, at)) != std::string::npos; ++at) {
            const size_t end = output_.find('\n', at);
            // Only a complete line that begins with the prefix counts. In "x port 1\nport 80\n"
            // the prefix "port " is first found inside a line and passed over; the second match
            // gives "80".
            if ((at == 0 || output_[at - 1] == '\n') && end != std::string::npos)
                return output_.substr(at + prefix.size(), end - at - prefix.size());
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{out_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 100))) <= 0) continue;
        char buf[256];
        const ssize_t n = ::read(out_, buf, sizeof buf);
        // End of file: the child's stdout is closed and no further line can come.
        if (n <= 0) break;
        output_.append(buf, static_cast<size_t>(n));
    }
    return "";
}

}  // namespace zemtest
