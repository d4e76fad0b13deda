#pragma once
#include <functional>
#include <string>

namespace zem {

// Catches fatal signals (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) and uncaught exceptions,
// writes a report with a backtrace into <folder>/crash-<time>-<pid>.txt, says on stderr where,
// and lets the process die as it would have.
class CrashReporter {
public:
    using Log = std::function<void(const std::string&)>;
    // The two keys are 32 hexadecimal digits each (build settings). False, with nothing
    // installed, when a key is malformed or the folder cannot be made.
    static bool init(const std::string& appKey, const std::string& secretKey, const std::string& folder, Log log = {});
    // init() with the keys the build was configured with, reports in folder.
    static bool initWithBuildKeys(const std::string& folder, Log log = {});
    static bool installed();
    static const std::string& folder();
    // Writes a report for an error the program caught itself; gives the file's path or "".
    static std::string report(const std::string& reason);
    // Puts the previous handlers back (tests).
    static void uninstall();

    static bool validKey(const std::string& key);
};

}  // namespace zem
