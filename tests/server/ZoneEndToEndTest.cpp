// The real zem-server on an ephemeral loopback port: HTTP routes, a guest over the zone
// WebSocket up to a seat at a table, the frame limit, and a clean stop on SIGTERM.
#include <utility>

#include "db/Database.h"
#include "economy/AccountStore.h"
#include "WireReader.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

// Starts the server and reads the port from its "listening" line.
class ServerProcess {
public:
    explicit ServerProcess(const std::string& dataDir, bool fast = false) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            close(out[0]);
            std::string exe = std::string(ZEM_BINARY_DIR) + "/server/src/zem-server";
            execl(exe.c_str(), exe.c_str(), "--listen", "127.0.0.1:0", "--data", dataDir.c_str(), "--sims", "8",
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

std::string get(int port, const std::string& target, int& status) {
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

TEST(ZoneEndToEnd, GuestConnectsJoinsATableAndTheServerStopsCleanly) {
    auto dir = std::filesystem::temp_directory_path() / ("zem-e2e-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    ServerProcess server(dir.string());
    ASSERT_GT(server.port, 0);

    int status = 0;
    EXPECT_EQ(get(server.port, "/healthz", status), "ok\n");
    EXPECT_EQ(status, 200);
    std::string cfg = get(server.port, "/cfg/android/70/1/10/En/ANDROID/", status);
    EXPECT_EQ(status, 200);
    EXPECT_NE(cfg.find("debug_mode=\"false\""), std::string::npos);
    EXPECT_NE(cfg.find("<server ip=\"MTI3LjAuMC4x\""), std::string::npos);  // 127.0.0.1
    get(server.port, "/nothing", status);
    EXPECT_EQ(status, 404);

    ZoneClient c(server.port);
    c.send({{"c", "login"}, {"zone", "appZem"}, {"user", "unused"}, {"pass", "0%0%0%kessmarlow%4"}});
    auto ok = c.read();
    ASSERT_TRUE(ok);
    EXPECT_EQ((*ok)["c"], "login");
    EXPECT_EQ((*ok)["ok"], true);
    auto init = c.read();
    ASSERT_TRUE(init);
    EXPECT_EQ((*init)["p"][0], "M005");
    EXPECT_EQ((*init)["p"][1], "-1");
    EXPECT_EQ((*init)["p"][2], std::to_string((*init)["p"].size() - 3));
    auto lobby = c.read();
    ASSERT_TRUE(lobby);
    EXPECT_EQ((*lobby)["p"][0], "M035");

    c.send({{"c", "xt"}, {"ext", "kessmarlow"}, {"cmd", "R004"}, {"fmt", "str"}, {"p", nlohmann::json::array()}});
    auto join = c.until("M009");
    ASSERT_TRUE(join);
    EXPECT_NE((*join)["p"][4], "0");  // seated
    c.send({{"c", "xt"}, {"ext", "kessmarlow"}, {"cmd", "R007"}, {"fmt", "str"}, {"p", {"hello"}}});
    auto chat = c.until("M010");
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->at("p").back(), "hello");

    // A second connection is refused a frame beyond the limit.
    ZoneClient big(server.port);
    big.sendRaw(std::string(70 * 1024, 'x'));
    EXPECT_FALSE(big.read());
    EXPECT_EQ(big.closeReason().code, websocket::close_code::too_big);

    EXPECT_EQ(server.terminate(), 0);
    {
        // After the stop every bankroll is settled: the stored chips equal the recorded credits.
        zem::server::Database db((dir / "zem.sqlite").string());
        zem::server::AccountStore store(db);
        EXPECT_EQ(store.sumFunds(), store.sumLedger());
        auto q = db.prepare("SELECT COUNT(*) FROM accounts WHERE kind = 'guest'");
        ASSERT_TRUE(q.step());
        EXPECT_EQ(q.getInt(0), 1);
    }
    std::filesystem::remove_all(dir);
}

std::vector<std::string> values(const nlohmann::json& frame) {
    std::vector<std::string> v;
    for (size_t k = 3; k < frame["p"].size(); ++k) v.push_back(frame["p"][k].get<std::string>());
    return v;
}

TEST(ZoneEndToEnd, AGuestPlaysHandsAgainstSimulatedPlayers) {
    auto dir = std::filesystem::temp_directory_path() / ("zem-e2e-play-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    ServerProcess server(dir.string(), true);
    ASSERT_GT(server.port, 0);
    ZoneClient c(server.port);
    c.send({{"c", "login"}, {"zone", "appZem"}, {"user", "unused"}, {"pass", "0%0%0%kessmarlow%4"}});
    ASSERT_TRUE(c.until("M035"));
    c.send({{"c", "xt"}, {"ext", "kessmarlow"}, {"cmd", "R004"}, {"fmt", "str"}, {"p", nlohmann::json::array()}});
    auto join = c.until("M009");
    ASSERT_TRUE(join);
    wire::Values jv(values(*join));
    int seat = wire::readJoin(jv).my_index;
    ASSERT_GT(seat, 0);
    int ends = 0, acted = 0, errors = 0;
    auto deadline = std::chrono::steady_clock::now() + 30s;
    while (ends < 3 && std::chrono::steady_clock::now() < deadline) {
        auto f = c.read(8000ms);
        if (!f) break;
        if ((*f)["c"] != "xt") continue;
        std::string code = (*f)["p"][0];
        wire::Values v(values(*f));
        wire::Turn t;
        if (code == "MG02") t = wire::readFirstTurn(v);
        else if (code == "MG03") t = wire::readFlop(v);
        else if (code == "MG04") t = wire::readNextTurn(v);
        else {
            ends += code == "MG10";
            errors += code == "MC01";
            continue;
        }
        EXPECT_TRUE(v.exact()) << code;
        if (t.turn != seat) continue;
        const char* cmd = t.buttons.but1 == 0 ? "RG03" : "RG02";
        c.send({{"c", "xt"}, {"ext", "kessmarlow"}, {"cmd", cmd}, {"fmt", "str"}, {"p", {std::to_string(t.token)}}});
        ++acted;
    }
    EXPECT_GE(ends, 3);
    EXPECT_GT(acted, 0);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(server.terminate(), 0);
    {
        zem::server::Database db((dir / "zem.sqlite").string());
        zem::server::AccountStore store(db);
        EXPECT_EQ(store.sumFunds(), store.sumLedger());
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
