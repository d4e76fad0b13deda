// The Beast side of the test clients (ZoneTestClient.h, HttpTestClient.h), in one translation unit.
#include "support/HttpTestClient.h"
#include "support/ZoneTestClient.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

namespace zemtest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

namespace {
tcp::endpoint loopback(int port) {
    return tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
}

// One HTTP/1.1 request on a connection of its own. The calls used here throw on failure, and the
// catch turns a refused connection or a broken answer into the default reply with status 0.
HttpReply exchange(int port, http::verb verb, const std::string& target, const std::string& form) {
    HttpReply out;
    try {
        asio::io_context io;
        beast::tcp_stream s(io);
        s.expires_after(10s);
        s.connect(loopback(port));
        http::request<http::string_body> req(verb, target, 11);
        req.set(http::field::host, "127.0.0.1");
        if (verb == http::verb::post) {
            req.set(http::field::content_type, "application/x-www-form-urlencoded");
            req.body() = form;
            // Sets Content-Length from the body, so it has to follow the assignment of the form;
            // without it the server could not tell where the form ends.
            req.prepare_payload();
        }
        http::write(s, req);
        beast::flat_buffer buf;
        http::response<http::string_body> res;
        http::read(s, buf, res);
        // Filled in only after the whole response was read, so a partial answer never shows up as
        // a status.
        out.status = static_cast<int>(res.result_int());
        out.body = res.body();
    } catch (const std::exception&) {
    }
    return out;
}
}  // namespace

HttpReply httpGet(int port, const std::string& target) { return exchange(port, http::verb::get, target, ""); }

HttpReply httpPost(int port, const std::string& target, const std::string& form) {
    return exchange(port, http::verb::post, target, form);
}

std::string rawHttp(int port, const std::string& bytes, std::chrono::milliseconds limit) {
    std::string out;
    try {
        asio::io_context io;
        beast::tcp_stream s(io);
        s.expires_after(limit);
        s.connect(loopback(port));
        asio::write(s, asio::buffer(bytes));
        beast::error_code ec;
        char buf[4096];
        for (;;) {
            // The server's close arrives in ec and not as an exception, which ends the loop with
            // everything gathered so far. A failed connect or write does throw, and then the
            // result is empty.
            const size_t n = s.read_some(asio::buffer(buf), ec);
            out.append(buf, n);
            if (ec) break;
        }
    } catch (const std::exception&) {
    }
    return out;
}

// `io` stands before `ws` because the stream is built on it and must be destroyed first. `open`
// records that the handshake succeeded and is not taken back later; `closed` is set when a read
// ends in an error.
struct ZoneTestClient::Impl {
    asio::io_context io;
    websocket::stream<beast::tcp_stream> ws{io};
    bool open = false;
    bool closed = false;
};

// A failed connect or handshake does not throw out of the constructor; the test asks open()
// instead.
ZoneTestClient::ZoneTestClient(int port) : impl_(std::make_unique<Impl>()) {
    try {
        beast::get_lowest_layer(impl_->ws).expires_after(10s);
        beast::get_lowest_layer(impl_->ws).connect(loopback(port));
        impl_->ws.handshake("127.0.0.1:" + std::to_string(port), "/zone");
        // Later reads are asynchronous and readJson() limits them itself. The expiry set above
        // would still apply to them and end a connection that lives past ten seconds.
        beast::get_lowest_layer(impl_->ws).expires_never();
        impl_->open = true;
    } catch (const std::exception&) {
    }
}

// Defaulted here and not in the class, since unique_ptr needs the complete Impl to delete it.
ZoneTestClient::~ZoneTestClient() = default;

bool ZoneTestClient::open() const { return impl_->open; }

void ZoneTestClient::send(const nlohmann::json& frame) { sendRaw(frame.dump()); }

// The write error is dropped, so sending on a connection the server has closed does not throw.
void ZoneTestClient::sendRaw(const std::string& text) {
    beast::error_code ec;
    impl_->ws.write(asio::buffer(text), ec);
}

void ZoneTestClient::request(const std::string& cmd, std::vector<std::string> params) {
    // Each inner pair starts with a string, so the JSON library makes an object of the list;
    // params becomes an array of strings.
    send({{"c", "xt"}, {"ext", "kessmarlow"}, {"cmd", cmd}, {"fmt", "str"}, {"p", params}});
}

std::optional<wire::SessionInit> ZoneTestClient::login(const std::string& pass) {
    send({{"c", "login"}, {"zone", "appZem"}, {"user", "unused"}, {"pass", pass}});
    // Frames that arrive ahead of M005 are read and dropped, so a later read() will not see them.
    auto init = until("M005");
    if (!init) return std::nullopt;
    wire::Values v(init->values);
    return wire::readSessionInit(v);
}

// Starts an asynchronous read and runs the io_context for at most the limit, which gives a
// blocking read with a timeout. A timeout leaves closed() as it was; a read error sets it.
std::optional<nlohmann::json> ZoneTestClient::readJson(std::chrono::milliseconds limit) {
    beast::flat_buffer buf;
    beast::error_code result = asio::error::timed_out;
    bool done = false;
    impl_->ws.async_read(buf, [&](beast::error_code ec, size_t) {
        result = ec;
        done = true;
    });
    // An io_context that ran out of work stays stopped, and run_for would return at once without
    // this.
    impl_->io.restart();
    impl_->io.run_for(limit);
    if (!done) {
        // The pending handler refers to buf, result and done on this stack frame, so it is
        // cancelled and given time to run before they go.
        beast::get_lowest_layer(impl_->ws).cancel();
        impl_->io.restart();
        impl_->io.run_for(1000ms);
        return std::nullopt;
    }
    if (result) {
        impl_->closed = true;
        return std::nullopt;
    }
    // With exceptions off, text that is not JSON gives a discarded value and not nullopt; read()
    // skips it because it is no object.
    return nlohmann::json::parse(beast::buffers_to_string(buf.data()), nullptr, false);
}

std::optional<Frame> ZoneTestClient::read(std::chrono::milliseconds limit) {
    while (auto j = readJson(limit)) {
        // Other messages are passed over, and each one starts the limit anew, so a call can last
        // longer than one limit. A missing "p" becomes null through operator[] and fails the array
        // test.
        if (!j->is_object() || j->value("c", "") != "xt" || !(*j)["p"].is_array() || (*j)["p"].size() < 3) continue;
        Frame f;
        f.at = std::chrono::steady_clock::now();
        f.code = (*j)["p"][0].get<std::string>();
        // Values begin at the fourth entry: ["M005","a","b","x","y"] gives code M005 and values x,
        // y.
        for (size_t k = 3; k < (*j)["p"].size(); ++k) f.values.push_back((*j)["p"][k].get<std::string>());
        return f;
    }
    return std::nullopt;
}

// The limit holds for each read, not for the whole search. With maxFrames 3, a code that would
// come fourth gives nullopt, and the three frames before it are gone.
std::optional<Frame> ZoneTestClient::until(const std::string& code, int maxFrames, std::chrono::milliseconds limit) {
    for (int k = 0; k < maxFrames; ++k) {
        auto f = read(limit);
        if (!f) return std::nullopt;
        if (f->code == code) return f;
    }
    return std::nullopt;
}

bool ZoneTestClient::closed() const { return impl_->closed; }

// Taken from the close frame the server sent; 0 as long as none has come.
int ZoneTestClient::closeCode() const { return static_cast<int>(impl_->ws.reason().code); }

// Closes the socket without a WebSocket close handshake, so to the server it looks like a lost
// connection.
void ZoneTestClient::drop() {
    beast::error_code ec;
    beast::get_lowest_layer(impl_->ws).socket().close(ec);
}

}  // namespace zemtest
