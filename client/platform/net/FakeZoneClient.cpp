/*
 * Plays the server's side of the zone client without a socket. Calls from the application are
 * recorded in public fields, while outcomes and injected events become items in one queue. poll()
 * takes them out in order, updates connected_ and calls the matching callback, so nothing is
 * reported from inside connect() or login(). disconnect() and release() throw away whatever is
 * still queued.
 */
#include "net/FakeZoneClient.h"

namespace zem::net {

void FakeZoneClient::connect(const std::string& h, int p) {
    host = h;
    port = p;
    if (failNextConnect) {
        // The failure is one-shot: the flag clears itself, so the next connect() succeeds unless
        // it is set again.
        failNextConnect = false;
        queue_.push_back({Kind::Connection, false, connectError, {}});
    } else {
        queue_.push_back({Kind::Connection, true, "", {}});
    }
}

void FakeZoneClient::login(const std::string& z, const std::string& u, const std::string& p) {
    zone = z;
    user = u;
    pass = p;
    if (autoAcceptLogin) queue_.push_back({Kind::Login, true, "", {}});
}

void FakeZoneClient::send(const std::string& extension, const std::string& cmd,
                          const std::vector<std::string>& params) {
    if (released) return;
    requests.push_back({extension, cmd, params});
}

void FakeZoneClient::logout() { ++logoutRequests; }

void FakeZoneClient::disconnect() {
    ++disconnects;
    connected_ = false;
    queue_.clear();
}

void FakeZoneClient::release() {
    released = true;
    connected_ = false;
    queue_.clear();
    onConnection = nullptr;
    onLogin = nullptr;
    onConnectionLost = nullptr;
    onLogout = nullptr;
    onExtensionResponse = nullptr;
}

void FakeZoneClient::injectReply(std::vector<std::string> values, std::string format) {
    // The format travels in the item's text field, which poll() passes as the first argument of
    // onExtensionResponse.
    queue_.push_back({Kind::Reply, true, std::move(format), std::move(values)});
}

void FakeZoneClient::injectConnectionLost() { queue_.push_back({Kind::Lost, false, "", {}}); }

void FakeZoneClient::injectLogout() { queue_.push_back({Kind::Logout, true, "", {}}); }

std::vector<std::string> FakeZoneClient::sentCommands() const {
    std::vector<std::string> out;
    for (auto& r : requests) out.push_back(r.cmd);
    return out;
}

void FakeZoneClient::poll() {
    // Items queued by callbacks during this poll wait for the next one, as on a real socket.
    size_t n = queue_.size();
    // A callback may call disconnect() or release(), so the count alone is not enough: with 3
    // items, if the first callback disconnects, n is still 2 but the queue is empty.
    while (n-- > 0 && !queue_.empty() && !released) {
        Item it = std::move(queue_.front());
        queue_.pop_front();
        switch (it.kind) {
            case Kind::Connection:
                connected_ = it.ok;
                if (onConnection) onConnection(it.ok, it.text);
                break;
            case Kind::Login:
                if (onLogin) onLogin(it.ok, it.text);
                break;
            case Kind::Reply:
                if (onExtensionResponse) onExtensionResponse(it.text, it.values);
                break;
            case Kind::Lost:
                connected_ = false;
                if (onConnectionLost) onConnectionLost();
                break;
            case Kind::Logout:
                connected_ = false;
                if (onLogout) onLogout();
                break;
        }
    }
}

}  // namespace zem::net
