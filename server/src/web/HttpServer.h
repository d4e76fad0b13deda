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
class Scheduler;
class WebRouter;

// The server's one listening port: HTTP routes and the /zone WebSocket.
class HttpServer {
public:
    HttpServer(boost::asio::io_context& io, GameServer& game, Scheduler& scheduler, ConfigDocument::Settings config);
    ~HttpServer();

    // Binds and starts accepting; returns the bound port (useful when asked for port 0).
    int listen(const std::string& host, int port);
    // Stops accepting and closes every open connection.
    void stop();
    // Paths other than /zone, /healthz and /cfg/ go to the router (the web services).
    void setRouter(WebRouter* router);
    // Open zone connections.
    size_t zoneConnections() const;

    struct Impl;  // the sockets, known only to the implementation

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace zem::server
