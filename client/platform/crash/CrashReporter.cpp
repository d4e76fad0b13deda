/*
 * Turns fatal signals and uncaught exceptions into a text file before the process dies. init()
 * fills the one shared State and hooks the handlers; onSignal() and onTerminate() then go through
 * the same writeReport(), which report() also uses while the program goes on. The writer keeps to
 * fixed buffers and raw descriptors, since the heap may be unusable inside a signal handler.
 * uninstall() puts back what init() replaced.
 */
#include "crash/CrashReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>

#include "storage/AppPaths.h"

namespace zem {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// init() refuses folders of 4032 characters or more, and Buf adds 256, so the file name fits
// behind the folder.
constexpr size_t kPathMax = 4096;

// Everything the signal handler reads is prepared here before any crash: it may not allocate.
struct State {
    bool installed = false;
    char folder[kPathMax] = {};
    std::string folderText;
    struct sigaction previous[sizeof(kSignals) / sizeof(kSignals[0])] = {};
    std::terminate_handler previousTerminate = nullptr;
    // Set by the first crash and cleared only by init(), so a crash during the writing starts no
    // second report; report() ignores it.
    volatile sig_atomic_t writing = 0;
    stack_t altStack{};
};
State& state() {
    static State s;
    return s;
}

// Signal-safe text building.
struct Buf {
    // Text beyond the capacity is dropped; data is unset until the first add and ends in a zero
    // after it.
    char data[kPathMax + 256];
    size_t n = 0;
    void add(const char* s) {
        while (*s && n + 1 < sizeof(data)) data[n++] = *s++;
        data[n] = 0;
    }
    void addNum(unsigned long long v) {
        char tmp[24];
        // Digits come out lowest first: 305 is stored as 5, 0, 3 and copied backwards. The do loop
        // makes 0 give one digit.
        int i = 0;
        do {
            tmp[i++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v && i < 23);
        while (i > 0 && n + 1 < sizeof(data)) data[n++] = tmp[--i];
        data[n] = 0;
    }
};

void writeAll(int fd, const char* s, size_t len) {
    while (len > 0) {
        ssize_t w = ::write(fd, s, len);
        if (w <= 0) return;
        s += w;
        len -= static_cast<size_t>(w);
    }
}

const char* signalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV";
        case SIGABRT: return "SIGABRT";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        default: return "signal";
    }
}

// Writes one report; safe to call from a signal handler. Fills path with the file's name.
bool writeReport(const char* reason, const char* detail, Buf& path) {
    State& s = state();
    struct timespec ts {};
    clock_gettime(CLOCK_REALTIME, &ts);
    path.add(s.folder);
    path.add("/crash-");
    path.addNum(static_cast<unsigned long long>(ts.tv_sec));
    path.add("-");
    path.addNum(static_cast<unsigned long long>(::getpid()));
    path.add(".txt");
    // A second report by this process within the same second has the same name and replaces the
    // first.
    int fd = ::open(path.data, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    Buf head;
    head.add("Zem Poker crash report\nreason: ");
    head.add(reason);
    head.add("\n");
    if (detail && *detail) {
        head.add("detail: ");
        head.add(detail);
        head.add("\n");
    }
    head.add("time: ");
    head.addNum(static_cast<unsigned long long>(ts.tv_sec));
    head.add("\npid: ");
    head.addNum(static_cast<unsigned long long>(::getpid()));
    head.add("\nbacktrace:\n");
    // The head goes out first, so it is in the file even if the unwinding below crashes.
    writeAll(fd, head.data, head.n);
    void* frames[64];
    int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
    return true;
}

void announce(const Buf& path) {
    Buf line;
    line.add("[crash] report written to ");
    line.add(path.data);
    line.add("\n");
    writeAll(2, line.data, line.n);
}

// The signal is blocked while its handler runs, so the one raised at the end takes effect on
// return and ends the process.
void onSignal(int sig) {
    State& s = state();
    if (!s.writing) {
        s.writing = 1;
        Buf path;
        if (writeReport(signalName(sig), nullptr, path)) announce(path);
    }
    // Die of the same signal, as without the reporter.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void onTerminate() {
    State& s = state();
    std::string what = "unknown";
    // Rethrowing is the way to read the text of the exception in flight; the pointer is null when
    // terminate was called directly.
    if (auto e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            what = ex.what();
        } catch (...) {
            what = "a non-standard exception";
        }
    } else {
        what = "terminate without an exception";
    }
    if (!s.writing) {
        s.writing = 1;
        Buf path;
        if (writeReport("uncaught exception", what.c_str(), path)) announce(path);
    }
    ::signal(SIGABRT, SIG_DFL);
    std::abort();
}

}  // namespace

bool CrashReporter::validKey(const std::string& key) {
    if (key.size() != 32) return false;
    for (char c : key)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool CrashReporter::init(const std::string& appKey, const std::string& secretKey, const std::string& folder, Log log) {
    if (!log) log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    // The checks come before uninstall(), so a refused call leaves an earlier installation
    // working.
    if (!validKey(appKey) || !validKey(secretKey)) {
        log("[crash] reporter not started: its keys must be 32 hexadecimal digits");
        return false;
    }
    if (folder.size() >= kPathMax - 64 || !AppPaths::ensureDir(folder)) {
        log("[crash] reporter not started: cannot use " + folder);
        return false;
    }
    // Without this a second init() would save our own handlers as the previous ones, and restoring
    // them would change nothing.
    uninstall();
    State& s = state();
    std::snprintf(s.folder, sizeof(s.folder), "%s", folder.c_str());
    s.folderText = folder;
    s.writing = 0;
    // Load the unwinder now: the first backtrace() may allocate.
    void* warm[4];
    ::backtrace(warm, 4);
    // A stack of its own, so a stack overflow can still be reported.
    if (!s.altStack.ss_sp) {
        s.altStack.ss_size = 64 * 1024;
        s.altStack.ss_sp = new char[s.altStack.ss_size];
        ::sigaltstack(&s.altStack, nullptr);
    }
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    // SA_ONSTACK selects the stack set up above; SA_RESETHAND makes a repeat of the same fault
    // inside the handler fatal at once.
    sa.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &sa, &s.previous[i]);
    s.previousTerminate = std::set_terminate(onTerminate);
    s.installed = true;
    log("[crash] reports go to " + folder);
    return true;
}

bool CrashReporter::initWithBuildKeys(const std::string& folder, Log log) {
    return init(ZEM_CRASH_APP_KEY, ZEM_CRASH_SECRET_KEY, folder, std::move(log));
}

bool CrashReporter::installed() { return state().installed; }

// Keeps the last folder after uninstall(); empty before the first successful init().
const std::string& CrashReporter::folder() { return state().folderText; }

std::string CrashReporter::report(const std::string& reason) {
    if (!installed()) return "";
    Buf path;
    if (!writeReport("reported error", reason.c_str(), path)) return "";
    return path.data;
}

void CrashReporter::uninstall() {
    State& s = state();
    // Without this guard zeroed or stale previous entries would be installed.
    if (!s.installed) return;
    for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &s.previous[i], nullptr);
    std::set_terminate(s.previousTerminate);
    s.installed = false;
}

}  // namespace zem
