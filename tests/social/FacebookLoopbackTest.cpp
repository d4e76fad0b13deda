// The whole Facebook sign-in over real HTTP: the development Facebook and the account service
// played by one loopback server, the client's classes on the real transport.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

#include <nlohmann/json.hpp>

#include "TestHttpServer.h"
#include "events/EventDispatcher.h"
#include "http/CurlTransport.h"
#include "http/HttpClient.h"
#include "http/UrlEncoding.h"
#include "q/QServices.h"
#include "social/DevFacebook.h"
#include "social/Fbsocial.h"
#include "social/SocialHooks.h"
#include "storage/MemoryCredentialStore.h"
#include "support/ClientFixture.h"

namespace {
using zem::test::SeenRequest;
using zem::test::TestReply;

// Plays both servers, told apart by the request target. A target that matches no branch is
// answered with an empty JSON object.
TestReply serve(const SeenRequest& r) {
    std::map<std::string, std::string> f;
    // A repeated field name keeps its last value, and reading an absent one through operator[]
    // below yields an empty string.
    for (const auto& [k, v] : zem::UrlEncoding::decodeFields(r.body)) f[k] = v;
    nlohmann::json out = nlohmann::json::object();
    if (r.target == "/fb/test_user") out = {{"id", "1000001"}, {"name", "Dev Player"}};
    if (r.target == "/fb/login") out = {{"access_token", "live-token"}, {"expires", 0}, {"granted", {"email"}}};
    if (r.target == "/fb/me") out = {{"id", "1000001"}, {"name", "Dev Player"}};
    if (r.target == "/auth/login_facebook") {
        // With exceptions turned off, parse returns a discarded value for malformed or empty text.
        // That value is not an object, so a missing field ends in LOGIN_FAILED instead of a throw
        // inside the server.
        const auto tok = nlohmann::json::parse(f["fb_obj_tok"], nullptr, false);
        const auto obj = nlohmann::json::parse(f["fb_obj"], nullptr, false);
        // The token comes from the /fb/login reply and the id from the profile reply, so
        // acceptance shows that the client carried both over into its own post.
        const bool good = tok.is_object() && tok.value("accessToken", "") == "live-token" && obj.is_object() &&
                          obj.value("id", "") == "1000001" && f["target"] == "android";
        out = good ? nlohmann::json{{"type", "facebook"}, {"status", "LOGIN_OK"}, {"user_id", "77"}, {"zemtoken", "z"}}
                   : nlohmann::json{{"type", "facebook"}, {"status", "LOGIN_FAILED"}};
    }
    TestReply reply;
    reply.contentType = "application/json";
    reply.body = out.dump();
    return reply;
}

// The session's own answers, but the connection to the game server is written down and the
// log kept quiet.
struct ConnectRecorder : SessionSocial {
    std::vector<std::string> connected;
    void connect(const std::string& uid, const std::string& tok) override { connected = {uid, tok}; }
    void log(const std::string&) override {}
};

// The whole client back to its defaults around the sign-in.
class FacebookLoopbackTest : public ClientFixture {};

TEST_F(FacebookLoopbackTest, SignInReachesTheGameServerConnection) {
    zem::test::TestHttpServer server(serve);
    zem::CurlTransport transport;
    zem::HttpClient http(transport);
    zem::MemoryCredentialStore credentials;
    zem::DevFacebook fb(http, server.url("/fb/"), [](const std::string&) {});
    zem::EventDispatcher stage;
    QServices::http = &http;
    SocialHooks::facebook = &fb;
    SocialHooks::credentials = &credentials;
    ConnectRecorder recorder;
    SocialSession::install(&recorder);
    const auto& connected = recorder.connected;
    std::vector<std::string> asked;
    fb.setConsentPrompt([&](const zem::ConsentRequest& r, std::function<void(bool)> answer) {
        asked.push_back(r.userName);
        answer(true);
    });
    Fbsocial::SERVER_SOCIAL_PATH = server.url("/auth/");

    Fbsocial::start(stage);
    Fbsocial::doLoginFacebook();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (connected.empty() && std::chrono::steady_clock::now() < end) {
        transport.wait(20);
        transport.poll();
    }
    EXPECT_EQ(asked, std::vector<std::string>{"Dev Player"});
    EXPECT_EQ(connected, (std::vector<std::string>{"77", "z"}));
    EXPECT_TRUE(Fbsocial::loginWithFacebook);
    EXPECT_TRUE(Fbsocial::isLogged().has_value());
    // The services forget the transport and the dispatcher before they go.
    ClientState::reset();
}
}  // namespace
