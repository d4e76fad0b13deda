/*
 * Starts zem-server through Process and settles which port to report: without a delay it is read
 * from the server's own output, with one the caller's number is kept.
 */
#include "support/ServerProcess.h"

#include <unistd.h>

#include <cstdlib>

namespace zemtest {

std::string ServerProcess::binary() { return std::string(ZEM_BINARY_DIR) + "/server/src/zem-server"; }

ServerProcess::ServerProcess(const std::string& data, int port, std::vector<std::string> extra, int delayMs) {
    std::vector<std::string> args = {binary(), "--listen", "127.0.0.1:" + std::to_string(port), "--data", data};
    args.insert(args.end(), extra.begin(), extra.end());
    Process::Options o;
    o.captureStdout = delayMs == 0;
    o.stderrFd = STDERR_FILENO;
    o.delayMs = delayMs;
    process_ = std::make_unique<Process>(args, o);
    // Returns at once, so the test runs on while the child is still waiting to start.
    if (delayMs > 0) {
        port_ = port;
        return;
    }
    const std::string where = process_->waitForLine("listening 127.0.0.1:", std::chrono::seconds(20));
    port_ = std::atoi(where.c_str());
}

ServerProcess::~ServerProcess() = default;

}  // namespace zemtest
