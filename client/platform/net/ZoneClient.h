#pragma once
#include <functional>
#include <string>
#include <vector>

namespace zem::net {

// The reasons onConnection gives for a failed attempt.
struct ConnectFailure {
    static constexpr const char* refused = "refused";          // nothing listens on the port
    static constexpr const char* unreachable = "unreachable";  // no route to the host
    static constexpr const char* timeout = "timeout";          // no answer in time
    static constexpr const char* dns = "dns";                  // the host name does not resolve
    static constexpr const char* handshake = "handshake";      // the server refused the upgrade
    static constexpr const char* invalid = "invalid";          // no host, or a port outside 1-65535
    static constexpr const char* other = "error";              // anything else
};

// A client of the game server's zone: connect, log into a zone, send extension requests and
// receive extension responses as ordered lists of texts. Non-blocking: poll() from the main
// loop delivers every pending callback; nothing is delivered from any other place, and nothing
// at all after release().
class ZoneClient {
public:
    virtual ~ZoneClient() = default;

    virtual void connect(const std::string& host, int port) = 0;
    virtual void login(const std::string& zone, const std::string& user, const std::string& pass) = 0;
    // An extension request in the "str" format: parameters travel as ordered texts.
    virtual void send(const std::string& extension, const std::string& cmd, const std::vector<std::string>& params) = 0;
    virtual void logout() = 0;
    // Closes the connection cleanly; no connection-lost callback follows.
    virtual void disconnect() = 0;
    // Closes everything and drops all callbacks; the object may then be destroyed.
    virtual void release() = 0;
    virtual bool isConnected() const = 0;
    virtual void poll() = 0;

    // Connection attempt finished: ok, or the reason it failed ("refused", "unreachable", "timeout", ...).
    std::function<void(bool ok, const std::string& error)> onConnection;
    // Login answered by the server.
    std::function<void(bool ok, const std::string& error)> onLogin;
    // An established connection was lost (peer closed, error, silence, malformed frame).
    // Everything that arrived before the loss has been delivered first.
    std::function<void()> onConnectionLost;
    // The server ended the session; the client closes the connection, and no loss follows.
    std::function<void()> onLogout;
    // An extension response: the format name and the values (position 0 is the reply code).
    std::function<void(const std::string& format, const std::vector<std::string>& values)> onExtensionResponse;
};

}  // namespace zem::net
