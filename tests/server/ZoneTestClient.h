#pragma once
// A zem-server child process on an ephemeral loopback port, and a zone client with deadlines.
#include <sys/prctl.h>

#include <csignal>
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zemtest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

// Starts the server and reads the port from its "listening" line.
class ServerProcess {
public:
    explicit ServerProcess(const std::string& dataDir, bool fast = false, const char* sims = "8") {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // The child goes with the test process, even when a test crashes.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            dup2(out[1], 1);
            close(out[0]);
            std::string exe = std::string(ZEM_BINARY_DIR) + "/server/src/zem-server";
            execl(exe.c_str(), exe.c_str(), "--listen", "127.0.0.1:0", "--data", dataDir.c_str(), "--sims", sims,
                  fast ? "--no-pacing" : static_cast<char*>(nullptr), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        file_ = fdopen(out[0], "r");
        char line[256];
        // The server prints the line at once; a missing line fails the test rather than hanging it.
        alarm(20);
        if (file_ && std::fgets(line, sizeof line, file_)) {
            int p = 0;
            if (std::sscanf(line, "listening 127.0.0.1:%d", &p) == 1) port = p;
        }
        alarm(0);
    }
    ~ServerProcess() {
        if (pid_ > 0 && !stopped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (file_) std::fclose(file_);
    }
    // SIGTERM, then the exit status (or -1 when it did not stop within the time).
    int terminate() {
        kill(pid_, SIGTERM);
        for (int k = 0; k < 100; ++k) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                stopped_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
            }
            std::this_thread::sleep_for(50ms);
        }
        return -1;
    }
    int port = 0;

private:
    pid_t pid_ = -1;
    FILE* file_ = nullptr;
    bool stopped_ = false;
};

inline std::string get(int port, const std::string& target, int& status) {
    asio::io_context io;
    beast::tcp_stream s(io);
    s.expires_after(5s);
    s.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
    http::request<http::empty_body> req(http::verb::get, target, 11);
    req.set(http::field::host, "127.0.0.1");
    http::write(s, req);
    beast::flat_buffer buf;
    http::response<http::string_body> res;
    http::read(s, buf, res);
    status = static_cast<int>(res.result_int());
    return res.body();
}

// A zone client with a deadline on every read.
class ZoneClient {
public:
    explicit ZoneClient(int port) : ws_(io_) {
        beast::get_lowest_layer(ws_).expires_after(5s);
        beast::get_lowest_layer(ws_).connect(
            tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
        ws_.handshake("127.0.0.1:" + std::to_string(port), "/zone");
        beast::get_lowest_layer(ws_).expires_never();
    }
    void send(const nlohmann::json& j) { ws_.write(asio::buffer(j.dump())); }
    void sendRaw(const std::string& s) { ws_.write(asio::buffer(s)); }
    // The next frame, or nullopt on close or timeout.
    std::optional<nlohmann::json> read(std::chrono::milliseconds limit = 5000ms) {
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
        lastError = result;
        if (result) return std::nullopt;
        return nlohmann::json::parse(beast::buffers_to_string(buf.data()), nullptr, false);
    }
    // Reads until an extension reply with this code arrives.
    std::optional<nlohmann::json> until(const std::string& code, int maxFrames = 200) {
        for (int k = 0; k < maxFrames; ++k) {
            auto f = read();
            if (!f) return std::nullopt;
            if ((*f)["c"] == "xt" && (*f)["p"][0] == code) return f;
        }
        return std::nullopt;
    }
    websocket::close_reason closeReason() const { return ws_.reason(); }
    beast::error_code lastError;

private:
    asio::io_context io_;
    websocket::stream<beast::tcp_stream> ws_;
};

// The values of an extension reply frame (after code, unused and count).
inline std::vector<std::string> values(const nlohmann::json& frame) {
    std::vector<std::string> v;
    for (size_t k = 3; k < frame["p"].size(); ++k) v.push_back(frame["p"][k].get<std::string>());
    return v;
}

}  // namespace zemtest
