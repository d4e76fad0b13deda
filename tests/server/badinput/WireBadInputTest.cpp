// Bad input on the wire to a real zem-server on an ephemeral loopback port: a frame over the
// limit, garbage instead of HTTP, and traversal in a raw request line. The server stays up and
// keeps serving the next client.
#include "support/HttpTestClient.h"
#include "support/ServerProcess.h"
#include "support/ZoneTestClient.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zemtest {
namespace {

using namespace std::chrono_literals;

TEST(WireBadInput, OversizedFramesGarbageAndTraversalLeaveTheServerServing) {
    auto dir = std::filesystem::temp_directory_path() / ("zem-badwire-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    ServerProcess server(dir.string(), 0, {"--sims", "0", "--no-pacing"});
    ASSERT_GT(server.port(), 0);

    {
        ZoneTestClient c(server.port());
        c.sendRaw(std::string(70 * 1024, ' '));  // over the 64 KiB limit
        EXPECT_FALSE(c.readJson(3000ms));
        EXPECT_EQ(c.closeCode(), 1009);
    }
    {
        ZoneTestClient c(server.port());
        c.sendRaw("{not json");
        EXPECT_FALSE(c.readJson(3000ms));
        EXPECT_EQ(c.closeCode(), 1007);
    }
    for (const char* req :
         {"GARBAGE\r\n\r\n", "GET /items/../../../../etc/passwd HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n",
          "GET /items/%2e%2e/%2e%2e/etc/passwd HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n",
          "POST /auth/login HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999\r\n\r\nabc",
          "GET / HTTP/1.1\r\nHost: x\r\nContent-Length: -1\r\n\r\n"}) {
        std::string answer = rawHttp(server.port(), req);
        EXPECT_EQ(answer.find("root:"), std::string::npos) << req;
        EXPECT_EQ(answer.find("HTTP/1.1 200"), std::string::npos) << req;
    }
    // Still serving, and a guest still gets its session.
    EXPECT_EQ(httpGet(server.port(), "/healthz").body, "ok\n");
    ZoneTestClient c(server.port());
    c.send({{"c", "login"}, {"zone", "appZem"}, {"user", "unused"}, {"pass", "0%0%0%kessmarlow%4"}});
    EXPECT_TRUE(c.until("M005"));
    EXPECT_EQ(server.terminate(), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zemtest
