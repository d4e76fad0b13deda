/*
 * Checks key validation, reports written on request, and reports written while a process dies.
 * CrashReporter is driven through static functions and its installed state is process-wide, so
 * each test that installs it in this process also uninstalls it. Reports go to a fresh temporary
 * folder per case and are read back as plain text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "crash/CrashReporter.h"

using namespace zem;
namespace fs = std::filesystem;

namespace {

// Mixes lower and upper case, both of which count as hex digits.
const std::string kKey1 = "0123456789abcdef0123456789ABCDEF";
const std::string kKey2 = "fedcba9876543210fedcba9876543210";

// mkdtemp fills in the template in place and returns a pointer to it; the conversion to
// std::string copies the name before the local array is gone.
std::string freshDir() {
    char tmpl[] = "/tmp/zem-crash-XXXXXX";
    return ::mkdtemp(tmpl);
}

// Returns the full text of each file in the folder, in no particular order, so the size of the
// result is the number of reports.
std::vector<std::string> reports(const std::string& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) {
        std::stringstream ss;
        ss << std::ifstream(e.path()).rdbuf();
        out.push_back(ss.str());
    }
    return out;
}

// Called from a noexcept lambda below, so the exception cannot leave it: std::terminate runs, and
// the process ends with SIGABRT.
[[noreturn]] void throwUncaught() { throw std::runtime_error("table state lost"); }

}  // namespace

TEST(CrashReporterTest, KeysMustBeThirtyTwoHexDigits) {
    std::string dir = freshDir();
    std::vector<std::string> lines;
    auto log = [&](const std::string& l) { lines.push_back(l); };
    EXPECT_FALSE(CrashReporter::init("0123", kKey2, dir, log));
    // The length is right and only the leading "g" is wrong, so the digits themselves must be
    // checked, in the second key too.
    EXPECT_FALSE(CrashReporter::init(kKey1, "g123456789abcdef0123456789abcdef", dir, log));
    EXPECT_FALSE(CrashReporter::installed());
    EXPECT_TRUE(CrashReporter::init(kKey1, kKey2, dir, log));
    EXPECT_TRUE(CrashReporter::installed());
    // Neither key is ever logged.
    for (const auto& l : lines) {
        EXPECT_EQ(l.find(kKey1), std::string::npos);
        EXPECT_EQ(l.find(kKey2), std::string::npos);
    }
    CrashReporter::uninstall();
    // The configured build keys are well formed.
    EXPECT_TRUE(CrashReporter::initWithBuildKeys(dir, log));
    CrashReporter::uninstall();
    fs::remove_all(dir);
}

TEST(CrashReporterTest, CaughtErrorsCanBeReported) {
    std::string dir = freshDir();
    ASSERT_TRUE(CrashReporter::init(kKey1, kKey2, dir, [](const std::string&) {}));
    std::string path = CrashReporter::report("bad frame");
    CrashReporter::uninstall();
    // report() returns the path of the file it wrote, and the process carries on afterwards.
    ASSERT_FALSE(path.empty());
    auto all = reports(dir);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_NE(all[0].find("detail: bad frame"), std::string::npos);
    EXPECT_NE(all[0].find("backtrace:\n"), std::string::npos);
    fs::remove_all(dir);
}

TEST(CrashReporterDeathTest, FatalSignalsAndUncaughtExceptionsLeaveAReport) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child must see the folder made here
    struct Case {
        const char* name;
        void (*crash)();
        ::testing::KilledBySignal how;
        const char* expect;
    } cases[] = {
        {"segv", [] { std::raise(SIGSEGV); }, ::testing::KilledBySignal(SIGSEGV), "reason: SIGSEGV"},
        {"exception", []() noexcept { throwUncaught(); }, ::testing::KilledBySignal(SIGABRT),
         "detail: table state lost"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string dir = freshDir();
        // The statement runs in a forked child, so the handlers are installed and the crash
        // happens there, while this process stays untouched and reads the folder afterwards. The
        // child must die from the given signal, so the reporter may not swallow it, and its stderr
        // must match the pattern.
        EXPECT_EXIT(
            {
                CrashReporter::init(kKey1, kKey2, dir, [](const std::string&) {});
                c.crash();
            },
            c.how, "\\[crash\\] report written to");
        auto all = reports(dir);
        ASSERT_EQ(all.size(), 1u);  // one report, even though abort follows the exception
        // For the exception case this is the what() text, so the reporter has to record the
        // exception itself and not just the abort.
        EXPECT_NE(all[0].find(c.expect), std::string::npos) << all[0];
        EXPECT_NE(all[0].find("backtrace:\n"), std::string::npos);
        EXPECT_GT(std::count(all[0].begin(), all[0].end(), '\n'), 6);
        fs::remove_all(dir);
    }
}
