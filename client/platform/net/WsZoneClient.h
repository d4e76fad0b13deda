#pragma once
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "net/ZoneClient.h"

namespace zem::net {

// The real zone client: the zone protocol over a WebSocket (ws://HOST:PORT/zone). It owns
// its own I/O context and never starts a thread of its own; poll() runs whatever network work
// is ready and then delivers the callbacks, in the order the frames arrived. A callback may
// call any method, including release(), and may destroy the client.
class WsZoneClient final : public ZoneClient {
public:
    struct Options {
        // Resolving, connecting and the WebSocket upgrade together must finish in this time.
        std::chrono::milliseconds connectTimeout{10000};
        // An open connection on which nothing at all arrives for this long is lost.
        std::chrono::milliseconds silenceTimeout{45000};
        // How long a clean close may wait for the server's close frame.
        std::chrono::milliseconds closeTimeout{3000};
        // Larger frames from the server close the connection (1009).
        std::size_t maxServerFrameBytes = 4u << 20;
        // Larger requests are not sent: the server would close the connection for them.
        std::size_t maxClientFrameBytes = 64u << 10;
        std::string path = "/zone";
    };

    WsZoneClient();
    explicit WsZoneClient(Options options);
    ~WsZoneClient() override;
    WsZoneClient(const WsZoneClient&) = delete;
    WsZoneClient& operator=(const WsZoneClient&) = delete;

    // Starts a connection attempt; an attempt or connection already there is closed quietly first.
    void connect(const std::string& host, int port) override;
    void login(const std::string& zone, const std::string& user, const std::string& pass) override;
    void send(const std::string& extension, const std::string& cmd, const std::vector<std::string>& params) override;
    void logout() override;
    void disconnect() override;
    void release() override;
    bool isConnected() const override;
    void poll() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zem::net
