#pragma once
// The real client (zempoker, headless) as a child process of a test, driven by a harness script,
// with its own preferences and data folders. It dies with the test process, and a client still
// running when the object goes is killed.
#include "support/Process.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zemtest {

// The text of a file (a script written beforehand), "" when there is none.
std::string textOf(const std::filesystem::path& file);

class ClientProcess {
public:
    struct Options {
        std::string size = "1024x768";
        std::string binary;              // default: binary()
        std::vector<std::string> extra;  // more arguments
        bool english = true;             // preferences that pick the English texts
    };
    // The client built beside the tests.
    static std::string binary();

    // dir: the client's folder: its script (script.txt), its output (client.log), preferences
    // (config/) and data (data/). serverPort: the zem-server whose /cfg/ configures it.
    ClientProcess(const std::filesystem::path& dir, int serverPort, const std::string& script)
        : ClientProcess(dir, serverPort, script, Options{}) {}
    ClientProcess(const std::filesystem::path& dir, int serverPort, const std::string& script, const Options& options);
    ~ClientProcess();
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;

    // The exit status (the script's quit status) once the client ends within the limit, 128 + N
    // when signal N ended it, or -1 when it was still running then (it is killed).
    int wait(std::chrono::milliseconds limit) { return process_->waitOrKill(limit); }
    // Whether the client still runs; once it has ended, wait() gives its status at once.
    bool running() { return process_->running(); }
    void kill() { process_->kill(); }
    void signal(int sig) { process_->signal(sig); }
    // What the client wrote to stdout and stderr.
    std::string log() const;

private:
    std::filesystem::path log_;
    std::unique_ptr<Process> process_;
};

}  // namespace zemtest
