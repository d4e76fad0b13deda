#include "web/HttpServer.h"

#include "game/GameServer.h"
#include "web/WebRouter.h"
#include "zone/ZoneSession.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>
#include <limits>
#include <map>
#include <set>

namespace zem::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {
constexpr size_t kMaxClientFrame = 64 * 1024;
// The least limit for a request body; a route can raise it but not lower it.
constexpr size_t kMaxRequestBody = 64 * 1024;
}  // namespace

class Connection;

// Open connections per caller address. Shared with the connections, which may outlive the
// server by a handler or two while the I/O context winds down.
struct AddressCounts {
    std::map<std::string, int> open;
};

// One connection's place in its address's count, held for the connection's lifetime.
class AddressSlot {
public:
    AddressSlot(std::shared_ptr<AddressCounts> counts, std::string address)
        : counts_(std::move(counts)), address_(std::move(address)) {
        ++counts_->open[address_];
    }
    ~AddressSlot() {
        auto it = counts_->open.find(address_);
        if (it != counts_->open.end() && --it->second <= 0) counts_->open.erase(it);
    }
    AddressSlot(const AddressSlot&) = delete;
    AddressSlot& operator=(const AddressSlot&) = delete;

private:
    std::shared_ptr<AddressCounts> counts_;
    std::string address_;
};

// A descriptor kept open for the moment the process runs out: freed, it lets the accept loop
// take the waiting connection and close it, instead of finding it pending again at once.
class ReserveDescriptor {
public:
    ReserveDescriptor() { open(); }
    ~ReserveDescriptor() { release(); }
    ReserveDescriptor(const ReserveDescriptor&) = delete;
    ReserveDescriptor& operator=(const ReserveDescriptor&) = delete;
    void open() {
        if (fd_ < 0) fd_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    }
    void release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

struct HttpServer::Impl {
    asio::io_context& io;
    GameServer& game;
    Scheduler& scheduler;
    ConfigDocument::Settings config;
    Limits limits;
    tcp::acceptor acceptor;
    asio::steady_timer backoff;
    ReserveDescriptor reserve;
    WebRouter* router = nullptr;
    std::set<std::shared_ptr<class WsSession>> sockets;
    std::shared_ptr<AddressCounts> addresses = std::make_shared<AddressCounts>();
    Refusals refusals;
    bool stopped = false;
    bool starved = false;  // the last accept ran out of descriptors

    Impl(asio::io_context& i, GameServer& g, Scheduler& s, ConfigDocument::Settings c, Limits l)
        : io(i), game(g), scheduler(s), config(std::move(c)), limits(l), acceptor(i), backoff(i) {}
    void accept();
    void admit(tcp::socket socket);
    void outOfDescriptors();
};

// One WebSocket connection carrying the zone protocol.
class WsSession : public std::enable_shared_from_this<WsSession> {
public:
    WsSession(HttpServer::Impl& owner, tcp::socket socket, std::unique_ptr<AddressSlot> slot)
        : owner_(owner), ws_(std::move(socket)), slot_(std::move(slot)) {}

    void start(http::request<http::string_body> req) {
        ws_.read_message_max(kMaxClientFrame);
        ws_.set_option(websocket::stream_base::timeout{std::chrono::seconds(20), std::chrono::seconds(45), true});
        auto self = shared_from_this();
        session_ = std::make_unique<ZoneSession>(
            owner_.game, owner_.scheduler, [this](const std::string& f) { write(f); },
            [this](int code) { close(code); });
        beast::error_code ec;
        auto remote = beast::get_lowest_layer(ws_).socket().remote_endpoint(ec);
        session_->limitNewAccounts(owner_.limits.newAccounts, ec ? std::string() : remote.address().to_string());
        ws_.async_accept(req, [self](beast::error_code ec) {
            if (ec) return self->finish();
            self->read();
        });
    }

    void close(int code) {
        if (closing_) return;
        closing_ = true;
        closeCode_ = code;
        if (!writing_ && !flushPosted_) sendClose();  // else once the queued frames are out
    }

    void shutdown() { close(1001); }

private:
    void read() {
        auto self = shared_from_this();
        ws_.async_read(buffer_, [self](beast::error_code ec, size_t) {
            if (ec) return self->finish();
            if (!self->ws_.got_text()) {
                // The zone protocol is text only, so a binary message is dropped and answered with
                // close code 1003, unsupported data.
                self->buffer_.consume(self->buffer_.size());
                self->close(1003);
                return;
            }
            std::string text = beast::buffers_to_string(self->buffer_.data());
            self->buffer_.consume(self->buffer_.size());
            self->session_->onFrame(text);
            // The frame may have led to close(), in which case no further read is started.
            if (!self->closing_) self->read();
        });
    }

    // Frames are queued and go out once the handler that made them has finished, so that the
    // frames one event sends a client (a hand's deal, its turn) leave together.
    void write(const std::string& frame) {
        if (closing_) return;
        queuedBytes_ += frame.size();
        if (queuedBytes_ > owner_.limits.maxQueuedBytes) return cutOff();
        queue_.push_back(frame);
        if (writing_ || flushPosted_) return;
        flushPosted_ = true;
        asio::post(ws_.get_executor(), [self = shared_from_this()] {
            self->flushPosted_ = false;
            if (!self->writing_) self->writeNext();
        });
    }

    // With more than one frame waiting the socket is corked while they are written, so they share
    // segments instead of each going as its own packet; uncorking pushes what is left at once.
    void cork(bool on) {
        if (corked_ == on) return;
        corked_ = on;
        int value = on ? 1 : 0;
        auto& socket = beast::get_lowest_layer(ws_).socket();
        ::setsockopt(socket.native_handle(), IPPROTO_TCP, TCP_CORK, &value, sizeof value);
    }

    void writeNext() {
        owner_.game.commitPending();  // nothing is told before it is stored
        if (queue_.empty()) {
            writing_ = false;
            cork(false);
            if (closing_) sendClose();
            return;
        }
        if (queue_.size() > 1) cork(true);
        writing_ = true;
        ws_.text(true);
        auto self = shared_from_this();
        ws_.async_write(asio::buffer(queue_.front()), [self](beast::error_code ec, size_t) {
            self->queuedBytes_ -= self->queue_.front().size();
            self->queue_.pop_front();
            if (ec) {
                self->writing_ = false;
                return self->finish();
            }
            self->writeNext();
        });
    }

    void sendClose() {
        if (closeSent_) return;
        closeSent_ = true;
        auto self = shared_from_this();
        ws_.async_close(websocket::close_reason(static_cast<websocket::close_code>(closeCode_)),
                        [self](beast::error_code) { self->finish(); });
    }

    // A client that lets its replies pile up is not sent a close frame (it would not read it
    // either): the socket is closed and the queued frames dropped.
    void cutOff() {
        ++owner_.refusals.queueOverflows;
        std::fprintf(stderr, "zone: a client left %zu bytes of replies unread; connection closed\n", queuedBytes_);
        closing_ = true;
        closeSent_ = true;
        beast::error_code ignored;
        auto& socket = beast::get_lowest_layer(ws_).socket();
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
        if (!writing_) finish();  // else the failed write finishes
    }

    void finish() {
        if (!writing_) {
            queue_.clear();
            queuedBytes_ = 0;
        }
        if (finished_) return;
        finished_ = true;
        if (session_) session_->onClosed();
        auto self = shared_from_this();
        // Released once the pending handlers have run.
        asio::post(owner_.io, [self] { self->owner_.sockets.erase(self); });
    }

    HttpServer::Impl& owner_;
    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    std::unique_ptr<ZoneSession> session_;
    std::unique_ptr<AddressSlot> slot_;
    std::deque<std::string> queue_;
    size_t queuedBytes_ = 0;
    bool writing_ = false;
    bool flushPosted_ = false;
    bool corked_ = false;
    // Set when a close is asked for; closeSent_ follows only when the queue has drained.
    bool closing_ = false;
    bool closeSent_ = false;
    bool finished_ = false;
    int closeCode_ = 1000;
};

// One HTTP connection: answers requests until it is upgraded to a WebSocket or closed.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(HttpServer::Impl& owner, tcp::socket socket, std::unique_ptr<AddressSlot> slot)
        : owner_(owner), stream_(std::move(socket)), slot_(std::move(slot)) {}

    void read() {
        // A parser serves one message, so each request gets a new one. The buffer is kept, as it
        // may already hold the start of the next request.
        parser_.emplace();
        // The limit is the route's, set in readBody once the header (and so the path) is in.
        parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
        // One deadline for the whole round: waiting for the request, reading its header and body,
        // and writing the answer. The next read() renews it.
        stream_.expires_after(std::chrono::seconds(30));
        auto self = shared_from_this();
        http::async_read_header(stream_, buffer_, *parser_, [self](beast::error_code ec, size_t) {
            // Returning without a new operation drops the last reference, and the socket closes
            // with the object.
            if (ec) return;
            self->readBody();
        });
    }

private:
    // The web services may take larger bodies (the report's screenshot); the limit is the route's.
    void readBody() {
        std::string target(parser_->get().target());
        std::string path = target.substr(0, target.find('?'));
        size_t limit = owner_.router ? std::max(kMaxRequestBody, owner_.router->bodyLimit(path)) : kMaxRequestBody;
        auto length = parser_->content_length();
        if (length && *length > limit) {
            http::request<http::string_body> head(parser_->get().method(), parser_->get().target(),
                                                  parser_->get().version());
            head.keep_alive(false);
            return respond(head, http::status::payload_too_large, "text/plain", "too large\n");
        }
        parser_->body_limit(limit);
        auto self = shared_from_this();
        http::async_read(stream_, buffer_, *parser_, [self](beast::error_code ec, size_t) {
            if (ec) return;
            self->handle(self->parser_->release());
        });
    }

    void handleWeb(const http::request<http::string_body>& req, const std::string& target, const std::string& path) {
        WebRequest w;
        w.method = std::string(req.method_string());
        w.path = path;
        auto q = target.find('?');
        if (q != std::string::npos) w.query = target.substr(q + 1);
        for (const auto& f : req) {
            std::string name(f.name_string());
            // Header names are matched in lower case by whoever reads the map. The unsigned cast
            // is needed because tolower is undefined for negative values.
            for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            w.headers[name] = std::string(f.value());
        }
        w.body = req.body();
        beast::error_code ec;
        // The error code form doesn't throw if the client has already gone; peer is then left
        // unset.
        auto remote = stream_.socket().remote_endpoint(ec);
        if (!ec) w.peer = remote.address().to_string();
        WebResponse r = owner_.router->handle(w);
        respond(req, static_cast<http::status>(r.status), r.contentType, std::move(r.body), r.headers);
    }

    void handle(http::request<http::string_body> req) {
        std::string target(req.target());
        std::string path = target.substr(0, target.find('?'));
        if (websocket::is_upgrade(req)) {
            if (path != "/zone") return respond(req, http::status::not_found, "text/plain", "not found\n");
            stream_.expires_never();
            auto ws = std::make_shared<WsSession>(owner_, stream_.release_socket(), std::move(slot_));
            owner_.sockets.insert(ws);
            ws->start(std::move(req));
            return;
        }
        const std::string cfg = "/cfg/";
        if (owner_.router && path != "/zone" && path != "/healthz" && path.compare(0, cfg.size(), cfg) != 0)
            return handleWeb(req, target, path);
        if (req.method() != http::verb::get && req.method() != http::verb::head)
            return respond(req, http::status::not_found, "text/plain", "not found\n");
        if (path == "/healthz") return respond(req, http::status::ok, "text/plain", "ok\n");
        if (path.compare(0, cfg.size(), cfg) == 0) {
            std::string rest = path.substr(cfg.size());
            std::string targetName = rest.substr(0, rest.find('/'));
            std::string doc = ConfigDocument::render(owner_.config, targetName);
            if (!doc.empty()) return respond(req, http::status::ok, "application/xml", doc);
        }
        respond(req, http::status::not_found, "text/plain", "not found\n");
    }

    void respond(const http::request<http::string_body>& req, http::status status, const std::string& type,
                 std::string body, const std::vector<std::pair<std::string, std::string>>& extra = {}) {
        auto res = std::make_shared<http::response<http::string_body>>(status, req.version());
        res->set(http::field::server, "zem-server");
        res->set(http::field::content_type, type);
        for (const auto& [name, value] : extra) res->set(name, value);
        res->keep_alive(req.keep_alive());
        if (req.method() != http::verb::head) res->body() = std::move(body);
        res->prepare_payload();
        owner_.game.commitPending();  // nothing is told before it is stored
        auto self = shared_from_this();
        http::async_write(stream_, *res, [self, res](beast::error_code ec, size_t) {
            if (ec || !res->keep_alive()) {
                beast::error_code ignored;
                self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
                return;
            }
            self->read();
        });
    }

    HttpServer::Impl& owner_;
    beast::tcp_stream stream_;
    std::unique_ptr<AddressSlot> slot_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
};

void HttpServer::Impl::accept() {
    acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (stopped) return;
        if (ec == boost::system::errc::too_many_files_open ||
            ec == boost::system::errc::too_many_files_open_in_system || ec == boost::system::errc::no_buffer_space ||
            ec == boost::system::errc::not_enough_memory)
            return outOfDescriptors();
        if (starved && !ec) {
            starved = false;
            std::fprintf(stderr, "http: descriptors available again\n");
        }
        if (!ec) admit(std::move(socket));
        accept();
    });
}

void HttpServer::Impl::admit(tcp::socket socket) {
    beast::error_code ec;
    auto remote = socket.remote_endpoint(ec);
    if (ec) return;  // gone already
    std::string address = remote.address().to_string();
    auto open = addresses->open.find(address);
    if (open != addresses->open.end() && open->second >= limits.maxConnectionsPerAddress) {
        ++refusals.perAddress;
        socket.close(ec);
        return;
    }
    // Replies are small and latency-bound: Nagle's delay would hold one back until the
    // client's delayed acknowledgement of the previous one.
    socket.set_option(tcp::no_delay(true), ec);
    auto slot = std::make_unique<AddressSlot>(addresses, std::move(address));
    std::make_shared<Connection>(*this, std::move(socket), std::move(slot))->read();
}

// Out of descriptors the pending connections stay in the backlog and the acceptor would report
// them again at once, forever. The reserve descriptor makes room to take them one by one and
// close them; then the loop waits a moment before accepting again.
void HttpServer::Impl::outOfDescriptors() {
    ++refusals.descriptorsOut;
    if (!starved) {
        starved = true;
        std::fprintf(stderr, "http: out of file descriptors; new connections are closed until some are free\n");
    }
    reserve.release();
    // The whole backlog goes (within reason), so that a caller learns at once that there is no
    // room instead of waiting behind the others.
    for (int i = 0; i < 1024; ++i) {
        int fd = ::accept4(acceptor.native_handle(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) break;
        ::close(fd);
    }
    reserve.open();
    backoff.expires_after(std::chrono::milliseconds(limits.acceptBackoffMs));
    backoff.async_wait([this](const beast::error_code& ec) {
        if (!ec && !stopped) accept();
    });
}

HttpServer::HttpServer(asio::io_context& io, GameServer& game, Scheduler& scheduler, ConfigDocument::Settings config)
    : HttpServer(io, game, scheduler, std::move(config), Limits{}) {}

HttpServer::HttpServer(asio::io_context& io, GameServer& game, Scheduler& scheduler, ConfigDocument::Settings config,
                       Limits limits)
    : impl_(std::make_unique<Impl>(io, game, scheduler, std::move(config), limits)) {}

HttpServer::~HttpServer() { stop(); }

int HttpServer::listen(const std::string& host, int port) {
    tcp::endpoint ep(asio::ip::make_address(host), static_cast<unsigned short>(port));
    impl_->acceptor.open(ep.protocol());
    impl_->acceptor.set_option(asio::socket_base::reuse_address(true));
    impl_->acceptor.bind(ep);
    impl_->acceptor.listen();
    impl_->acceptor.native_non_blocking(true);
    int bound = impl_->acceptor.local_endpoint().port();
    impl_->config.port = bound;
    impl_->config.host = host;
    impl_->accept();
    return bound;
}

void HttpServer::setRouter(WebRouter* router) { impl_->router = router; }

size_t HttpServer::zoneConnections() const { return impl_->sockets.size(); }

HttpServer::Refusals HttpServer::refusals() const { return impl_->refusals; }

void HttpServer::stop() {
    if (impl_->stopped) return;
    impl_->stopped = true;
    beast::error_code ignored;
    impl_->acceptor.close(ignored);
    impl_->backoff.cancel();
    auto sockets = impl_->sockets;
    for (auto& s : sockets) s->shutdown();
}

}  // namespace zem::server
