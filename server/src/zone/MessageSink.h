#pragma once
#include "zone/Reply.h"

namespace zem::server {

// Where the game sends what one connected player receives. The WebSocket session implements it;
// tests record what arrives.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void send(const Reply& reply) = 0;
    // Tells the client that the server ended its session, then closes the connection.
    virtual void logout() = 0;
};

}  // namespace zem::server
