// The development Facebook against a small loopback model of zem-server's /fb/ routes.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

#include <nlohmann/json.hpp>

#include "TestHttpServer.h"
#include "http/CurlTransport.h"
#include "http/FakeTransport.h"
#include "http/HttpClient.h"
#include "http/UrlEncoding.h"
#include "social/DevFacebook.h"

using namespace zem;
using zem::test::SeenRequest;
using zem::test::TestHttpServer;
using zem::test::TestReply;

namespace {
using Fields = std::vector<std::string>;

// The routes as the server answers them; a few switches make it misbehave.
struct FbModel {
    // Held for the whole of a call, so replies are built one at a time. It also makes the model
    // impossible to copy, so the fixture gives the server a lambda that calls this one object, and
    // switches set by a test take effect.
    std::mutex m;
    bool refuseLogin = false;
    bool brokenProfile = false;
    // Sent unchanged in the login reply.
    int64_t expires = 0;

    TestReply operator()(const SeenRequest& r) {
        std::lock_guard<std::mutex> lock(m);
        const auto f = UrlEncoding::decodeFields(r.body);
        // Returns the first field of that name, or an empty string if there is none, so a request
        // to /fb/me without a token fails the comparison there and gets 401.
        auto get = [&](const std::string& k) {
            for (const auto& [n, v] : f)
                if (n == k) return v;
            return std::string();
        };
        // Starts as an empty object, so the routes with an empty branch below, such as /fb/logout,
        // answer {}.
        nlohmann::json out = nlohmann::json::object();
        TestReply reply;
        reply.contentType = "application/json";
        const std::string& t = r.target;
        if (t == "/fb/test_user") {
            out = {{"id", "1000001"}, {"name", "Dev Player"}};
        } else if (t == "/fb/login") {
            if (refuseLogin) {
                reply.status = 400;
                out = {{"error", "no such user"}};
            } else {
                // The token is built from the posted user_id: 1000001 gives tok-1000001, the one
                // value /fb/me accepts. A profile therefore arrives only if the client carried the
                // id from /fb/test_user through login. The granted list is fixed, whatever was
                // asked for, so user_friends is requested by signIn but not granted.
                out = {{"access_token", "tok-" + get("user_id")},
                       {"expires", expires},
                       {"granted", {"email", "public_profile"}}};
            }
        } else if (t == "/fb/me") {
            if (get("access_token") != "tok-1000001") {
                reply.status = 401;
                out = {{"error", "invalid token"}};
            } else if (brokenProfile) {
                // Returns early because the dump at the end would overwrite this body. The status
                // is left alone, so the client has to notice from the body itself that the reply
                // is not JSON.
                reply.body = "<html>";
                return reply;
            } else {
                // Echoes the requested fields so a test can see how the client joined them.
                out = {{"id", "1000001"}, {"name", "Dev Player"}, {"fields_asked", get("fields")}};
            }
        } else if (t == "/fb/permissions") {
            out = {{"granted", {"email", "public_profile"}}};
        } else if (t == "/fb/request_permissions") {
            out = {{"granted", {"email", "public_profile", get("permissions")}}};
        } else if (t == "/fb/share") {
            out = {{"post_id", "p1"}};
        } else if (t == "/fb/app_invite" || t == "/fb/app_event" || t == "/fb/logout" || t == "/fb/graph/me/feed") {
        } else {
            reply.status = 404;
            out = {{"error", "no route"}};
        }
        reply.body = out.dump();
        return reply;
    }
};

struct DevFacebookFixture : ::testing::Test {
    // Members are built top to bottom and destroyed in reverse, so the model outlives the server
    // whose handler calls it, and transport, http and logs outlive fb. Keep this order when adding
    // members.
    FbModel model;
    TestHttpServer server{[this](const SeenRequest& r) { return model(r); }};
    CurlTransport transport;
    HttpClient http{transport};
    std::vector<std::string> logs;
    DevFacebook fb{http, server.url("/fb/"), [this](const std::string& l) { logs.push_back(l); }};
    std::vector<SocialNotice> notices;
    std::vector<ConsentRequest> asked;
    bool answer = true;

    void SetUp() override {
        fb.setNoticeHandler([this](SocialNotice n) { notices.push_back(n); });
        // Answers inside the prompt call itself, so a refused dialog can be checked straight after
        // the call that opened it, without pumping.
        fb.setConsentPrompt([this](const ConsentRequest& r, std::function<void(bool)> reply) {
            asked.push_back(r);
            reply(answer);
        });
        fb.init("app-1");
    }
    template <class Pred>
    bool pumpUntil(Pred pred, int timeoutMs = 5000) {
        // Drives the transport by hand in short waits until pred holds or the deadline passes.
        // pred is tested first, so a condition that already holds returns true without pumping.
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            transport.wait(20);
            transport.poll();
        }
        return true;
    }
    void signIn() {
        fb.openSessionWithReadPermissions({"email", "public_profile", "user_friends"});
        // Any notice ends the wait, so notices must be empty beforehand; with an old one left in
        // the list this would return before the new sign-in finished. A failed ASSERT here leaves
        // only this helper, not the calling test.
        ASSERT_TRUE(pumpUntil([&] { return !notices.empty(); }));
    }
    // Reduces each request to its target and field names in body order, so comparisons check the
    // order of the fields but not their values.
    std::vector<std::pair<std::string, Fields>> seen() const {
        std::vector<std::pair<std::string, Fields>> out;
        for (const auto& r : server.requests()) {
            Fields names;
            for (const auto& [k, v] : UrlEncoding::decodeFields(r.body)) names.push_back(k);
            out.emplace_back(r.target, names);
        }
        return out;
    }
};

TEST_F(DevFacebookFixture, SignInAsksTheUserThenOpensTheSessionAndReadsTheProfile) {
    model.expires = 1900000000;
    EXPECT_TRUE(fb.create());
    EXPECT_FALSE(fb.create());
    signIn();
    EXPECT_EQ(notices, std::vector<SocialNotice>{SocialNotice::LoginSucceeded});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, ConsentRequest::Kind::Login);
    EXPECT_EQ(asked[0].userName, "Dev Player");
    EXPECT_TRUE(fb.isSessionOpen());
    EXPECT_EQ(fb.accessToken(), "tok-1000001");
    EXPECT_EQ(fb.expirationDate(), std::optional<int64_t>(1900000000));
    EXPECT_TRUE(fb.hasPermission("email"));
    EXPECT_FALSE(fb.hasPermission("publish_actions"));

    std::optional<std::string> profile;
    // A separate flag is needed because an empty profile is also a possible result and can't show
    // whether the callback ran.
    bool got = false;
    fb.requestProfile({"id", "name"}, [&](std::optional<std::string> p) {
        profile = p;
        got = true;
    });
    ASSERT_TRUE(pumpUntil([&] { return got; }));
    ASSERT_TRUE(profile);
    EXPECT_EQ(nlohmann::json::parse(*profile)["fields_asked"], "id,name");

    const auto s = seen();
    // Sign-in accounts for two requests, the user lookup and the login; requestProfile adds the
    // third.
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0], (std::pair<std::string, Fields>{"/fb/test_user", {"app_id"}}));
    EXPECT_EQ(s[1], (std::pair<std::string, Fields>{"/fb/login", {"app_id", "user_id", "permissions"}}));
    EXPECT_EQ(s[2], (std::pair<std::string, Fields>{"/fb/me", {"access_token", "fields"}}));
    // Request 1 is the login and its field 2 is permissions: the three names travel as one
    // comma-separated value.
    EXPECT_EQ(UrlEncoding::decodeFields(server.requests()[1].body)[2].second, "email,public_profile,user_friends");
    // The access token must not reach the log; its "tok-" prefix is enough to spot it.
    for (const auto& l : logs) EXPECT_EQ(l.find("tok-"), std::string::npos);
}

TEST_F(DevFacebookFixture, CancelRefusalAndBrokenRepliesEndTheWayTheyShould) {
    answer = false;
    signIn();
    EXPECT_EQ(notices.back(), SocialNotice::LoginCancelled);
    EXPECT_EQ(server.requests().size(), 1u);  // nothing after the dialog
    EXPECT_FALSE(fb.isSessionOpen());

    answer = true;
    // The user agrees this time, but the login route answers 400, which must be reported as a
    // failure and not as a cancellation.
    model.refuseLogin = true;
    notices.clear();
    signIn();
    EXPECT_EQ(notices.back(), SocialNotice::LoginFailed);
    EXPECT_FALSE(fb.isSessionOpen());

    model.refuseLogin = false;
    // Affects only /fb/me, which sign-in does not call.
    model.brokenProfile = true;
    notices.clear();
    signIn();
    EXPECT_EQ(fb.expirationDate(), std::nullopt);  // 0 means no expiry
    bool got = false;
    // Starts with a value so that the final check proves the callback delivered nullopt.
    std::optional<std::string> profile = "x";
    fb.requestProfile({"id"}, [&](std::optional<std::string> p) {
        profile = p;
        got = true;
    });
    ASSERT_TRUE(pumpUntil([&] { return got; }));
    EXPECT_FALSE(profile);
}

TEST_F(DevFacebookFixture, PermissionsShareInviteEventsAndFeedPost) {
    signIn();
    notices.clear();
    fb.refreshSessionPermissions();
    ASSERT_TRUE(pumpUntil([&] { return !notices.empty(); }));
    EXPECT_EQ(notices.back(), SocialNotice::SessionPermissionsRefreshed);
    fb.requestNewPublishPermissions({"publish_actions"});
    // notices was cleared after sign-in, so the refresh left one entry and this answer makes two.
    ASSERT_TRUE(pumpUntil([&] { return notices.size() == 2; }));
    EXPECT_EQ(notices.back(), SocialNotice::PublishPermissionsUpdated);
    EXPECT_TRUE(fb.hasPermission("publish_actions"));

    std::vector<DialogOutcome> outcomes;
    fb.shareDialog({"Title", "Desc", "https://link", "https://pic"}, [&](DialogOutcome o) { outcomes.push_back(o); });
    ASSERT_TRUE(pumpUntil([&] { return outcomes.size() == 1; }));
    EXPECT_EQ(outcomes[0], DialogOutcome::Finished);
    answer = false;
    // Taken before the refused share, which must add no request, and used again below as the base
    // for counting later ones.
    const size_t before = server.requests().size();
    fb.shareDialog({"Title", "Desc", "https://link", "https://pic"}, [&](DialogOutcome o) { outcomes.push_back(o); });
    EXPECT_EQ(outcomes.back(), DialogOutcome::Cancelled);
    EXPECT_EQ(server.requests().size(), before);
    answer = true;
    fb.appInviteDialog("https://fb.me/app-1", "https://cdn/invite.png",
                       [&](DialogOutcome o) { outcomes.push_back(o); });
    ASSERT_TRUE(pumpUntil([&] { return outcomes.size() == 3; }));
    EXPECT_EQ(outcomes.back(), DialogOutcome::Finished);
    EXPECT_EQ(notices.back(), SocialNotice::AppInviteOpened);
    fb.logEvent("FB_INITIATED_GG");
    fb.graphPost(
        "/me/feed",
        {{"message", ""}, {"link", "l"}, {"caption", "c"}, {"name", "n"}, {"description", "d"}, {"picture", "p"}});
    ASSERT_TRUE(pumpUntil([&] { return transport.activeCount() == 0; }));
    // logEvent and graphPost are given no callback, so the test waits until the transport is idle
    // and the server has seen three more requests: the invite, the event and the feed post.
    ASSERT_TRUE(server.waitForRequests(before + 3, 5000));

    const auto s = seen();
    auto find = [&](const std::string& target) {
        for (const auto& [t, names] : s)
            if (t == target) return names;
        // Stands for a target that was never requested; it matches none of the lists below, so the
        // comparison fails and shows it.
        return Fields{"<none>"};
    };
    EXPECT_EQ(find("/fb/permissions"), (Fields{"access_token"}));
    EXPECT_EQ(find("/fb/request_permissions"), (Fields{"access_token", "permissions"}));
    EXPECT_EQ(find("/fb/share"), (Fields{"access_token", "name", "description", "link", "picture"}));
    EXPECT_EQ(find("/fb/app_invite"), (Fields{"access_token", "app_link", "preview_image"}));
    EXPECT_EQ(find("/fb/app_event"), (Fields{"app_id", "name", "user_id"}));
    // The message was passed as an empty string and must still be sent as a field.
    EXPECT_EQ(find("/fb/graph/me/feed"),
              (Fields{"access_token", "message", "link", "caption", "name", "description", "picture"}));

    fb.closeSession();
    EXPECT_FALSE(fb.isSessionOpen());
    // The session closes and the notice arrives before any pumping; the logout request is only
    // waited for afterwards. s was taken before it, hence one more than its size.
    EXPECT_EQ(notices.back(), SocialNotice::LoggedOut);
    ASSERT_TRUE(pumpUntil([&] { return transport.activeCount() == 0; }));
    ASSERT_TRUE(server.waitForRequests(s.size() + 1, 5000));
    EXPECT_EQ(server.requests().back().target, "/fb/logout");
}

TEST(DevFacebookOffline, EmptyBaseMeansNoFacebookAndNothingIsSent) {
    FakeTransport transport;
    HttpClient http(transport);
    DevFacebook fb(http, "");
    std::vector<SocialNotice> notices;
    fb.setNoticeHandler([&](SocialNotice n) { notices.push_back(n); });
    EXPECT_FALSE(fb.available());
    EXPECT_FALSE(fb.create());
    fb.openSessionWithReadPermissions({"email"});
    fb.logEvent("X");
    // The callback would push a notice, so the empty list at the end also proves that it was not
    // called.
    fb.shareDialog({}, [&](DialogOutcome) { notices.push_back(SocialNotice::LoginFailed); });
    transport.poll();
    EXPECT_TRUE(transport.requests().empty());
    EXPECT_TRUE(notices.empty());
}

TEST(DevFacebookOffline, UnreachableServerFailsTheSignIn) {
    CurlTransport transport;
    HttpClient http(transport);
    // Nothing listens on this port, so the first request, the user lookup, already fails. No
    // consent prompt is set because sign-in does not get that far.
    DevFacebook fb(http, "http://127.0.0.1:" + std::to_string(TestHttpServer::closedPort()) + "/fb/",
                   [](const std::string&) {});
    std::vector<SocialNotice> notices;
    fb.setNoticeHandler([&](SocialNotice n) { notices.push_back(n); });
    fb.openSessionWithReadPermissions({"email"});
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // If no notice comes within five seconds the loop just ends, and the comparison below fails on
    // an empty list.
    while (notices.empty() && std::chrono::steady_clock::now() < end) {
        transport.wait(20);
        transport.poll();
    }
    EXPECT_EQ(notices, std::vector<SocialNotice>{SocialNotice::LoginFailed});
}
}  // namespace
