#pragma once
#include "web/ConfigDocument.h"

#include <cstdint>
#include <memory>
#include <string>

namespace boost::asio {
class io_context;
}

namespace zem::server {

class GameServer;
class NewAccountLimit;
class Scheduler;
class WebRouter;

// The server's one listening port: HTTP routes and the /zone WebSocket.
class HttpServer {
public:
    // What one caller may hold of the server.
    struct Limits {
        // Reply bytes waiting for a zone client to read them; a client that lets more pile up
        // (one that never reads) is cut off.
        size_t maxQueuedBytes = 8u << 20;
        // Open connections (HTTP and zone) from one address; further ones are closed at once.
        int maxConnectionsPerAddress = 64;
        // After running out of descriptors the accept loop waits this long before trying again.
        int acceptBackoffMs = 100;
        // New guests of the zone per address; null: no limit.
        NewAccountLimit* newAccounts = nullptr;
    };

    HttpServer(boost::asio::io_context& io, GameServer& game, Scheduler& scheduler, ConfigDocument::Settings config);
    HttpServer(boost::asio::io_context& io, GameServer& game, Scheduler& scheduler, ConfigDocument::Settings config,
               Limits limits);
    ~HttpServer();

    // Binds and starts accepting; returns the bound port (useful when asked for port 0).
    int listen(const std::string& host, int port);
    // Stops accepting and closes every open connection.
    void stop();
    // Paths other than /zone, /healthz and /cfg/ go to the router (the web services).
    void setRouter(WebRouter* router);
    // Open zone connections.
    size_t zoneConnections() const;
    // Connections closed by the limits: over the queue cap, over the per-address cap, and
    // taken and dropped at once while the descriptors ran out.
    struct Refusals {
        uint64_t queueOverflows = 0;
        uint64_t perAddress = 0;
        uint64_t descriptorsOut = 0;
    };
    Refusals refusals() const;

    struct Impl;  // the sockets, known only to the implementation

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace zem::server
