#pragma once
// A zone WebSocket client with a deadline on every read, plain HTTP form posts, and a free
// loopback port: what the fault tests need to play, look and ask from outside the server.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "WireReader.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace faults {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

// A free loopback port (closed again; the caller binds it soon after).
inline int freePort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

struct HttpReply {
    int status = 0;  // 0: no answer
    std::string body;
};

// A form post (or a GET when body is empty and get is set) with a 10 s deadline.
inline HttpReply post(int port, const std::string& target, const std::string& body, bool get = false) {
    HttpReply out;
    try {
        asio::io_context io;
        beast::tcp_stream s(io);
        s.expires_after(10s);
        s.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
        http::request<http::string_body> req(get ? http::verb::get : http::verb::post, target, 11);
        req.set(http::field::host, "127.0.0.1");
        if (!get) {
            req.set(http::field::content_type, "application/x-www-form-urlencoded");
            req.body() = body;
            req.prepare_payload();
        }
        http::write(s, req);
        beast::flat_buffer buf;
        http::response<http::string_body> res;
        http::read(s, buf, res);
        out.status = static_cast<int>(res.result_int());
        out.body = res.body();
    } catch (const std::exception&) {
    }
    return out;
}

// One extension reply: its code and values (after code, unused and count).
struct Frame {
    std::string code;
    std::vector<std::string> values;
    std::chrono::steady_clock::time_point at;
};

class ZoneClient {
public:
    explicit ZoneClient(int port) : ws_(io_) {
        try {
            beast::get_lowest_layer(ws_).expires_after(10s);
            beast::get_lowest_layer(ws_).connect(
                tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
            ws_.handshake("127.0.0.1:" + std::to_string(port), "/zone");
            beast::get_lowest_layer(ws_).expires_never();
            open_ = true;
        } catch (const std::exception&) {
        }
    }
    bool open() const { return open_; }

    void send(const nlohmann::json& j) {
        beast::error_code ec;
        ws_.write(asio::buffer(j.dump()), ec);
    }
    void request(const std::string& cmd, std::vector<std::string> p = {}) {
        send({{"c", "xt"}, {"ext", "kessmarlow"}, {"cmd", cmd}, {"fmt", "str"}, {"p", p}});
    }
    // Logs in (a new guest with the default password): the session start, nullopt when refused.
    std::optional<wire::SessionInit> login(const std::string& pass = "0%0%0%kessmarlow%4") {
        send({{"c", "login"}, {"zone", "appZem"}, {"user", "unused"}, {"pass", pass}});
        auto init = until("M005");
        if (!init) return std::nullopt;
        wire::Values v(init->values);
        return wire::readSessionInit(v);
    }

    // The next extension reply, or nullopt on close or after the limit.
    std::optional<Frame> read(std::chrono::milliseconds limit = 10000ms) {
        while (true) {
            beast::flat_buffer buf;
            beast::error_code result = asio::error::timed_out;
            bool done = false;
            ws_.async_read(buf, [&](beast::error_code ec, size_t) {
                result = ec;
                done = true;
            });
            io_.restart();
            io_.run_for(limit);
            if (!done) {
                beast::get_lowest_layer(ws_).cancel();
                io_.restart();
                io_.run_for(1000ms);
                return std::nullopt;
            }
            if (result) {
                closed_ = true;
                return std::nullopt;
            }
            auto j = nlohmann::json::parse(beast::buffers_to_string(buf.data()), nullptr, false);
            if (!j.is_object() || j.value("c", "") != "xt" || !j["p"].is_array() || j["p"].size() < 3) continue;
            Frame f;
            f.at = std::chrono::steady_clock::now();
            f.code = j["p"][0].get<std::string>();
            for (size_t k = 3; k < j["p"].size(); ++k) f.values.push_back(j["p"][k].get<std::string>());
            return f;
        }
    }
    // Reads until a reply with this code arrives (nullopt when the connection goes quiet).
    std::optional<Frame> until(const std::string& code, int maxFrames = 500,
                               std::chrono::milliseconds limit = 10000ms) {
        for (int k = 0; k < maxFrames; ++k) {
            auto f = read(limit);
            if (!f) return std::nullopt;
            if (f->code == code) return f;
        }
        return std::nullopt;
    }
    bool closed() const { return closed_; }
    // Drops the connection without a closing handshake, as a killed process does.
    void drop() {
        beast::error_code ec;
        beast::get_lowest_layer(ws_).socket().close(ec);
    }

private:
    asio::io_context io_;
    websocket::stream<beast::tcp_stream> ws_;
    bool open_ = false;
    bool closed_ = false;
};

}  // namespace faults
