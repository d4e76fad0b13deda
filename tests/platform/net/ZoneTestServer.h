#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zem::net::test {

// A stand-in game server on 127.0.0.1 (ephemeral port) for the zone client's tests. It accepts
// one connection and runs a script on it in a thread of its own. The script's calls block;
// the destructor unblocks and joins them, so a test that fails never hangs.
class ZoneTestServer {
public:
    enum class Mode {
        WebSocket,    // completes the upgrade, then runs the script
        SilentTcp,    // accepts TCP and never answers the upgrade
        HttpRefusal,  // answers the upgrade with "404 Not Found"
    };
    using Script = std::function<void(ZoneTestServer&)>;

    explicit ZoneTestServer(Script script, Mode mode = Mode::WebSocket);
    ~ZoneTestServer();
    ZoneTestServer(const ZoneTestServer&) = delete;
    ZoneTestServer& operator=(const ZoneTestServer&) = delete;

    int port() const { return port_; }

    // For the script (server thread).
    // The next text frame from the client, also recorded; nullopt once the connection ended.
    std::optional<std::string> read();
    void sendText(std::string_view text);
    void sendBinary(std::string_view bytes);
    void ping();
    // Sends a close frame and waits for the client's answer.
    void close(std::uint16_t code);
    // Ends the TCP connection without a close frame.
    void drop();
    // Waits until pred() holds or the server stops; false on timeout or stop.
    bool waitFor(const std::function<bool()>& pred, std::chrono::milliseconds timeout);

    // For the test (any thread).
    std::vector<std::string> received() const;
    int pongs() const { return pongs_; }
    // The close code the client sent, once its close frame arrived.
    std::optional<int> clientCloseCode() const;
    std::string requestTarget() const;
    bool finished() const { return finished_; }

    // A port on 127.0.0.1 on which nothing listens.
    static int closedPort();

private:
    struct Conn;
    void run(Script script, Mode mode);
    void holdRaw(bool answer404);

    std::unique_ptr<Conn> conn_;
    int port_ = 0;
    std::atomic<int> listenFd_{-1};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> finished_{false};
    std::atomic<int> pongs_{0};
    mutable std::mutex mutex_;
    int connFd_ = -1;  // guarded by mutex_
    std::vector<std::string> received_;
    std::optional<int> closeCode_;
    std::string target_;
    std::thread thread_;
};

}  // namespace zem::net::test
