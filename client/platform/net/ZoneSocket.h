#pragma once
// The one part of WsZoneClient that differs per target: a WebSocket to the zone server (Beast
// over the client's own I/O context natively, the page's WebSocket in the browser). Queueing,
// the frame codec, deadlines and delivery are WsZoneClient's, the same on every target.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/WsZoneClient.h"

namespace zem::net {

// What a socket reports, from within pump() natively and between frames in the browser.
// Nothing is reported once close() has been called, until the next open().
class ZoneSocketEvents {
public:
    virtual ~ZoneSocketEvents() = default;
    virtual void opened() = 0;
    // The attempt failed: a ConnectFailure reason.
    virtual void connectFailed(const char* reason) = 0;
    // A sign of life that carries no message (a ping, a pong).
    virtual void heard() = 0;
    virtual void received(std::string_view text, bool isText) = 0;
    // The open connection died under us; the socket is closed already.
    virtual void lost(const std::string& reason) = 0;
};

class ZoneSocket {
public:
    virtual ~ZoneSocket() = default;
    // A new connection attempt; one still there is closed quietly first.
    virtual void open(const std::string& host, int port) = 0;
    // Sends a text frame on the open connection, after those sent before.
    virtual void write(std::string frame) = 0;
    // Ends the attempt or connection: an open one after what was written has gone out, with a
    // close frame carrying this code.
    virtual void close(std::uint16_t code) = 0;
    // Runs the network work that is ready (nothing to do where the browser runs it).
    virtual void pump() = 0;
};

// The target's socket (ZoneSocket.cpp natively, ZoneSocketWeb.cpp in the browser).
std::unique_ptr<ZoneSocket> makeZoneSocket(const WsZoneClient::Options& options, ZoneSocketEvents& events);

}  // namespace zem::net
