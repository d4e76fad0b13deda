/*
 * Runs a one-connection TCP and WebSocket server with blocking Asio and Beast calls on a thread of
 * its own. The constructor is already listening before it starts the thread, so a client may
 * connect as soon as the object exists. run() accepts, then either completes the upgrade and hands
 * control to the script, or leaves the socket to holdRaw(). The script's calls work on conn_->ws
 * from the server thread, while the destructor interrupts them from outside by shutting down file
 * descriptors. Results that a test polls meanwhile are atomics or copies taken under mutex_.
 */
#include "ZoneTestServer.h"

// GCC 12 with the sanitizers on sees Beast's HTTP request parser use an uninitialised optional
// where it does not; the warning is about the library, not this file.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <sys/socket.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

namespace zem::net::test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using boost::system::error_code;

// The io_context comes first because the acceptor and both sockets refer to it; members are
// destroyed in reverse order, so it also goes last. The mode decides which one of raw and ws gets
// filled.
struct ZoneTestServer::Conn {
    asio::io_context ioc;
    tcp::acceptor acceptor{ioc};
    std::optional<tcp::socket> raw;
    std::optional<websocket::stream<tcp::socket>> ws;
};

ZoneTestServer::ZoneTestServer(Script script, Mode mode) : conn_(std::make_unique<Conn>()) {
    // Port 0 lets the system choose a free port, which local_endpoint() reports once the bind is
    // done.
    tcp::endpoint loopback(asio::ip::address_v4::loopback(), 0);
    conn_->acceptor.open(loopback.protocol());
    conn_->acceptor.bind(loopback);
    conn_->acceptor.listen();
    port_ = conn_->acceptor.local_endpoint().port();
    listenFd_ = conn_->acceptor.native_handle();
    thread_ = std::thread([this, script = std::move(script), mode]() mutable { run(std::move(script), mode); });
}

ZoneTestServer::~ZoneTestServer() {
    // The flag has to be set before connFd_ is looked at. If run() has stored the descriptor by
    // then, it is shut down here; if it stores it later, run() sees stopping_ under the same lock
    // and does the shutdown itself.
    stopping_ = true;
    ::shutdown(listenFd_, SHUT_RDWR);  // wakes a blocking accept
    {
        std::lock_guard lock(mutex_);
        if (connFd_ >= 0) ::shutdown(connFd_, SHUT_RDWR);  // wakes a blocking read
    }
    thread_.join();
}

void ZoneTestServer::run(Script script, Mode mode) {
    error_code ec;
    tcp::socket sock(conn_->ioc);
    conn_->acceptor.accept(sock, ec);
    if (!ec) {
        {
            std::lock_guard lock(mutex_);
            connFd_ = sock.native_handle();
            if (stopping_) ::shutdown(connFd_, SHUT_RDWR);
        }
        if (mode != Mode::WebSocket) {
            conn_->raw.emplace(std::move(sock));
            holdRaw(mode == Mode::HttpRefusal);
        } else {
            auto& ws = conn_->ws.emplace(std::move(sock));
            beast::flat_buffer buffer;
            http::request<http::string_body> req;
            // The request is read by hand rather than by ws.accept(), so that its target can be
            // kept for requestTarget(); accept(req) then finishes the handshake from the parsed
            // request.
            http::read(ws.next_layer(), buffer, req, ec);
            if (!ec) {
                {
                    std::lock_guard lock(mutex_);
                    target_ = std::string(req.target());
                }
                // Beast calls this from inside a read on the stream, so pongs_ rises while the
                // script is in read(), not while it merely sleeps in waitFor().
                ws.control_callback([this](websocket::frame_type kind, beast::string_view) {
                    if (kind == websocket::frame_type::pong) ++pongs_;
                });
                ws.accept(req, ec);
                if (!ec) script(*this);
            }
        }
        // Taken only after the script has returned, since read() locks the same mutex. The
        // destructor cannot get in between the clearing of connFd_ and the resets.
        std::lock_guard lock(mutex_);
        connFd_ = -1;
        conn_->ws.reset();
        conn_->raw.reset();
    }
    finished_ = true;
}

// Reads up to the blank line that ends the request headers. If that fails, ec is set and neither
// the answer nor the loop below runs.
void ZoneTestServer::holdRaw(bool answer404) {
    error_code ec;
    asio::streambuf in;
    asio::read_until(*conn_->raw, in, "\r\n\r\n", ec);
    if (!ec && answer404) {
        std::string_view answer = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        asio::write(*conn_->raw, asio::buffer(answer), ec);
        return;
    }
    // Say nothing until the client gives up (or the server stops).
    char byte;
    while (!ec) conn_->raw->read_some(asio::buffer(&byte, 1), ec);
}

std::optional<std::string> ZoneTestServer::read() {
    beast::flat_buffer buffer;
    error_code ec;
    conn_->ws->read(buffer, ec);
    // Locked only after the blocking read, so the test can call received() while the script waits
    // for a frame.
    std::lock_guard lock(mutex_);
    if (ec) {
        // The client's close frame may have arrived even when answering it failed.
        if (conn_->ws->reason().code != websocket::close_code::none) closeCode_ = conn_->ws->reason().code;
        return std::nullopt;
    }
    std::string text = beast::buffers_to_string(buffer.data());
    received_.push_back(text);
    return text;
}

// A failed write is not reported; the script learns of a lost connection from its next read(). The
// text or binary setting stays on the stream, so each sender sets its own.
void ZoneTestServer::sendText(std::string_view text) {
    error_code ec;
    conn_->ws->text(true);
    conn_->ws->write(asio::buffer(text), ec);
}

void ZoneTestServer::sendBinary(std::string_view bytes) {
    error_code ec;
    conn_->ws->binary(true);
    conn_->ws->write(asio::buffer(bytes), ec);
}

void ZoneTestServer::ping() {
    error_code ec;
    conn_->ws->ping({}, ec);
}

void ZoneTestServer::close(std::uint16_t code) {
    error_code ec;
    conn_->ws->close(websocket::close_reason(code), ec);
}

void ZoneTestServer::drop() {
    error_code ec;
    conn_->ws->next_layer().shutdown(tcp::socket::shutdown_both, ec);
    conn_->ws->next_layer().close(ec);
}

bool ZoneTestServer::waitFor(const std::function<bool()>& pred, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!stopping_ && std::chrono::steady_clock::now() < deadline) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One last check counts a condition that came true during the final sleep, and gives a timeout
    // of 0 a single try.
    return pred();
}

std::vector<std::string> ZoneTestServer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::optional<int> ZoneTestServer::clientCloseCode() const {
    std::lock_guard lock(mutex_);
    return closeCode_;
}

std::string ZoneTestServer::requestTarget() const {
    std::lock_guard lock(mutex_);
    return target_;
}

int ZoneTestServer::closedPort() {
    asio::io_context ioc;
    tcp::acceptor acceptor(ioc, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    int port = acceptor.local_endpoint().port();
    acceptor.close();
    return port;
}

}  // namespace zem::net::test
