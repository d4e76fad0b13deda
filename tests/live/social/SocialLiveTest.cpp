// The account service, the development Facebook and store, and the hosting page, live: the real
// client, headless and driven by scripts, against a real zem-server on a loopback port.
#include <gtest/gtest.h>

#include <curl/curl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Core.h"
#include "Settings.h"
#include "ZemApp.h"
#include "q/Q.h"
#include "scenes/popups/Bank.h"
#include "sfs/CDef.h"
#include "support/ServerProcess.h"
#include "support/ClientFixture.h"

namespace fs = std::filesystem;

namespace {

struct HttpReply {
    long status = 0;
    std::string body;
    std::vector<std::string> headers;
    std::string header(const std::string& name) const {
        for (const auto& h : headers) {
            if (h.size() > name.size() && strncasecmp(h.c_str(), name.c_str(), name.size()) == 0 &&
                h[name.size()] == ':') {
                std::string v = h.substr(name.size() + 1);
                v.erase(0, v.find_first_not_of(' '));
                v.erase(v.find_last_not_of("\r\n ") + 1);
                return v;
            }
        }
        return {};
    }
};

// One loopback request with libcurl; a body makes it a form post.
HttpReply request(const std::string& url, const std::string& form = "", const std::string& cookie = "",
                  bool post = false) {
    HttpReply r;
    CURL* c = curl_easy_init();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 20L);
    // The path as written, "../" included.
    curl_easy_setopt(c, CURLOPT_PATH_AS_IS, 1L);
    auto append = +[](char* p, size_t size, size_t n, void* out) {
        static_cast<std::string*>(out)->append(p, size * n);
        return size * n;
    };
    auto line = +[](char* p, size_t size, size_t n, void* out) {
        static_cast<std::vector<std::string>*>(out)->emplace_back(p, size * n);
        return size * n;
    };
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.body);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, line);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &r.headers);
    if (!cookie.empty()) curl_easy_setopt(c, CURLOPT_COOKIE, cookie.c_str());
    if (post || !form.empty()) curl_easy_setopt(c, CURLOPT_POSTFIELDS, form.c_str());
    if (curl_easy_perform(c) == CURLE_OK) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(c);
    return r;
}

class SocialLiveTest : public ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        if (!fs::exists(zemtest::ServerProcess::binary())) GTEST_SKIP() << "zem-server is not built";
        dir = fs::path(::testing::TempDir()) / ("social-live-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "config/zempoker");
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "web");
        ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The saved login in a file of the test, never in the user's keyring.
        ::setenv("ZEM_SAVED_LOGIN_FILE", savedLoginFile().c_str(), 1);
        std::ofstream(dir / "config/zempoker/application-name.json") << R"({"LANG":"En"})";
        server = std::make_unique<zemtest::ServerProcess>(
            (dir / "server").string(), 0,
            std::vector<std::string>{"--sims", "0", "--dev-services", "--web", (dir / "web").string(), "--fb-test-user",
                                     "Lena Probe"});
        ASSERT_GT(server->port(), 0);
        base = "http://127.0.0.1:" + std::to_string(server->port());
    }
    void TearDown() override {
        server.reset();
        ClientFixture::TearDown();
        ::unsetenv("ZEM_SAVED_LOGIN_FILE");
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // What one run of the client leaves in the process, cleared before the next start.
    static void fresh() { ClientState::reset(); }

    std::string savedLoginFile() const { return (dir / "saved-login.json").string(); }
    // The saved login's reply object; null when there is none.
    nlohmann::json savedLogin() const {
        std::ifstream in(savedLoginFile());
        std::stringstream text;
        text << in.rdbuf();
        auto doc = nlohmann::json::parse(text.str(), nullptr, false);
        if (!doc.is_object() || !doc.contains("LOGIN_SAVED_VALUE")) return nullptr;
        return nlohmann::json::parse(doc["LOGIN_SAVED_VALUE"].get<std::string>(), nullptr, false);
    }

    int runClient(const std::string& script, std::vector<std::string> extra = {}) {
        fresh();
        const std::string file = (dir / "script.txt").string();
        std::ofstream(file) << script;
        std::vector<std::string> args = {"zempoker", "--headless", "--config-base", base + "/cfg/",
                                         "--target", "android",    "--script",      file,
                                         "--size",   "1024x768"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        return ZemApp(static_cast<int>(argv.size()), argv.data()).run();
    }

    fs::path dir;
    std::unique_ptr<zemtest::ServerProcess> server;
    std::string base;
};

// A new account's lobby opens with its welcome gift, then the free-bonus notice; its button leads
// to the bank, where the first chip package (10,000) is chosen. Popups take no taps while they
// open: each tap on one waits for it first.
const char* kCollectWelcomeGift =
    "wait-text Welcome gift within 20\n"
    "wait 1000\n"
    "tap COLLECT\n"
    "wait-gone Welcome gift within 10\n";
const char* kBuyFirstChipPackage =
    "wait-text GO TO BANK within 20\n"
    "wait 1000\n"
    "tap GO TO BANK\n"
    "wait-text Bank within 10\n"
    "wait 1500\n"
    "tap BUY\n";

TEST_F(SocialLiveTest, ARegisteredAccountSignsInAgainAtTheNextStartUntilItLogsOut) {
    // From the welcome screen to the login form, and from its link to the register form.
    ASSERT_EQ(runClient("wait-scene Welcome within 30\n"
                        "tap LOGIN\n"
                        "wait-scene Login within 10\n"
                        "wait 500\n"
                        "tap Register\n"
                        "wait-text Already have an account? within 10\n"
                        "wait 300\n"
                        "type Marta Quill\n"
                        "key tab\n"
                        "type marta@example.com\n"
                        "key tab\n"
                        "type secret-1\n"
                        "tap REGISTER\n"
                        "wait-scene Lobby within 30\n"
                        "wait-text $20,000 within 10\n"
                        "quit 0\n"),
              0);
    ASSERT_TRUE(Settings::me);
    EXPECT_EQ(Settings::me->name, "Marta Quill");
    const std::string uid = Settings::me->uid;
    EXPECT_GT(std::atoll(uid.c_str()), 0);
    auto saved = savedLogin();
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["status"], "LOGIN_OK");
    EXPECT_EQ(saved["type"], "normal");
    EXPECT_EQ(saved["user_id"], uid);

    // The next start signs in from the saved login (a fresh token) without a screen in between;
    // the settings popup's logout forgets it and shows the welcome screen.
    ASSERT_EQ(runClient("wait-scene Lobby within 30\n"
                        "assert-no-text PLAY AS GUEST\n"
                        "wait-text GO TO BANK within 20\n"
                        "wait 1000\n"
                        "tap popup-close\n"
                        "wait-gone GO TO BANK within 10\n"
                        "tap btnSettings\n"
                        "wait-text LOG OUT within 10\n"
                        "wait 1000\n"
                        "tap LOG OUT\n"
                        "wait-scene Welcome within 30\n"
                        "wait-text PLAY AS GUEST within 10\n"
                        "quit 0\n"),
              0);
    ASSERT_TRUE(Settings::me);
    EXPECT_EQ(Settings::me->uid, uid);
    EXPECT_TRUE(savedLogin().is_null());

    // Logged out, the start after that stays on the welcome screen.
    ASSERT_EQ(runClient("wait-scene Welcome within 30\n"
                        "wait 1500\n"
                        "assert-text PLAY AS GUEST\n"
                        "quit 0\n"),
              0);
    EXPECT_TRUE(savedLogin().is_null());
}

TEST_F(SocialLiveTest, TheDevelopmentFacebookSignsInAndTheDevelopmentStoreSellsChips) {
    ASSERT_EQ(runClient(std::string("wait-scene Welcome within 30\n"
                                    "tap Facebook Connect\n"
                                    "wait-text Continue as Lena Probe within 20\n"
                                    "wait 1000\n"
                                    "tap Continue as Lena Probe\n"
                                    "wait-scene Lobby within 30\n") +
                        kCollectWelcomeGift + kBuyFirstChipPackage +
                        "wait-text 10,000 chips within 20\n"
                        "assert-text $0.99 (development store)\n"
                        "wait 1000\n"
                        "tap Buy\n"
                        "wait-text $30,000 within 30\n"
                        "quit 0\n"),
              0);
    ASSERT_TRUE(Settings::me);
    EXPECT_EQ(Settings::me->name, "Lena Probe");
    EXPECT_EQ(Settings::me->my_total_funds, 30000);
    auto saved = savedLogin();
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["type"], "facebook");
}

TEST_F(SocialLiveTest, ACancelledPurchaseSheetBuysNothing) {
    ASSERT_EQ(runClient(std::string("wait-scene Welcome within 30\n"
                                    "tap Facebook Connect\n"
                                    "wait-text Continue as Lena Probe within 20\n"
                                    "wait 1000\n"
                                    "tap Continue as Lena Probe\n"
                                    "wait-scene Lobby within 30\n") +
                        kCollectWelcomeGift + kBuyFirstChipPackage +
                        "wait-text development store within 20\n"
                        "wait 1000\n"
                        "tap Cancel\n"
                        "wait 2000\n"
                        "assert-text $20,000\n"
                        "quit 0\n"),
              0);
    ASSERT_TRUE(Settings::me);
    EXPECT_EQ(Settings::me->my_total_funds, 20000);
}

TEST_F(SocialLiveTest, TheWebTargetPlaysThePlayerOfTheHostingPageAndBuysThroughThePage) {
    // The hosting page over real HTTP makes no account; the client's first configuration gets a
    // fresh browser its guest and cookie; the client's files come with their types.
    std::ofstream(dir / "web/zempoker.wasm") << "\0asm";
    HttpReply page = request(base + "/web/");
    ASSERT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("window.zemPage"), std::string::npos);
    EXPECT_EQ(page.header("Set-Cookie"), "");
    HttpReply first = request(base + "/web/config.xml");
    const std::string guestCookie = first.header("Set-Cookie");
    EXPECT_NE(guestCookie.find("HttpOnly"), std::string::npos);
    EXPECT_EQ(request(base + "/web/zempoker.wasm").header("Content-Type"), "application/wasm");
    EXPECT_EQ(request(base + "/web/../server/zem.sqlite").status, 404);
    EXPECT_EQ(request(base + "/web/%2e%2e/server/zem.sqlite").status, 404);

    // The guest's configuration opens the zone as that guest.
    std::ofstream(dir / "web/guest.xml") << first.body;
    ASSERT_EQ(runClient("wait-scene Lobby within 30\nquit 0\n", {"--page", "zemCfg=" + base + "/web/guest.xml"}), 0);
    ASSERT_TRUE(Settings::me);
    EXPECT_LT(std::atoll(Settings::me->uid.c_str()), 0);
    EXPECT_EQ("zem_web=" + Settings::me->uid + ":", guestCookie.substr(0, guestCookie.find(':') + 1));

    // A player signed in with the account service makes the page's session theirs.
    auto reg = nlohmann::json::parse(
        request(base + "/auth/register", "id=1&username=Webby&email=webby@example.com&password=secret-1&target=web")
            .body,
        nullptr, false);
    ASSERT_EQ(reg["status"], "REGISTER_OK") << reg.dump();
    const std::string uid = reg["user_id"], token = reg["zemtoken"];
    HttpReply session = request(base + "/web/session", "user_id=" + uid + "&zemtoken=" + token);
    ASSERT_EQ(session.status, 200) << session.body;
    const std::string setCookie = session.header("Set-Cookie");
    const std::string cookie = setCookie.substr(0, setCookie.find(';'));
    HttpReply config = request(base + "/web/config.xml", "", cookie);
    ASSERT_EQ(config.status, 200);
    ASSERT_NE(config.body.find("value=\"" + uid + "\""), std::string::npos);
    // The document as the page hands it over, here as a file beside the client's.
    std::ofstream(dir / "web/player.xml") << config.body;

    // The daily bonus is claimed through the page (its buy and daily-bonus hooks), then a chip
    // package is bought through its buy hook: the store's purchase sheet is never answered.
    ASSERT_EQ(runClient(std::string("wait-scene Lobby within 30\n") + kCollectWelcomeGift +
                            "wait-text GO TO BANK within 20\n"
                            "wait 1000\n"
                            "tap GO TO BANK\n"
                            "wait-text Bank within 10\n"
                            "wait 1500\n"
                            "tap SHARE TO CLAIM\n"
                            "wait-text $22,500 within 30\n"
                            "wait 1000\n"
                            "tap $22,500\n"
                            "wait-text Bank within 10\n"
                            "wait 1500\n"
                            "assert-no-text SHARE TO CLAIM\n"
                            "tap BUY\n"
                            "wait-text $32,500 within 30\n"
                            "quit 0\n",
                        {"--page", "zemCfg=" + base + "/web/player.xml"}),
              0);
    ASSERT_TRUE(Settings::me);
    EXPECT_EQ(Settings::me->uid, uid);
    EXPECT_EQ(Settings::me->my_total_funds, 32500);
}

}  // namespace
