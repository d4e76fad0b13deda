#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zem::test {

// A request as the test server saw it. Header names are lower case.
struct SeenRequest {
    std::string method;
    std::string target;
    std::map<std::string, std::string> headers;
    std::string body;
};

struct TestReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::vector<std::pair<std::string, std::string>> headers;
    // Held back this long before answering (cut short when the server stops).
    int delayMs = 0;
};

// An HTTP/1.1 server on 127.0.0.1 with an ephemeral port, one thread per connection.
// Stops by itself when destroyed.
class TestHttpServer {
public:
    using Handler = std::function<TestReply(const SeenRequest&)>;
    explicit TestHttpServer(Handler handler);
    ~TestHttpServer();

    uint16_t port() const { return port_; }
    std::string url(const std::string& path) const;
    std::vector<SeenRequest> requests() const;
    // Waits (bounded) until at least n requests have arrived.
    bool waitForRequests(size_t n, int timeoutMs) const;

    // A loopback port on which nothing listens (for refused connections).
    static uint16_t closedPort();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    uint16_t port_ = 0;
};

}  // namespace zem::test
