#pragma once
#include <deque>
#include <string>
#include <vector>

#include "net/ZoneClient.h"

namespace zem::net {

// The test backend: an in-process stand-in for the game server. It records what the
// application sends and lets a test queue the server's side; queued items are delivered by
// poll(), in order, exactly as the real client would deliver them.
class FakeZoneClient final : public ZoneClient {
public:
    struct Request {
        std::string extension;
        std::string cmd;
        std::vector<std::string> params;
    };

    void connect(const std::string& host, int port) override;
    void login(const std::string& zone, const std::string& user, const std::string& pass) override;
    void send(const std::string& extension, const std::string& cmd, const std::vector<std::string>& params) override;
    void logout() override;
    void disconnect() override;
    void release() override;
    bool isConnected() const override { return connected_; }
    void poll() override;

    // What the application did.
    std::string host;
    int port = 0;
    std::string zone, user, pass;
    std::vector<Request> requests;
    int logoutRequests = 0;
    int disconnects = 0;
    bool released = false;

    // When set, connect() is answered with this outcome at the next poll(); the default is success.
    bool failNextConnect = false;
    std::string connectError = "refused";
    // When set, login() is answered with success at the next poll().
    bool autoAcceptLogin = true;

    // The server's side, delivered at the next poll().
    void injectReply(std::vector<std::string> values, std::string format = "str");
    void injectConnectionLost();
    void injectLogout();

    // Convenience for tests: the commands sent, in order.
    std::vector<std::string> sentCommands() const;

private:
    enum class Kind { Connection, Login, Reply, Lost, Logout };
    struct Item {
        Kind kind;
        bool ok = true;
        std::string text;
        std::vector<std::string> values;
    };
    std::deque<Item> queue_;
    bool connected_ = false;
};

}  // namespace zem::net
