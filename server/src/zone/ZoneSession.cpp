/*
 * Runs one connection from its first frame to its end: client text is parsed and checked in
 * onFrame, a login attaches a user, and later requests go to the game server, whose replies come
 * back through send. Two timers run beside this, one for the login deadline and one that repeats
 * to ping and to notice a silent peer. The closed_ flag stops work after the end, and user_ is
 * moved out before the server is told, so one login is disconnected once.
 */
#include "zone/ZoneSession.h"

#include "game/GameServer.h"
#include "game/LobbyMessages.h"
#include "game/User.h"
#include "zone/NewAccountLimit.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace zem::server {

namespace {
constexpr int kCloseProtocol = 1002;
constexpr int kCloseBadData = 1007;
constexpr int kCloseNormal = 1000;
constexpr int kCloseTooBig = 1009;
constexpr int kClosePolicy = 1008;
// 4 shifted left by 20 bits is 4,194,304 bytes; a reply of exactly that size is still sent.
constexpr size_t kMaxServerFrame = 4u << 20;
constexpr size_t kMaxParams = 64;
}  // namespace

ZoneSession::ZoneSession(GameServer& server, Scheduler& scheduler, std::function<void(const std::string&)> write,
                         std::function<void(int)> close)
    : server_(server), scheduler_(scheduler), write_(std::move(write)), close_(std::move(close)) {
    // Silence is counted from the connection's start, so a peer that has sent nothing yet is not
    // taken for a long-silent one.
    lastHeardMs_ = scheduler_.nowMs();
    schedulePing();
    // Talking without logging in does not keep a connection: it has this long to log in.
    loginTimer_ = scheduler_.schedule(kLoginDeadlineMs, [this] {
        loginTimer_ = 0;
        if (!user_) fail(kClosePolicy);
    });
}

ZoneSession::~ZoneSession() {
    // The timer callbacks capture this, so none may stay scheduled once the session is destroyed.
    if (pingTimer_) scheduler_.cancel(pingTimer_);
    if (loginTimer_) scheduler_.cancel(loginTimer_);
}

void ZoneSession::schedulePing() {
    pingTimer_ = scheduler_.schedule(kPingMs, [this] {
        // This timer has fired; clearing its id keeps a later cancel from using a spent one.
        pingTimer_ = 0;
        if (closed_) return;
        // Silence is only checked at each ping, so the close comes later than the limit: a peer
        // last heard at 0 s passes at 30 s and 60 s and is closed at about 90 s.
        if (scheduler_.nowMs() - lastHeardMs_ > kSilentLimitMs) return fail(kCloseNormal);
        if (user_) send(Reply("MX00"));
        schedulePing();
    });
}

void ZoneSession::fail(int code) {
    if (closed_) return;
    // The flag is set before the callback, so a call that comes back into fail or send during the
    // close returns at once. onClosed then does the cleanup and does not depend on the flag.
    closed_ = true;
    close_(code);
    onClosed();
}

void ZoneSession::send(const Reply& reply) {
    if (closed_) return;
    std::string frame = reply.frame();
    // An oversized reply ends the whole session instead of being dropped, and the user is
    // disconnected from the game with it.
    if (frame.size() > kMaxServerFrame) return fail(kCloseTooBig);
    write_(frame);
}

void ZoneSession::logout() {
    if (closed_) return;
    write_(R"({"c":"logout"})");
    // Taking the user out first means that an onClosed arriving from the close callback finds none
    // and does not disconnect it a second time. Timers still pending here do nothing when they
    // fire, because closed_ is set.
    auto user = std::move(user_);
    user_.reset();
    closed_ = true;
    close_(kCloseNormal);
    if (user) server_.disconnect(user, this);
}

void ZoneSession::onClosed() {
    closed_ = true;
    if (pingTimer_) scheduler_.cancel(pingTimer_);
    pingTimer_ = 0;
    if (loginTimer_) scheduler_.cancel(loginTimer_);
    loginTimer_ = 0;
    // May run more than once, after fail or logout for example: the timer ids are zero and user_
    // is empty by then, so a repeat has no effect.
    if (auto user = std::move(user_)) server_.disconnect(user, this);
}

void ZoneSession::login(const std::string& zone, const std::string& password) {
    if (user_) {
        send(LobbyMessages::error("EC06", "EF"));
        return;
    }
    GameServer::LoginResult result;
    // A password starting with 0%0% asks for a new guest; a shorter text simply does not match.
    const bool newGuest = password.compare(0, 4, "0%0%") == 0;
    try {
        // The limit works in milliseconds, hence the factor. The attempt is counted before the
        // login is tried, so a guest login that then fails still uses up one place.
        if (newGuest && newAccounts_ && !newAccounts_->take(address_, scheduler_.wallSeconds() * 1000))
            result.refusal = {"EC05", "EF"};  // too many new guests from this address: later
        else result = server_.login(this, zone, password);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zone: login failed: %s\n", e.what());
        result.refusal = {"EC05", "EF"};
    }
    if (!result.user) {
        // A refusal is told twice, as the login answer and as an extension error. The connection
        // stays open, so the client may try again until the login deadline.
        nlohmann::json j = {{"c", "login"}, {"ok", false}, {"err", result.refusal.id}};
        write_(j.dump());
        send(LobbyMessages::error(result.refusal.id, result.refusal.behavior));
        return;
    }
    user_ = result.user;
    if (!newGuest) {
        // The token is the text between the first two percent signs: in 12%abc%x they stand at 2
        // and 6, so three characters from position 3 give abc. Without a second sign the rest of
        // the text is taken.
        const auto first = password.find('%'), second = password.find('%', first + 1);
        sessionUid_ = user_->account.uid;
        sessionToken_ = password.substr(first + 1, second - first - 1);
    }
    // The answer goes out before welcome, so the client knows it is logged in before the first
    // game messages arrive.
    write_(R"({"c":"login","ok":true})");
    server_.welcome(user_);
}

// Logging out ends the session the connection came with: its token no longer opens the zone.
void ZoneSession::revokeSession() {
    // Empty for guests and after an earlier call, so both ways of logging out can call this
    // freely.
    if (sessionToken_.empty()) return;
    try {
        server_.store().revokeSession(sessionUid_, sessionToken_);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zone: ending a session failed: %s\n", e.what());
    }
    // Cleared even when the store failed, so the revocation is tried once per login.
    sessionToken_.clear();
}

void ZoneSession::onFrame(const std::string& text) {
    if (closed_) return;
    lastHeardMs_ = scheduler_.nowMs();
    // With exceptions turned off, bad JSON comes back as a discarded value and is handled by the
    // next check.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail(kCloseBadData);
    auto c = j.find("c");
    if (c == j.end() || !c->is_string()) return fail(kCloseProtocol);
    const std::string& kind = c->get_ref<const std::string&>();
    if (kind == "login") {
        auto zone = j.find("zone");
        auto pass = j.find("pass");
        if (zone == j.end() || pass == j.end() || !zone->is_string() || !pass->is_string()) return fail(kCloseProtocol);
        return login(zone->get<std::string>(), pass->get<std::string>());
    }
    if (kind == "logout") {
        revokeSession();
        if (user_) server_.request(user_, "R018", {});
        return;
    }
    if (kind != "xt") return fail(kCloseProtocol);
    if (!user_) return;  // requests before a login are not answered
    auto ext = j.find("ext");
    auto cmd = j.find("cmd");
    auto p = j.find("p");
    bool wellFormed =
        ext != j.end() && ext->is_string() && cmd != j.end() && cmd->is_string() && (p == j.end() || p->is_array());
    std::vector<std::string> params;
    if (wellFormed && p != j.end()) {
        if (p->size() > kMaxParams) wellFormed = false;
        for (const auto& v : *p) {
            // Parameters reach the game as text: 5 becomes "5" and true becomes "true". Unsigned
            // is tested before signed because the integer test accepts both, and this order keeps
            // values above the signed 64-bit maximum intact. Fractions, null, arrays and objects
            // make the request malformed.
            if (v.is_string()) params.push_back(v.get<std::string>());
            else if (v.is_number_unsigned()) params.push_back(std::to_string(v.get<uint64_t>()));
            else if (v.is_number_integer()) params.push_back(std::to_string(v.get<int64_t>()));
            else if (v.is_boolean()) params.emplace_back(v.get<bool>() ? "true" : "false");
            else wellFormed = false;
        }
    }
    // A malformed request gets an error reply and the connection lives on, unlike a broken frame,
    // which closes it. ext is only read once wellFormed has shown that it exists and is a string.
    if (!wellFormed || ext->get<std::string>() != "kessmarlow") {
        send(LobbyMessages::error("E013", "EN"));
        return;
    }
    if (cmd->get<std::string>() == "R018") revokeSession();
    auto user = user_;  // the request may log this session out
    try {
        server_.request(user, cmd->get<std::string>(), params);
    } catch (const std::exception& e) {
        // A storage failure must not take the server down; the client is told and carries on.
        std::fprintf(stderr, "zone: request %s failed: %s\n", cmd->get<std::string>().c_str(), e.what());
        send(LobbyMessages::error("E999", "EN"));
    }
}

}  // namespace zem::server
