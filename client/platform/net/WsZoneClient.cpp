// The only translation unit of the client that includes Beast: the socket side of the zone
// client. Everything the application sees goes through the delivery queue and poll().
#include "net/WsZoneClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <iostream>
#include <type_traits>
#include <variant>

#include "net/ZoneFrameCodec.h"

namespace zem::net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using boost::system::error_code;
using SteadyTime = std::chrono::steady_clock::time_point;

namespace {

// One thing poll() hands to the application.
struct Delivery {
    enum class Kind { Connection, Login, Reply, Lost, Logout };
    Kind kind;
    // Meaningful for Connection and Login, where false means failed or refused.
    bool ok = true;
    // The failure reason for Connection, the server's error for Login, the format name for Reply;
    // empty for Lost and Logout.
    std::string text;
    std::vector<std::string> values;
};

// Filled by the socket side during io_context work, emptied by poll() afterwards.
struct DeliveryQueue {
    std::deque<Delivery> items;
};

// Sorts errors of the TCP connect step only; name lookup, the upgrade and the overall deadline get
// their reasons where they are detected.
const char* failureFor(const error_code& ec) {
    namespace e = asio::error;
    if (ec == e::connection_refused) return ConnectFailure::refused;
    if (ec == e::network_unreachable || ec == e::host_unreachable || ec == e::network_down)
        return ConnectFailure::unreachable;
    if (ec == e::timed_out) return ConnectFailure::timeout;
    return ConnectFailure::other;
}

// One connection attempt and, once it succeeds, the connection. Kept alive by its pending
// handlers, so that a session the client has let go of can still finish its close handshake.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(asio::io_context& ioc, const WsZoneClient::Options& options, DeliveryQueue* sink)
        : options_(options), sink_(sink), resolver_(ioc), ws_(ioc), connectTimer_(ioc), silenceTimer_(ioc) {}

    void start(const std::string& host, int port) {
        // Each handler holds a shared_ptr to the session. shared_from_this() needs an owner to
        // exist already, which is why this work is in start() and not in the constructor.
        auto self = shared_from_this();
        host_ = host;
        port_ = port;
        connectTimer_.expires_after(options_.connectTimeout);
        // Cancelling the timer completes the wait with an error, which is ignored. An expiry
        // already queued when cancel() is called still arrives without one; the state check in
        // failConnect() then drops it.
        connectTimer_.async_wait([self](error_code ec) {
            if (!ec) self->failConnect(ConnectFailure::timeout);
        });
        resolver_.async_resolve(host, std::to_string(port),
                                [self](error_code ec, const tcp::resolver::results_type& results) {
                                    self->onResolved(ec, results);
                                });
    }

    bool isOpen() const { return state_ == State::Open; }

    void write(std::string frame) {
        if (state_ != State::Open) return;
        // Beast allows one write at a time, so frames queue here and onWritten() starts the next
        // one.
        outbox_.push_back(std::move(frame));
        if (!writing_) writeNext();
    }

    // The client no longer wants this session: nothing more is delivered from it, and an open
    // connection is closed cleanly once what was already sent has gone out.
    void detach() {
        sink_ = nullptr;
        // An attempt has no WebSocket to close politely, so it is just cut off. A session already
        // Closing or Done needs nothing more than the cleared sink.
        if (state_ == State::Connecting) {
            state_ = State::Done;
            shutdown();
        } else if (state_ == State::Open) {
            beginClose(websocket::close_code::normal);
        }
    }

private:
    // States only move forward: Connecting to Open to Closing to Done, with failures jumping
    // straight to Done. Handlers check the state first, because a completion can arrive after
    // another event has already ended the session.
    enum class State { Connecting, Open, Closing, Done };

    void deliver(Delivery d) {
        if (sink_) sink_->items.push_back(std::move(d));
    }

    void onResolved(error_code ec, const tcp::resolver::results_type& results) {
        // The deadline or detach() may have ended the attempt while the lookup was running.
        if (state_ != State::Connecting) return;
        if (ec) {
            failConnect(ConnectFailure::dns);
            return;
        }
        auto self = shared_from_this();
        // Tries the resolved endpoints in turn until one accepts; when all fail, the error of the
        // last one decides the reason reported.
        asio::async_connect(ws_.next_layer(), results,
                            [self](error_code ec2, const tcp::endpoint&) { self->onConnected(ec2); });
    }

    void onConnected(error_code ec) {
        if (state_ != State::Connecting) return;
        if (ec) {
            failConnect(failureFor(ec));
            return;
        }
        error_code ignored;
        // Sends small frames at once instead of letting TCP hold them back to merge them. Failing
        // to set this is harmless, so the error is dropped.
        ws_.next_layer().set_option(tcp::no_delay(true), ignored);
        // Our own timers cover the upgrade and silence; Beast's would not count pings as life.
        websocket::stream_base::timeout t{};
        t.handshake_timeout = websocket::stream_base::none();
        t.idle_timeout = websocket::stream_base::none();
        t.keep_alive_pings = false;
        ws_.set_option(t);
        ws_.set_option(websocket::stream_base::decorator(
            [](websocket::request_type& req) { req.set(beast::http::field::user_agent, "zem-zone-client"); }));
        // A longer message makes the read fail with message_too_big, which onRead() turns into a
        // loss.
        ws_.read_message_max(options_.maxServerFrameBytes);
        ws_.text(true);
        ws_.auto_fragment(false);
        // Pings, pongs and close frames count as signs of life; Beast answers pings itself.
        ws_.control_callback([this](websocket::frame_type, beast::string_view) { lastHeard_ = now(); });
        // A host containing a colon is taken as an IPv6 literal and needs brackets, so that its
        // own colons are not confused with the one before the port. A plain host "abc" with port
        // 8080 gives "abc:8080".
        std::string hostHeader = host_.find(':') != std::string::npos ? "[" + host_ + "]" : host_;
        hostHeader += ":" + std::to_string(port_);
        auto self = shared_from_this();
        ws_.async_handshake(hostHeader, options_.path, [self](error_code ec2) { self->onHandshake(ec2); });
    }

    void onHandshake(error_code ec) {
        if (state_ != State::Connecting) return;
        if (ec) {
            failConnect(ec == asio::error::timed_out ? ConnectFailure::timeout : ConnectFailure::handshake);
            return;
        }
        // The deadline covered lookup, connect and upgrade together; from here the silence timer
        // takes over.
        connectTimer_.cancel();
        state_ = State::Open;
        // Beast uses handshake_timeout for both the opening and the closing handshake, so the
        // close limit can be set only now. With the defaults, setting it earlier would cut the
        // upgrade to 3 seconds although connectTimeout allows 10 for the whole attempt.
        websocket::stream_base::timeout t{};
        t.handshake_timeout = options_.closeTimeout;  // bounds the close handshake from now on
        t.idle_timeout = websocket::stream_base::none();
        t.keep_alive_pings = false;
        ws_.set_option(t);
        deliver({Delivery::Kind::Connection, true, {}, {}});
        // Must be set before the timer is armed: the deadline is counted from it, and its initial
        // value is the clock's epoch.
        lastHeard_ = now();
        armSilence(lastHeard_ + options_.silenceTimeout);
        readNext();
    }

    void failConnect(const char* reason) {
        // Lets each attempt report at most one failure. Later completions, including those aborted
        // by shutdown() below, find the state Done and stop.
        if (state_ != State::Connecting) return;
        state_ = State::Done;
        shutdown();
        if (!sink_) return;
        std::cerr << "[net] connection to " << host_ << ":" << port_ << " failed: " << reason << "\n";
        deliver({Delivery::Kind::Connection, false, reason, {}});
    }

    void readNext() {
        auto self = shared_from_this();
        // Completes with one whole message. Beast handles pings and close frames inside a read, so
        // an open connection must keep one pending even when no reply is expected.
        ws_.async_read(buffer_, [self](error_code ec, std::size_t) { self->onRead(ec); });
    }

    void onRead(error_code ec) {
        if (state_ != State::Open) return;  // a close in progress reads on by itself
        if (ec) {
            if (ec == websocket::error::closed)
                lose("closed by the server");
            else if (ec == websocket::error::message_too_big)
                lose("frame over the size limit");
            else
                lose(ec.message());
            return;
        }
        lastHeard_ = now();
        if (!ws_.got_text()) {
            buffer_.consume(buffer_.size());
            closeAsLost(ZoneFrameCodec::closeUnsupportedData, "binary frame");
            return;
        }
        // A view into buffer_, not a copy: the buffer may be consumed only after decode() has
        // returned, since the frame it builds holds strings of its own.
        std::string_view text(static_cast<const char*>(buffer_.data().data()), buffer_.size());
        ServerFrame frame = ZoneFrameCodec::decode(text);
        buffer_.consume(buffer_.size());
        // The visitor returns whether to go on reading. It is false once a close has begun, as the
        // close operation then reads the remaining input itself.
        bool keepReading = std::visit(
            [this](auto& f) -> bool {
                using T = std::decay_t<decltype(f)>;
                if constexpr (std::is_same_v<T, LoginAnswer>) {
                    // A refused login is delivered like an accepted one and leaves the connection
                    // open.
                    deliver({Delivery::Kind::Login, f.ok, std::move(f.error), {}});
                } else if constexpr (std::is_same_v<T, ExtensionReply>) {
                    deliver({Delivery::Kind::Reply, true, std::move(f.format), std::move(f.values)});
                } else if constexpr (std::is_same_v<T, ServerLogout>) {
                    // The session is over: close our side without calling it a loss.
                    deliver({Delivery::Kind::Logout, true, {}, {}});
                    beginClose(websocket::close_code::normal);
                    return false;
                } else if constexpr (std::is_same_v<T, MalformedFrame>) {
                    closeAsLost(f.closeCode, f.reason);
                    return false;
                }
                return true;  // UnknownFrame: ignored
            },
            frame);
        if (keepReading) readNext();
    }

    // The connection died under us: no close handshake is possible or worth waiting for.
    void lose(const std::string& reason) {
        // A broken connection often fails the pending read and the pending write alike. The first
        // to arrive sets Done and reports the loss; the second stops here, so the application
        // hears it once.
        if (state_ != State::Open) return;
        state_ = State::Done;
        shutdown();
        if (!sink_) return;
        std::cerr << "[net] connection lost: " << reason << "\n";
        deliver({Delivery::Kind::Lost, false, {}, {}});
    }

    // We end the connection because of what the server sent; the application hears it as lost.
    void closeAsLost(std::uint16_t code, const std::string& reason) {
        if (state_ != State::Open) return;
        if (sink_) {
            std::cerr << "[net] closing the connection (" << code << "): " << reason << "\n";
            // Queued before the close handshake starts, so the application need not wait for the
            // server's close frame to learn of the loss.
            deliver({Delivery::Kind::Lost, false, {}, {}});
        }
        beginClose(code);
    }

    void beginClose(std::uint16_t code) {
        // The first close wins: a later call cannot change the code or start a second close
        // handshake.
        if (state_ != State::Open) return;
        state_ = State::Closing;
        closeCode_ = code;
        // Silence no longer matters, and a late expiry must not be taken for a loss.
        silenceTimer_.cancel();
        // With a write in flight the close has to wait; onWritten() sends it once the outbox is
        // empty.
        if (!writing_) sendClose();
    }

    void sendClose() {
        auto self = shared_from_this();
        // The result is ignored because success, error and timeout all end the same way: Done,
        // with the socket closed.
        ws_.async_close(websocket::close_reason(closeCode_), [self](error_code) {
            self->state_ = State::Done;
            self->shutdown();
        });
    }

    void writeNext() {
        writing_ = true;
        auto self = shared_from_this();
        // The buffer only points at the front string, so that string must stay in the outbox until
        // onWritten(). Appending to a deque does not move its elements, which lets write() add
        // frames meanwhile.
        ws_.async_write(asio::buffer(outbox_.front()), [self](error_code ec, std::size_t) { self->onWritten(ec); });
    }

    void onWritten(error_code ec) {
        writing_ = false;
        // shutdown() aborts a write in flight; by then the outcome is settled.
        if (state_ == State::Done) return;
        if (ec) {
            if (state_ == State::Open) {
                lose("write failed: " + ec.message());
            } else {
                // The session was already closing, so the application has been told or has let go;
                // it ends without reporting a loss.
                state_ = State::Done;
                shutdown();
            }
            return;
        }
        // Example: detach() is called while A is being written and B waits. After A, B is still
        // queued and is written; after B, the outbox is empty and the state is Closing, so the
        // close frame follows. write() refuses new frames by then, so the outbox can only shrink.
        outbox_.pop_front();
        if (!outbox_.empty())
            writeNext();
        else if (state_ == State::Closing)
            sendClose();
    }

    void armSilence(SteadyTime due) {
        silenceTimer_.expires_at(due);
        auto self = shared_from_this();
        silenceTimer_.async_wait([self](error_code ec) {
            if (!ec) self->onSilenceTimer();
        });
    }

    // One timer for the whole connection: when it fires early (something arrived since it was
    // set), it is simply set again for the new deadline.
    void onSilenceTimer() {
        if (state_ != State::Open) return;
        // With a 45 s limit, a connection opened at 0 s has its timer set for 45 s. If a ping
        // arrives at 30 s, the expiry at 45 s computes 75 s and arms again; with nothing further,
        // the connection is lost at 75 s. Arriving frames thus only store a time and never touch
        // the timer.
        SteadyTime due = lastHeard_ + options_.silenceTimeout;
        if (now() >= due)
            lose("nothing heard for " + std::to_string(options_.silenceTimeout.count()) + " ms");
        else
            armSilence(due);
    }

    // Stops everything that could keep the session alive: the aborted operations complete with
    // errors and release their references. Callers set the state to Done first, so those
    // completions do nothing more. Errors are ignored because the socket may not be open yet or
    // may already be closed.
    void shutdown() {
        error_code ignored;
        connectTimer_.cancel();
        silenceTimer_.cancel();
        resolver_.cancel();
        ws_.next_layer().shutdown(tcp::socket::shutdown_both, ignored);
        ws_.next_layer().close(ignored);
    }

    static SteadyTime now() { return std::chrono::steady_clock::now(); }

    WsZoneClient::Options options_;
    // Points into the client's Impl and is not owned; null after detach(), which is how a session
    // that lingers to finish its close stays silent.
    DeliveryQueue* sink_;
    tcp::resolver resolver_;
    websocket::stream<tcp::socket> ws_;
    asio::steady_timer connectTimer_;
    asio::steady_timer silenceTimer_;
    beast::flat_buffer buffer_;
    // Frames waiting to be sent; while writing_ is true, the front one is in use by the socket.
    std::deque<std::string> outbox_;
    bool writing_ = false;
    std::uint16_t closeCode_ = websocket::close_code::normal;
    State state_ = State::Connecting;
    // Time of the last message or control frame; the silence deadline is counted from it.
    SteadyTime lastHeard_{};
    std::string host_;
    int port_ = 0;
};

}  // namespace

struct WsZoneClient::Impl {
    explicit Impl(Options o) : options(std::move(o)) {}
    ~Impl() {
        letGo();
        // Let a close frame go out; handlers still pending are dropped with the context.
        ioc.restart();
        // Runs only handlers that are ready and does not wait for the server's answer, so
        // destruction does not block on the network.
        ioc.poll();
    }

    // Common path of connect(), disconnect(), release() and the destructor. Clearing the queue
    // after detaching ensures that no event of the old connection is delivered after a new
    // connect(). The application gets no callback for a connection it drops itself.
    void letGo() {
        if (session) session->detach();
        // Gives up only the client's reference; pending handlers keep the session alive until its
        // close is finished.
        session.reset();
        queue.items.clear();
        connected = false;
    }

    Options options;
    asio::io_context ioc{1};  // declared before the session, so it outlives it
    DeliveryQueue queue;
    std::shared_ptr<Session> session;
    // Tells poll() whether the client still exists after a callback. poll() holds its own
    // shared_ptr, so the flag can be read even when this Impl is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    // The state as the application knows it: changed when poll() delivers an event, not when the
    // socket changes.
    bool connected = false;
    bool released = false;
};

WsZoneClient::WsZoneClient() : WsZoneClient(Options{}) {}

WsZoneClient::WsZoneClient(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// Runs before impl_ is destroyed, so a poll() further up the stack sees the flag and leaves.
WsZoneClient::~WsZoneClient() { *impl_->alive = false; }

void WsZoneClient::connect(const std::string& host, int port) {
    if (impl_->released) return;
    impl_->letGo();
    if (host.empty() || port < 1 || port > 65535) {
        // Bad arguments are reported through the queue like any other failure, so the callback
        // comes from poll() and not from inside connect(). Ports 1 and 65535 pass; 0 and 65536 are
        // refused.
        impl_->queue.items.push_back({Delivery::Kind::Connection, false, ConnectFailure::invalid, {}});
        return;
    }
    impl_->session = std::make_shared<Session>(impl_->ioc, impl_->options, &impl_->queue);
    impl_->session->start(host, port);
}

void WsZoneClient::login(const std::string& zone, const std::string& user, const std::string& pass) {
    // The session object also exists while connecting and after a loss, so its presence alone does
    // not mean that frames can be sent.
    if (!impl_->session || !impl_->session->isOpen()) {
        std::cerr << "[net] login dropped: not connected\n";
        return;
    }
    impl_->session->write(ZoneFrameCodec::encodeLogin(zone, user, pass));
}

void WsZoneClient::send(const std::string& extension, const std::string& cmd,
                        const std::vector<std::string>& params) {
    if (!impl_->session || !impl_->session->isOpen()) {
        std::cerr << "[net] request " << cmd << " dropped: not connected\n";
        return;
    }
    std::string frame = ZoneFrameCodec::encodeExtension(extension, cmd, params);
    // Measures the encoded frame, not the raw parameters. With the default limit, 65536 bytes are
    // sent and 65537 are not. A dropped request is only logged; no callback tells the caller.
    if (frame.size() > impl_->options.maxClientFrameBytes) {
        std::cerr << "[net] request " << cmd << " not sent: " << frame.size() << " bytes is over the limit\n";
        return;
    }
    impl_->session->write(std::move(frame));
}

void WsZoneClient::logout() {
    // Only asks the server to end the session. The connection stays open, and onLogout follows
    // when the server's logout frame is delivered.
    if (impl_->session && impl_->session->isOpen()) impl_->session->write(ZoneFrameCodec::encodeLogout());
}

void WsZoneClient::disconnect() { impl_->letGo(); }

void WsZoneClient::release() {
    impl_->letGo();
    // Permanent: connect() and poll() return at once from now on.
    impl_->released = true;
    onConnection = nullptr;
    onLogin = nullptr;
    onConnectionLost = nullptr;
    onLogout = nullptr;
    onExtensionResponse = nullptr;
    // poll() does no more network work after release(), so the close begun by letGo() gets its
    // chance to go out here. This cannot nest inside another run of the context, because callbacks
    // are called after ioc.poll() has returned.
    impl_->ioc.restart();
    impl_->ioc.poll();
}

bool WsZoneClient::isConnected() const { return impl_->connected; }

// Works in two steps: ready network handlers run first and only fill the queue, then the queue is
// delivered. Callbacks therefore never run inside a socket handler and are free to call connect()
// or disconnect().
void WsZoneClient::poll() {
    Impl* impl = impl_.get();
    if (impl->released) return;
    // A context that has run out of work counts as stopped, and poll() on it would do nothing
    // until it is restarted.
    impl->ioc.restart();
    impl->ioc.poll();
    // A callback may release or destroy this client: everything it could free is copied out
    // before the call, and nothing of this object is touched once it is gone.
    std::shared_ptr<bool> alive = impl->alive;
    // Both conditions are read again after each callback, which may have released the client or
    // cleared the queue. Something queued by a callback, such as the failure of a connect() with
    // an empty host, is still delivered in this same call.
    while (!impl->released && !impl->queue.items.empty()) {
        // Taken out of the queue before the callback, since letGo() may clear the queue while the
        // callback is using the text and values.
        Delivery d = std::move(impl->queue.items.front());
        impl->queue.items.pop_front();
        switch (d.kind) {
            case Delivery::Kind::Connection: {
                // Updated before the callback, so that isConnected() already gives the new answer
                // inside it.
                impl->connected = d.ok;
                // Calls a copy, because release() sets the member to null and would otherwise
                // destroy the function while it is running.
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
                // Cleared first, so the callback can call connect() again from a consistent state.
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
        // Has to come before the loop condition, which reads impl: after destruction that pointer
        // is dangling.
        if (!*alive) return;
    }
}

}  // namespace zem::net
