// The zone client's shared half, the same natively and in the browser: the requests it may send,
// the deadlines, what the server's frames mean, and the queue poll() delivers from. Only the
// socket differs per target (ZoneSocket.h).
#include "net/WsZoneClient.h"

#include <deque>
#include <iostream>
#include <type_traits>
#include <variant>

#include "net/ZoneFrameCodec.h"
#include "net/ZoneSocket.h"

namespace zem::net {

using SteadyTime = std::chrono::steady_clock::time_point;

namespace {

constexpr std::uint16_t closeNormal = 1000;

// One thing poll() hands to the application.
struct Delivery {
    enum class Kind { Connection, Login, Reply, Lost, Logout };
    Kind kind;
    bool ok = true;
    // The error for Connection and Login, the format name for Reply; otherwise empty.
    std::string text;
    std::vector<std::string> values;
};

SteadyTime now() { return std::chrono::steady_clock::now(); }

}  // namespace

// Turns socket events into queued deliveries. state follows the socket at once and decides which
// events and requests still count, while connected changes later, when poll() hands the news to
// the application.
struct WsZoneClient::Impl final : ZoneSocketEvents {
    enum class State { Idle, Connecting, Open };

    // options is declared before socket, so it is already built when makeZoneSocket() receives it.
    // The members after socket are not built yet at that point, so no event may be raised from
    // there.
    explicit Impl(Options o) : options(std::move(o)), socket(makeZoneSocket(options, *this)) {}
    ~Impl() override {
        letGo();
        socket->pump();  // lets a close frame go out
    }

    // Ends the attempt or connection quietly and forgets what it had queued.
    void letGo() {
        if (state != State::Idle) socket->close(closeNormal);
        state = State::Idle;
        // Without this, results of the old connection would reach the application after a new
        // connect().
        queue.clear();
        connected = false;
    }

    // Ends the socket but keeps what is queued for delivery.
    void closeSocket(std::uint16_t code) {
        // Idle comes before the close, so that an event raised by closing fails the state checks
        // below and adds no second outcome.
        state = State::Idle;
        socket->close(code);
    }

    void deliver(Delivery d) { queue.push_back(std::move(d)); }

    void failConnect(const char* reason) {
        // An attempt ends once: whichever of timeout, socket failure or success comes first
        // changes state, and later failures stop here.
        if (state != State::Connecting) return;
        std::cerr << "[net] connection to " << host << ":" << port << " failed: " << reason << "\n";
        closeSocket(closeNormal);
        deliver({Delivery::Kind::Connection, false, reason, {}});
    }

    void lose(const std::string& why) {
        // At most one loss is queued per connection, and none after our own close.
        if (state != State::Open) return;
        std::cerr << "[net] connection lost: " << why << "\n";
        closeSocket(closeNormal);
        deliver({Delivery::Kind::Lost, false, {}, {}});
    }

    // We end the connection because of what the server sent; the application hears it as lost.
    void closeAsLost(std::uint16_t code, const std::string& why) {
        if (state != State::Open) return;
        std::cerr << "[net] closing the connection (" << code << "): " << why << "\n";
        closeSocket(code);
        deliver({Delivery::Kind::Lost, false, {}, {}});
    }

    void opened() override {
        if (state != State::Connecting) return;
        state = State::Open;
        // Starts the silence deadline afresh; the old value may date from an earlier connection
        // and would end this one at the next check.
        lastHeard = now();
        deliver({Delivery::Kind::Connection, true, {}, {}});
    }

    void connectFailed(const char* reason) override { failConnect(reason); }

    void heard() override { lastHeard = now(); }

    void received(std::string_view text, bool isText) override {
        if (state != State::Open) return;
        lastHeard = now();
        if (!isText) return closeAsLost(ZoneFrameCodec::closeUnsupportedData, "binary frame");
        // Checked before decoding, so an oversized frame is never parsed. A frame of exactly the
        // limit is accepted.
        if (text.size() > options.maxServerFrameBytes)
            return closeAsLost(ZoneFrameCodec::closeTooBig, "frame over the size limit");
        ServerFrame frame = ZoneFrameCodec::decode(text);
        std::visit(
            [this](auto& f) {
                using T = std::decay_t<decltype(f)>;
                if constexpr (std::is_same_v<T, LoginAnswer>) {
                    // A refused login leaves the connection open, so the application may try
                    // again.
                    deliver({Delivery::Kind::Login, f.ok, std::move(f.error), {}});
                } else if constexpr (std::is_same_v<T, ExtensionReply>) {
                    deliver({Delivery::Kind::Reply, true, std::move(f.format), std::move(f.values)});
                } else if constexpr (std::is_same_v<T, ServerLogout>) {
                    // The session is over: close our side without calling it a loss.
                    deliver({Delivery::Kind::Logout, true, {}, {}});
                    // The queue survives this, so the Logout just added is still delivered; with
                    // state now Idle, the socket's later end is not reported as a loss.
                    closeSocket(closeNormal);
                } else if constexpr (std::is_same_v<T, MalformedFrame>) {
                    closeAsLost(f.closeCode, f.reason);
                }
                // UnknownFrame: ignored
            },
            frame);
    }

    void lost(const std::string& why) override { lose(why); }

    // The two deadlines, checked on every poll: the whole attempt, and silence on an open connection.
    void checkDeadlines() {
        const SteadyTime t = now();
        // With the default of 10000 ms, an attempt is still waiting at 9999 ms and fails at the
        // first poll from 10000 ms on. Only incoming traffic renews lastHeard; our own writes do
        // not.
        if (state == State::Connecting && t - connectStarted >= options.connectTimeout)
            failConnect(ConnectFailure::timeout);
        else if (state == State::Open && t - lastHeard >= options.silenceTimeout)
            lose("nothing heard for " + std::to_string(options.silenceTimeout.count()) + " ms");
    }

    Options options;
    std::unique_ptr<ZoneSocket> socket;
    State state = State::Idle;
    std::deque<Delivery> queue;
    // Shared so that poll() can hold a copy and still read it after a callback has destroyed the
    // client.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    SteadyTime connectStarted{};
    SteadyTime lastHeard{};
    std::string host;
    int port = 0;
    bool connected = false;
    bool released = false;
};

WsZoneClient::WsZoneClient() : WsZoneClient(Options{}) {}

WsZoneClient::WsZoneClient(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// Runs before impl_ is destroyed, telling a poll() further up the stack to stop.
WsZoneClient::~WsZoneClient() { *impl_->alive = false; }

void WsZoneClient::connect(const std::string& host, int port) {
    if (impl_->released) return;
    impl_->letGo();
    if (host.empty() || port < 1 || port > 65535) {
        // Queued like any other outcome, so the callback comes from poll() and not from inside
        // connect().
        impl_->deliver({Delivery::Kind::Connection, false, ConnectFailure::invalid, {}});
        return;
    }
    impl_->host = host;
    impl_->port = port;
    // State and start time are set before open(), so an event raised during that call is already
    // judged as part of this attempt.
    impl_->state = Impl::State::Connecting;
    impl_->connectStarted = now();
    impl_->socket->open(host, port);
}

void WsZoneClient::login(const std::string& zone, const std::string& user, const std::string& pass) {
    // A dropped login queues nothing, so onLogin will not be called for it.
    if (impl_->state != Impl::State::Open) {
        std::cerr << "[net] login dropped: not connected\n";
        return;
    }
    impl_->socket->write(ZoneFrameCodec::encodeLogin(zone, user, pass));
}

void WsZoneClient::send(const std::string& extension, const std::string& cmd, const std::vector<std::string>& params) {
    if (impl_->state != Impl::State::Open) {
        std::cerr << "[net] request " << cmd << " dropped: not connected\n";
        return;
    }
    std::string frame = ZoneFrameCodec::encodeExtension(extension, cmd, params);
    // The limit applies to the whole encoded frame, not just the parameters: by default 65536
    // bytes pass and 65537 do not. The connection stays open.
    if (frame.size() > impl_->options.maxClientFrameBytes) {
        std::cerr << "[net] request " << cmd << " not sent: " << frame.size() << " bytes is over the limit\n";
        return;
    }
    impl_->socket->write(std::move(frame));
}

void WsZoneClient::logout() {
    // Only asks; the connection stays open until the server's logout frame arrives or it ends some
    // other way.
    if (impl_->state == Impl::State::Open) impl_->socket->write(ZoneFrameCodec::encodeLogout());
}

// Replies already received but not yet delivered are dropped too.
void WsZoneClient::disconnect() { impl_->letGo(); }

void WsZoneClient::release() {
    impl_->letGo();
    impl_->released = true;
    onConnection = nullptr;
    onLogin = nullptr;
    onConnectionLost = nullptr;
    onLogout = nullptr;
    onExtensionResponse = nullptr;
    // poll() does nothing once released is set, so the close started above gets its chance to go
    // out here.
    impl_->socket->pump();
}

bool WsZoneClient::isConnected() const { return impl_->connected; }

void WsZoneClient::poll() {
    Impl* impl = impl_.get();
    if (impl->released) return;
    // Pumping first lets frames that waited during a slow main loop renew lastHeard before the
    // silence deadline is judged.
    impl->socket->pump();
    impl->checkDeadlines();
    // A callback may release or destroy this client: everything it could free is copied out
    // before the call, and nothing of this object is touched once it is gone.
    std::shared_ptr<bool> alive = impl->alive;
    // Items a callback queues, such as a connect() refused for its port, are delivered in this
    // same loop.
    while (!impl->released && !impl->queue.empty()) {
        // Taken out before the call, since a callback that calls connect() or disconnect() clears
        // the queue.
        Delivery d = std::move(impl->queue.front());
        impl->queue.pop_front();
        switch (d.kind) {
            case Delivery::Kind::Connection: {
                // Set before the callback, so isConnected() already agrees with the news inside
                // it.
                impl->connected = d.ok;
                // The copy keeps the function alive while it runs, even if it calls release(),
                // which empties the member.
                auto cb = onConnection;
                if (cb) cb(d.ok, d.text);
                break;
            }
            case Delivery::Kind::Login: {
                auto cb = onLogin;
                if (cb) cb(d.ok, d.text);
                break;
            }
            case Delivery::Kind::Reply: {
                auto cb = onExtensionResponse;
                if (cb) cb(d.text, d.values);
                break;
            }
            case Delivery::Kind::Lost: {
                impl->connected = false;
                auto cb = onConnectionLost;
                if (cb) cb();
                break;
            }
            case Delivery::Kind::Logout: {
                impl->connected = false;
                auto cb = onLogout;
                if (cb) cb();
                break;
            }
        }
        // Must come before the loop condition, which reads impl again.
        if (!*alive) return;
    }
}

}  // namespace zem::net
