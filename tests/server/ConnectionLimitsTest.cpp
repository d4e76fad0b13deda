// What one caller can hold of a real zem-server over its socket: a zone client that never reads
// its replies is cut off, one address cannot take every connection, and running out of file
// descriptors neither spins the accept loop nor keeps the server from serving once some are free.
#include <utility>

#include "support/ServerProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

class DataDir {
public:
    explicit DataDir(const std::string& name)
        : path_(fs::temp_directory_path() / ("zem-limits-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
    }
    ~DataDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }

private:
    fs::path path_;
};

// A plain TCP connection to the server, from `source` (a loopback address), or -1.
int connectFrom(int port, const char* source = "127.0.0.1") {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in from{};
    from.sin_family = AF_INET;
    ::inet_pton(AF_INET, source, &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True when the server closes the connection (end of stream or reset) within the time.
bool closedByServer(int fd, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    char buf[65536];
    while (std::chrono::steady_clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return true;
    }
    return false;
}

// One HTTP/1.0 GET over a fresh connection from `source`; the whole answer, or "" when the
// connection was refused, closed without an answer or timed out.
std::string get(int port, const std::string& target, const char* source = "127.0.0.1") {
    int fd = connectFrom(port, source);
    if (fd < 0) return {};
    const std::string req = "GET " + target + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
    if (::send(fd, req.data(), req.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(req.size())) {
        ::close(fd);
        return {};
    }
    std::string out;
    const auto until = std::chrono::steady_clock::now() + 5s;
    char buf[4096];
    while (std::chrono::steady_clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

// The value of a metric line "name value" in the server's /metrics text; -1 when missing.
double metric(int port, const std::string& name) {
    std::istringstream in(get(port, "/metrics"));
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, name.size() + 1, name + " ") == 0) return std::stod(line.substr(name.size() + 1));
    return -1;
}

// CPU seconds (user + system) the process has used so far.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string f;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) utime = std::stoll(f);
        if (i == 15) stime = std::stoll(f);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

bool serverBuilt() { return fs::exists(zemtest::ServerProcess::binary()); }

TEST(ConnectionLimits, AZoneClientThatNeverReadsIsCutOff) {
    if (!serverBuilt()) GTEST_SKIP() << "zem-server is not built";
    DataDir data("unread");
    // House players fill the leaderboard, so that every request below earns a reply of some size.
    zemtest::ServerProcess server(data.str(), 0, {"--sims", "20", "--no-pacing"});
    ASSERT_GT(server.port(), 0);

    asio::io_context io;
    tcp::socket socket(io);
    socket.open(tcp::v4());
    socket.set_option(asio::socket_base::receive_buffer_size(4096));
    socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(server.port())));
    websocket::stream<tcp::socket> ws(std::move(socket));
    ws.handshake("127.0.0.1", "/zone");
    ws.write(asio::buffer(std::string(R"({"c":"login","zone":"appZem","user":"u","pass":"0%0%0%kessmarlow%4"})")));

    // Asks for the leaderboard again and again and reads nothing. Today's cap is 8 MiB of
    // queued replies; the kernel's buffers hold a few MiB more.
    const std::string ask = R"({"c":"xt","ext":"kessmarlow","cmd":"R016","p":[]})";
    beast::error_code ec;
    int sent = 0;
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (!ec && sent < 200000 && std::chrono::steady_clock::now() < until) {
        ws.write(asio::buffer(ask), ec);
        ++sent;
    }
    EXPECT_TRUE(ec) << "the server still took requests after " << sent << " unread replies";
    EXPECT_TRUE(closedByServer(ws.next_layer().native_handle(), 10s));
    EXPECT_EQ(metric(server.port(), "zem_zone_unread_cutoffs_total"), 1);
    EXPECT_EQ(metric(server.port(), "zem_zone_connections"), 0);
    EXPECT_NE(get(server.port(), "/healthz").find("\r\n\r\nok"), std::string::npos);
}

TEST(ConnectionLimits, OneAddressHoldsAtMostItsShareOfConnections) {
    if (!serverBuilt()) GTEST_SKIP() << "zem-server is not built";
    DataDir data("peraddress");
    zemtest::ServerProcess server(data.str(), 0, {"--sims", "0", "--max-connections-per-address", "4"});
    ASSERT_GT(server.port(), 0);

    std::vector<int> held;
    for (int i = 0; i < 4; ++i) held.push_back(connectFrom(server.port()));
    for (int fd : held) ASSERT_GE(fd, 0);
    std::this_thread::sleep_for(200ms);  // all four accepted
    for (int fd : held) EXPECT_FALSE(closedByServer(fd, 10ms));

    // A fifth from the same address is closed at once; another address is still served.
    int fifth = connectFrom(server.port());
    ASSERT_GE(fifth, 0);
    EXPECT_TRUE(closedByServer(fifth, 3s));
    ::close(fifth);
    EXPECT_NE(get(server.port(), "/healthz", "127.0.0.2").find("\r\n\r\nok"), std::string::npos);

    // One of the four goes: its place is free again.
    ::close(held.back());
    held.pop_back();
    std::this_thread::sleep_for(200ms);
    EXPECT_NE(get(server.port(), "/healthz").find("\r\n\r\nok"), std::string::npos);
    EXPECT_GE(metric(server.port(), "zem_connections_over_address_cap_total"), 1);
    for (int fd : held) ::close(fd);
}

TEST(ConnectionLimits, RunningOutOfDescriptorsNeitherSpinsNorLocksOut) {
    if (!serverBuilt()) GTEST_SKIP() << "zem-server is not built";
    DataDir data("descriptors");
    // The server inherits a low descriptor limit; this process keeps its own.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit low = saved;
    low.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    zemtest::ServerProcess server(data.str(), 0, {"--sims", "0", "--max-connections-per-address", "1000"});
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    ASSERT_GT(server.port(), 0);

    // More connections than the server has descriptors for.
    std::vector<int> held;
    for (int i = 0; i < 100; ++i) {
        int fd = connectFrom(server.port());
        if (fd >= 0) held.push_back(fd);
    }
    std::this_thread::sleep_for(500ms);
    const double before = cpuSeconds(server.pid());
    std::this_thread::sleep_for(1500ms);
    const double spent = cpuSeconds(server.pid()) - before;
    // A spinning accept loop burns the whole 1.5 s; backing off it is close to nothing.
    EXPECT_LT(spent, 0.5) << "CPU seconds used in 1.5 s while out of descriptors";
    // A newcomer is turned away (closed), not left waiting in the backlog.
    int late = connectFrom(server.port());
    ASSERT_GE(late, 0);
    EXPECT_TRUE(closedByServer(late, 3s));
    ::close(late);

    for (int fd : held) ::close(fd);
    // Once descriptors are free again the server answers (the accepted idle connections close
    // on their side when the test's end goes).
    std::string health;
    for (int i = 0; i < 50 && health.find("\r\n\r\nok") == std::string::npos; ++i) {
        health = get(server.port(), "/healthz");
        if (health.empty()) std::this_thread::sleep_for(100ms);
    }
    EXPECT_NE(health.find("\r\n\r\nok"), std::string::npos);
    EXPECT_GE(metric(server.port(), "zem_accepts_out_of_descriptors_total"), 1);
}

}  // namespace
