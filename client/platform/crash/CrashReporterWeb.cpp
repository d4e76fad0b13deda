/*
 * Writes a text report when an uncaught exception ends the program, or when report() is called,
 * using ordinary streams and strings since no signal handler is involved. init() checks its
 * arguments, stores the folder in the shared State and puts onTerminate() in place; from then on
 * both routes end in writeReport(). uninstall() restores the former terminate handler and leaves
 * the folder readable.
 */
#include <emscripten.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <exception>
#include <fstream>
#include <string>

#include "crash/CrashReporter.h"
#include "storage/AppPaths.h"

// Crash reports in the browser: a page has no signals (a trap of the program ends it as a
// JavaScript error, which the page prints), so the reporter catches uncaught exceptions and the
// errors the program reports itself. The report holds the call stack as the browser sees it, in
// the folder given (the page keeps its files in the browser's storage).
namespace zem {

namespace {
struct State {
    bool installed = false;
    std::string folder;
    std::terminate_handler previousTerminate = nullptr;
    // Set before the crash report is begun, so a terminate raised while writing goes straight to
    // abort(); init() clears it.
    bool writing = false;
};

State& state() {
    static State s;
    return s;
}

std::string writeReport(const std::string& reason, const std::string& detail) {
    State& s = state();
    const long long now = static_cast<long long>(std::time(nullptr));
    // The name has whole seconds only: a second report in the same second truncates and replaces
    // the first.
    const std::string path = s.folder + "/crash-" + std::to_string(now) + ".txt";
    std::ofstream out(path, std::ios::trunc);
    if (!out) return "";
    out << "Zem Poker crash report\nreason: " << reason << "\n";
    if (!detail.empty()) out << "detail: " << detail << "\n";
    out << "time: " << now << "\nbacktrace:\n";
    char stack[8192];
    emscripten_get_callstack(EM_LOG_C_STACK | EM_LOG_JS_STACK, stack, sizeof stack);
    out << stack << "\n";
    // An error the stream has noticed by now gives "", though a partial file may remain.
    return out ? path : "";
}

void onTerminate() {
    State& s = state();
    // Stays as it is when no exception is in flight, as after a direct std::terminate().
    std::string what = "terminate without an exception";
    if (auto e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            what = ex.what();
        } catch (...) {
            what = "a non-standard exception";
        }
    }
    if (!s.writing) {
        s.writing = true;
        const std::string path = writeReport("uncaught exception", what);
        if (!path.empty()) std::fprintf(stderr, "[crash] report written to %s\n", path.c_str());
    }
    std::abort();
}
}  // namespace

bool CrashReporter::validKey(const std::string& key) {
    if (key.size() != 32) return false;
    // Both letter cases pass; the cast is needed because isxdigit() is undefined for negative char
    // values.
    for (char c : key)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool CrashReporter::init(const std::string& appKey, const std::string& secretKey, const std::string& folder, Log log) {
    if (!log) log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    if (!validKey(appKey) || !validKey(secretKey)) {
        log("[crash] reporter not started: its keys must be 32 hexadecimal digits");
        return false;
    }
    if (!AppPaths::ensureDir(folder)) {
        log("[crash] reporter not started: cannot use " + folder);
        return false;
    }
    // Otherwise a repeated init() would record onTerminate as its own predecessor, and uninstall()
    // could no longer remove it.
    uninstall();
    State& s = state();
    s.folder = folder;
    s.writing = false;
    s.previousTerminate = std::set_terminate(onTerminate);
    s.installed = true;
    log("[crash] reports go to " + folder + " (uncaught exceptions; the page prints other failures)");
    return true;
}

bool CrashReporter::initWithBuildKeys(const std::string& folder, Log log) {
    return init(ZEM_CRASH_APP_KEY, ZEM_CRASH_SECRET_KEY, folder, std::move(log));
}

bool CrashReporter::installed() { return state().installed; }

const std::string& CrashReporter::folder() { return state().folder; }

// The caller's reason becomes the detail line; "" comes back when not installed or when the file
// cannot be opened.
std::string CrashReporter::report(const std::string& reason) {
    if (!installed()) return "";
    return writeReport("reported error", reason);
}

void CrashReporter::uninstall() {
    State& s = state();
    if (!s.installed) return;
    std::set_terminate(s.previousTerminate);
    s.installed = false;
}

}  // namespace zem
