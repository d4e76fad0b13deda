// The only translation unit of the client that includes Beast: the zone client's socket, over
// the client's own I/O context, which runs only inside pump().
#include "net/ZoneSocket.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>

namespace zem::net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

// Sorts the error of a failed TCP connect into the reasons the client reports; a code not listed
// here ends as other. Failed name lookups and refused upgrades never come through here, as
// onResolved and onHandshake pick their own reason.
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
    Session(asio::io_context& ioc, const WsZoneClient::Options& options, ZoneSocketEvents* events)
        : options_(options), events_(events), resolver_(ioc), ws_(ioc) {}

    // Needs a Session already owned by a shared_ptr, because shared_from_this throws otherwise;
    // that is why the constructor starts nothing. Host and port are kept for the Host header built
    // in onConnected.
    void start(const std::string& host, int port) {
        auto self = shared_from_this();
        host_ = host;
        port_ = port;
        resolver_.async_resolve(
            host, std::to_string(port),
            [self](error_code ec, const tcp::resolver::results_type& results) { self->onResolved(ec, results); });
    }

    void write(std::string frame) {
        // Frames offered before the upgrade is done, or after a close has begun, are dropped
        // rather than queued.
        if (state_ != State::Open) return;
        outbox_.push_back(std::move(frame));
        // Beast allows one outstanding write per stream, so a frame that arrives during a write
        // waits in outbox_ until onWritten reaches it.
        if (!writing_) writeNext();
    }

    // Nothing more is reported from this session; an open connection is closed cleanly, with
    // this code, once what was already sent has gone out.
    void detach(std::uint16_t code) {
        // Cleared first, since the session may live on in its handlers and must not report from
        // them.
        events_ = nullptr;
        // There is no WebSocket yet to close politely, so the socket is simply shut.
        if (state_ == State::Connecting) {
            state_ = State::Done;
            shutdown();
        } else if (state_ == State::Open) {
            beginClose(code);
        }
    }

private:
    // The state only moves forward: Connecting, Open, Closing, Done, with Closing skipped when the
    // connection fails. Handlers compare it on entry to learn whether their result still matters.
    enum class State { Connecting, Open, Closing, Done };

    void onResolved(error_code ec, const tcp::resolver::results_type& results) {
        // Cancelling does not recall a handler that is already queued, so a result can still
        // arrive after detach().
        if (state_ != State::Connecting) return;
        if (ec) {
            failConnect(ConnectFailure::dns);
            return;
        }
        auto self = shared_from_this();
        // Tries the resolved endpoints in turn until one accepts, so an error here means that none
        // did.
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
        // Small frames go out at once instead of being held back to be merged; a failure costs
        // only latency, hence the ignored error.
        ws_.next_layer().set_option(tcp::no_delay(true), ignored);
        // The client's own deadlines cover the upgrade and silence; Beast's would not count pings as life.
        websocket::stream_base::timeout t{};
        t.handshake_timeout = websocket::stream_base::none();
        t.idle_timeout = websocket::stream_base::none();
        t.keep_alive_pings = false;
        ws_.set_option(t);
        ws_.set_option(websocket::stream_base::decorator(
            [](websocket::request_type& req) { req.set(beast::http::field::user_agent, "zem-zone-client"); }));
        // A longer message makes the read fail with message_too_big, which onRead reports by name.
        ws_.read_message_max(options_.maxServerFrameBytes);
        ws_.text(true);
        // Each outbox entry leaves as a single WebSocket frame, as the protocol expects one JSON
        // object per frame.
        ws_.auto_fragment(false);
        // Pings, pongs and close frames count as signs of life; Beast answers pings itself.
        ws_.control_callback([this](websocket::frame_type, beast::string_view) {
            // This callback is stored in ws_, a member of the session, so it holds a plain this; a
            // shared pointer would form a cycle and the session would never be freed.
            if (events_) events_->heard();
        });
        // A colon marks an IPv6 literal, which needs brackets to keep its port apart: "::1" with
        // port 8080 gives "[::1]:8080", while "localhost" gives "localhost:8080".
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
        // Set before opened() is called, so that a write() made from inside that call is accepted.
        state_ = State::Open;
        websocket::stream_base::timeout t{};
        t.handshake_timeout = options_.closeTimeout;  // bounds the close handshake from now on
        t.idle_timeout = websocket::stream_base::none();
        t.keep_alive_pings = false;
        ws_.set_option(t);
        if (events_) events_->opened();
        // opened() may itself have closed the session, in which case no read may be started.
        if (state_ == State::Open) readNext();
    }

    void failConnect(const char* reason) {
        if (state_ != State::Connecting) return;
        // Done and shut before the report, so the listener can call open() again from inside
        // connectFailed().
        state_ = State::Done;
        shutdown();
        if (events_) events_->connectFailed(reason);
    }

    void readNext() {
        auto self = shared_from_this();
        ws_.async_read(buffer_, [self](error_code ec, std::size_t) { self->onRead(ec); });
    }

    void onRead(error_code ec) {
        if (state_ != State::Open) return;  // a close in progress reads on by itself
        if (ec) {
            if (ec == websocket::error::closed) lose("closed by the server");
            else if (ec == websocket::error::message_too_big) lose("frame over the size limit");
            else lose(ec.message());
            return;
        }
        // A flat_buffer keeps its bytes contiguous, so one view covers the whole message. The view
        // dies with the consume below; a listener must copy what it wants to keep.
        const std::string_view text(static_cast<const char*>(buffer_.data().data()), buffer_.size());
        if (events_) events_->received(text, ws_.got_text());
        // async_read appends to the buffer, so without this the next message would begin with the
        // bytes of this one.
        buffer_.consume(buffer_.size());
        if (state_ == State::Open) readNext();
    }

    // The connection died under us: no close handshake is possible or worth waiting for.
    void lose(const std::string& reason) {
        // A broken connection can fail both the pending read and the pending write; the first to
        // get here reports it and the second finds Done.
        if (state_ != State::Open) return;
        state_ = State::Done;
        shutdown();
        if (events_) events_->lost(reason);
    }

    void beginClose(std::uint16_t code) {
        if (state_ != State::Open) return;
        // From here write() refuses new frames, so the outbox can only drain. If a write is
        // running, onWritten sends the close frame after the last one.
        state_ = State::Closing;
        closeCode_ = code;
        if (!writing_) sendClose();
    }

    void sendClose() {
        auto self = shared_from_this();
        // The wait for the server's answer is bounded by closeTimeout, set in onHandshake. The
        // result is ignored because the socket is shut either way.
        ws_.async_close(websocket::close_reason(closeCode_), [self](error_code) {
            self->state_ = State::Done;
            self->shutdown();
        });
    }

    void writeNext() {
        writing_ = true;
        auto self = shared_from_this();
        // The buffer only refers to the front string, which must therefore stay in place until
        // onWritten. Adding frames at the back of a deque does not move it.
        ws_.async_write(asio::buffer(outbox_.front()), [self](error_code ec, std::size_t) { self->onWritten(ec); });
    }

    void onWritten(error_code ec) {
        writing_ = false;
        if (state_ == State::Done) return;
        if (ec) {
            if (state_ == State::Open) {
                lose("write failed: " + ec.message());
            } else {
                // While closing there is no listener left to tell, so a failed write just ends the
                // session.
                state_ = State::Done;
                shutdown();
            }
            return;
        }
        outbox_.pop_front();
        if (!outbox_.empty()) writeNext();
        else if (state_ == State::Closing) sendClose();
    }

    // Works in any state, so errors from parts that are idle or already closed are ignored.
    // Operations still pending complete with an error, and their handlers return quietly because
    // the callers have set Done.
    void shutdown() {
        error_code ignored;
        resolver_.cancel();
        ws_.next_layer().shutdown(tcp::socket::shutdown_both, ignored);
        ws_.next_layer().close(ignored);
    }

    WsZoneClient::Options options_;
    ZoneSocketEvents* events_;
    tcp::resolver resolver_;
    websocket::stream<tcp::socket> ws_;
    beast::flat_buffer buffer_;
    // While writing_ is true, the front entry is the one being sent.
    std::deque<std::string> outbox_;
    bool writing_ = false;
    std::uint16_t closeCode_ = websocket::close_code::normal;
    State state_ = State::Connecting;
    std::string host_;
    int port_ = 0;
};

// Owns the current session and the I/O context. A session it has let go of is kept alive by its
// handlers in that context, and advances only while pump() is still called.
class BeastZoneSocket final : public ZoneSocket {
public:
    BeastZoneSocket(const WsZoneClient::Options& options, ZoneSocketEvents& events)
        : options_(options), events_(events) {}
    ~BeastZoneSocket() override { close(websocket::close_code::normal); }

    void open(const std::string& host, int port) override {
        close(websocket::close_code::normal);
        // A fresh Session for each attempt lets the old one finish its close handshake beside the
        // new one.
        session_ = std::make_shared<Session>(ioc_, options_, &events_);
        session_->start(host, port);
    }
    void write(std::string frame) override {
        if (session_) session_->write(std::move(frame));
    }
    void close(std::uint16_t code) override {
        if (session_) session_->detach(code);
        session_.reset();
    }
    void pump() override {
        // A context that has run out of work counts as stopped, and poll() would then return
        // without running anything.
        ioc_.restart();
        ioc_.poll();
    }

private:
    WsZoneClient::Options options_;
    ZoneSocketEvents& events_;
    asio::io_context ioc_{1};  // declared before the session, so it outlives it
    std::shared_ptr<Session> session_;
};

}  // namespace

// The options are copied but events is held by reference, so it must outlive the use of the
// socket.
std::unique_ptr<ZoneSocket> makeZoneSocket(const WsZoneClient::Options& options, ZoneSocketEvents& events) {
    return std::make_unique<BeastZoneSocket>(options, events);
}

}  // namespace zem::net
