// The development stand-ins (store, Facebook, page hooks, operator commands) over a real
// zem-server's socket: absent unless the server is started with --dev-services, and then closed
// to another site's page, and no reply invites other sites to read it.
#include "support/HttpTestClient.h"
#include "support/ServerProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class DevServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(zemtest::ServerProcess::binary())) GTEST_SKIP() << "zem-server is not built";
        fs::remove_all(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A raw form post with extra header lines; the whole answer (status line, headers, body).
    static std::string post(int port, const std::string& path, const std::string& form,
                            const std::string& extraHeaders = "") {
        return zemtest::rawHttp(port, "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                          "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                          std::to_string(form.size()) + "\r\n" + extraHeaders +
                                          "Connection: close\r\n\r\n" + form);
    }
    static int status(const std::string& answer) {
        return answer.size() > 12 && answer.compare(0, 9, "HTTP/1.1 ") == 0 ? std::stoi(answer.substr(9, 3)) : 0;
    }
    fs::path dir = fs::temp_directory_path() / ("zem-devsvc-" + std::to_string(::getpid()));
};

const std::vector<std::pair<std::string, std::string>> kFreeThings = {
    {"/store/purchase", "account=dev-device&product_id=chips_2"},
    {"/store/inventory", "account=dev-device"},
    {"/page/buy", "uid=1&offer_id=2"},
    {"/page/daily_bonus", "uid=1"},
    {"/fb/test_user", "app_id=100000000000001"},
    {"/fb/login", "app_id=100000000000001&user_id=100000000000123&permissions=email"},
    {"/admin/premium", "uid=1&premium=1"},
};

TEST_F(DevServicesTest, WithoutTheFlagThereIsNoStoreFacebookPageOrAdmin) {
    zemtest::ServerProcess server(dir.string(), 0, {"--sims", "0"});
    ASSERT_GT(server.port(), 0);
    for (const auto& [path, form] : kFreeThings) EXPECT_EQ(status(post(server.port(), path, form)), 404) << path;
    // The services every client needs are still there.
    EXPECT_EQ(zemtest::httpGet(server.port(), "/healthz").status, 200);
    EXPECT_EQ(zemtest::httpPost(server.port(), "/auth/login", "username=x&password=y").status, 200);
}

TEST_F(DevServicesTest, WithTheFlagAnotherSitesPageGetsNothingAndNoReplyAllowsOtherOrigins) {
    zemtest::ServerProcess server(dir.string(), 0, {"--sims", "0", "--dev-services"});
    const int port = server.port();
    ASSERT_GT(port, 0);
    const std::string evil = "Origin: http://evil.example\r\n";
    for (const auto& [path, form] : kFreeThings) {
        const std::string answer = post(port, path, form, evil);
        EXPECT_EQ(status(answer), 403) << path;
        EXPECT_EQ(answer.find("Access-Control-Allow-Origin"), std::string::npos) << path;
    }
    // This server's own page may call them; a page hook still needs the player's session.
    auto reg = nlohmann::json::parse(
        zemtest::httpPost(port, "/auth/register", "username=Paige&email=paige@example.com&password=secret-1").body,
        nullptr, false);
    ASSERT_TRUE(reg.is_object());
    const std::string uid = reg.value("user_id", ""), token = reg.value("zemtoken", "");
    const std::string own = "Origin: http://127.0.0.1:" + std::to_string(port) + "\r\n";
    EXPECT_EQ(status(post(port, "/page/buy", "uid=" + uid + "&offer_id=2", own)), 403);
    const std::string bought = post(port, "/page/buy", "uid=" + uid + "&offer_id=2&zemtoken=" + token, own);
    EXPECT_EQ(status(bought), 200);
    EXPECT_NE(bought.find("CREDITED"), std::string::npos);
    EXPECT_EQ(bought.find("Access-Control-Allow-Origin"), std::string::npos);
    EXPECT_EQ(status(post(port, "/fb/test_user", "app_id=100000000000001")), 200);
}

}  // namespace
