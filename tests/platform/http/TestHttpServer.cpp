/*
 * Runs a small blocking HTTP server for tests on threads of its own. The constructor binds and
 * listens before it starts the accept thread, which hands each accepted socket to a new thread;
 * that thread reads requests, asks the handler for a reply, records the request and writes the
 * answer. One mutex guards the recorded requests, the connection threads and the open descriptors,
 * and one condition variable serves both waiting tests and delayed replies. The destructor raises
 * the stop flag, unblocks delays, reads and the accept, and only then joins the threads.
 */
#include "TestHttpServer.h"

#include <sys/socket.h>

#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>

namespace zem::test {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

struct TestHttpServer::Impl {
    Handler handler;
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::thread acceptThread;
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<SeenRequest> seen;
    std::vector<std::thread> connections;
    std::vector<int> openFds;

    void serve(tcp::socket socket) {
        int fd = socket.native_handle();
        {
            std::lock_guard lock(mutex);
            // Registered under the mutex that the destructor holds while raising stopping: a
            // descriptor added earlier gets shut down there, one added later finds the flag set
            // and skips the loop.
            openFds.push_back(fd);
        }
        // Kept across requests, since a read may take in bytes of the following one.
        boost::beast::flat_buffer buffer;
        boost::system::error_code ec;
        while (!stopping) {
            http::request<http::string_body> req;
            http::read(socket, buffer, req, ec);
            if (ec) break;
            SeenRequest s;
            s.method = std::string(req.method_string());
            s.target = std::string(req.target());
            for (const auto& f : req) {
                std::string name(f.name_string());
                for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                // A repeated header keeps just its last value.
                s.headers[name] = std::string(f.value());
            }
            s.body = req.body();
            // Runs without the lock, so handlers of several connections can overlap.
            TestReply reply = handler(s);
            {
                std::unique_lock lock(mutex);
                // Recorded before the delay and the answer, so waitForRequests() can return while
                // the client still waits for its reply.
                seen.push_back(s);
                changed.notify_all();
                if (reply.delayMs > 0)
                    changed.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [&] { return stopping.load(); });
            }
            if (stopping) break;
            http::response<http::string_body> res{static_cast<http::status>(reply.status), req.version()};
            res.set(http::field::content_type, reply.contentType);
            // set() replaces, so a Content-Type listed here wins over contentType.
            for (const auto& [k, v] : reply.headers) res.set(k, v);
            res.body() = reply.body;
            res.keep_alive(req.keep_alive());
            res.prepare_payload();
            http::write(socket, res, ec);
            if (ec || !res.keep_alive()) break;
        }
        socket.shutdown(tcp::socket::shutdown_both, ec);
        std::lock_guard lock(mutex);
        // Removed while socket still owns the descriptor; otherwise the destructor could shut down
        // a number already in use again.
        std::erase(openFds, fd);
    }
};

TestHttpServer::TestHttpServer(Handler handler) : impl_(std::make_unique<Impl>()) {
    impl_->handler = std::move(handler);
    // Port 0 lets the system choose; the real number is known only after bind().
    tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), 0);
    impl_->acceptor.open(ep.protocol());
    impl_->acceptor.set_option(tcp::acceptor::reuse_address(true));
    impl_->acceptor.bind(ep);
    impl_->acceptor.listen();
    port_ = impl_->acceptor.local_endpoint().port();
    impl_->acceptThread = std::thread([this] {
        while (!impl_->stopping) {
            boost::system::error_code ec;
            tcp::socket socket(impl_->io);
            impl_->acceptor.accept(socket, ec);
            if (ec || impl_->stopping) break;
            std::lock_guard lock(impl_->mutex);
            impl_->connections.emplace_back([this, s = std::move(socket)]() mutable { impl_->serve(std::move(s)); });
        }
    });
}

TestHttpServer::~TestHttpServer() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
        impl_->changed.notify_all();
        // shutdown() ends a blocking read but leaves closing the descriptor to the serving thread.
        for (int fd : impl_->openFds) ::shutdown(fd, SHUT_RDWR);
    }
    // Wake the blocking accept with one last connection.
    {
        boost::system::error_code ec;
        asio::io_context io;
        tcp::socket poke(io);
        poke.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_), ec);
    }
    // Joined before the swap below, as this thread may still add a connection until it ends.
    impl_->acceptThread.join();
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(impl_->mutex);
        threads.swap(impl_->connections);
    }
    // Joined outside the mutex, which serve() needs on its way out.
    for (auto& t : threads) t.join();
}

std::string TestHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<SeenRequest> TestHttpServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->seen;
}

bool TestHttpServer::waitForRequests(size_t n, int timeoutMs) const {
    std::unique_lock lock(impl_->mutex);
    // True at once when n requests are already there; false when the time runs out first.
    return impl_->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return impl_->seen.size() >= n; });
}

uint16_t TestHttpServer::closedPort() {
    asio::io_context io;
    tcp::acceptor a(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    uint16_t p = a.local_endpoint().port();
    a.close();
    return p;
}

}  // namespace zem::test
