#pragma once
// zem-server as a child process of a test: started on a loopback port, stopped (SIGTERM, then
// SIGKILL after 5 s) when the object goes, and taken down with the test process if that crashes.
#include "support/Process.h"

#include <memory>
#include <string>
#include <vector>

namespace zemtest {

class ServerProcess {
public:
    // The server built beside the tests.
    static std::string binary();

    // port 0: a free one, read from the server's "listening 127.0.0.1:PORT" line (20 s at most).
    // delayMs: the child waits that long before starting (the port must then be given).
    ServerProcess(const std::string& data, int port, std::vector<std::string> extra = {}, int delayMs = 0);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // 0 when the server did not say where it listens.
    int port() const { return port_; }
    pid_t pid() const { return process_->pid(); }
    // Kills the server at once (SIGKILL), as a crash or a power cut would, and reaps it.
    void kill() { process_->kill(); }
    // SIGTERM: the exit status, or -1 when it did not stop within 5 s (it is killed then).
    int terminate() { return process_->stop(); }

private:
    std::unique_ptr<Process> process_;
    int port_ = 0;
};

}  // namespace zemtest
