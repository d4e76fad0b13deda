#pragma once
#include "game/Scheduler.h"
#include "zone/MessageSink.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zem::server {

class GameServer;
class NewAccountLimit;
struct User;

// One client connection of the zone protocol, independent of the socket: it reads frames,
// logs in, forwards extension requests to the game server and writes replies back.
class ZoneSession final : public MessageSink {
public:
    static constexpr int64_t kPingMs = 30000;           // the extension ping MX00
    static constexpr int64_t kSilentLimitMs = 75000;    // nothing heard for this long: the peer is gone
    static constexpr int64_t kLoginDeadlineMs = 20000;  // a connection not logged in by then is closed

    // `write` puts one text frame on the wire; `close` ends the connection with a close code.
    ZoneSession(GameServer& server, Scheduler& scheduler, std::function<void(const std::string&)> write,
                std::function<void(int)> close);
    ~ZoneSession() override;

    // One text frame from the client.
    void onFrame(const std::string& text);
    // The connection is gone (closed by either side).
    void onClosed();

    // Guest logins (each a new account) from this connection's address count against the limit.
    void limitNewAccounts(NewAccountLimit* limit, std::string address) {
        newAccounts_ = limit;
        address_ = std::move(address);
    }

    void send(const Reply& reply) override;
    void logout() override;
    bool loggedIn() const { return user_ != nullptr; }

private:
    void login(const std::string& zone, const std::string& password);
    void schedulePing();
    void fail(int code);

    GameServer& server_;
    Scheduler& scheduler_;
    std::function<void(const std::string&)> write_;
    std::function<void(int)> close_;
    std::shared_ptr<User> user_;
    TimerId pingTimer_ = 0;
    TimerId loginTimer_ = 0;
    void revokeSession();
    NewAccountLimit* newAccounts_ = nullptr;
    int64_t sessionUid_ = 0;    // the account and token this connection logged in with,
    std::string sessionToken_;  // ended when it logs out
    std::string address_;
    int64_t lastHeardMs_ = 0;
    bool closed_ = false;
};

}  // namespace zem::server
