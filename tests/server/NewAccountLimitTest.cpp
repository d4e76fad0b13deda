// New accounts (each with free chips) per caller address over a real zem-server's socket: zone
// guests, guests of the hosting page's client and registrations share one count a minute; another address has
// its own.
#include "support/HttpTestClient.h"
#include "support/ServerProcess.h"
#include "support/ZoneTestClient.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(NewAccountLimit, OneAddressOpensOnlyItsShareOfAccountsAMinute) {
    if (!fs::exists(zemtest::ServerProcess::binary())) GTEST_SKIP() << "zem-server is not built";
    const fs::path dir = fs::temp_directory_path() / ("zem-newaccounts-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    zemtest::ServerProcess server(dir.string(), 0,
                                  {"--sims", "0", "--new-accounts-per-minute", "3", "--web", (dir / "web").string()});
    const int port = server.port();
    ASSERT_GT(port, 0);

    // Two zone guests and one page guest use up the share...
    for (int i = 0; i < 2; ++i) {
        zemtest::ZoneTestClient guest(port);
        EXPECT_TRUE(guest.login()) << i;
    }
    EXPECT_NE(
        zemtest::rawHttp(port, "GET /web/config.xml HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n").find("Set-Cookie: zem_web="),
        std::string::npos);
    // ... after which every way of opening an account says later, and nothing is made.
    zemtest::ZoneTestClient late(port);
    EXPECT_FALSE(late.login());
    const std::string page = zemtest::rawHttp(port, "GET /web/config.xml HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_NE(page.find("200 OK"), std::string::npos);
    EXPECT_EQ(page.find("Set-Cookie"), std::string::npos);
    EXPECT_NE(page.find("<ZEM_UID value=\"0\""), std::string::npos);
    const auto reg =
        zemtest::httpPost(port, "/auth/register", "username=Late&email=late@example.com&password=secret-1");
    EXPECT_NE(reg.body.find("ACCOUNT_TRY_LATER"), std::string::npos) << reg.body;
    // Signing in to an account that exists is not opening one.
    EXPECT_NE(
        zemtest::httpPost(port, "/auth/login", "username=Nobody&password=secret-1").body.find("ACCOUNT_BAD_LOGIN"),
        std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
