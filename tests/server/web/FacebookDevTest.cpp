// The development Facebook as the client's DevFacebook speaks to it: sign-in, profile,
// permissions, dialogs, app events and the feed post, refusals with an "error" member.
#include "WebFixture.h"

#include "web/WebEvents.h"

namespace zemtest {
namespace {

// Requests go through postJson where the parsed body is enough, and through post where the HTTP
// status itself is checked.
class FacebookDevTest : public WebFixture {
protected:
    // Makes a test user, then logs that user in, because /fb/login needs the id the first call
    // returned. A reply without a token gives an empty string, so a failed sign-in shows up in the
    // caller's own checks.
    std::string signIn(const std::string& perms = "email,public_profile,user_friends") {
        auto user = postJson("/fb/test_user", {{"app_id", "100000000000001"}});
        auto s =
            postJson("/fb/login", {{"app_id", "100000000000001"}, {"user_id", user["id"]}, {"permissions", perms}});
        return s.value("access_token", "");
    }
};

TEST_F(FacebookDevTest, ASessionFromSignInToLogout) {
    auto user = postJson("/fb/test_user", {{"app_id", "100000000000001"}});
    EXPECT_EQ(user["name"], "Dana Tester");
    auto session = postJson(
        "/fb/login",
        {{"app_id", "100000000000001"}, {"user_id", user["id"]}, {"permissions", "email,public_profile,user_friends"}});
    const std::string token = session["access_token"];
    EXPECT_GE(token.size(), 32u);
    EXPECT_GT(session["expires"].get<int64_t>(), scheduler.wallSeconds());
    EXPECT_EQ(session["granted"], (nlohmann::json{"email", "public_profile", "user_friends"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM web_fb_tokens WHERE token_hash = '" + token + "'"), 0);  // kept hashed

    // The field list leaves out email although the email permission was granted, so its absence
    // below shows that the fields, and not the permissions alone, decide what comes back.
    auto me = postJson("/fb/me",
                       {{"access_token", token},
                        {"fields", "gender,locale,link,id,updated_time,verified,timezone,name,first_name,last_name"}});
    for (const char* field :
         {"gender", "locale", "link", "id", "updated_time", "verified", "timezone", "name", "first_name", "last_name"})
        EXPECT_TRUE(me.contains(field)) << field;
    EXPECT_FALSE(me.contains("email"));  // not asked for
    EXPECT_EQ(me["id"], user["id"]);

    auto publish = postJson("/fb/request_permissions", {{"access_token", token}, {"permissions", "publish_actions"}});
    // Three permissions from the sign-in and the new one make 4: the reply carries the whole
    // granted set, not just the addition.
    EXPECT_EQ(publish["granted"].size(), 4u);
    EXPECT_EQ(postJson("/fb/permissions", {{"access_token", token}})["granted"], publish["granted"]);

    auto share = postJson("/fb/share", {{"access_token", token},
                                        {"name", "Daily bonus"},
                                        {"description", "d"},
                                        {"link", "http://x/app"},
                                        {"picture", "http://x/cdn/a.png"}});
    EXPECT_TRUE(share.contains("post_id"));
    EXPECT_FALSE(postJson("/fb/app_invite", {{"access_token", token}, {"app_link", "http://x"}, {"preview_image", "p"}})
                     .contains("error"));
    // An empty message is accepted; the post still gets an id.
    EXPECT_TRUE(
        postJson("/fb/graph/me/feed", {{"access_token", token}, {"message", ""}, {"name", "Level 4"}}).contains("id"));
    EXPECT_FALSE(
        postJson("/fb/app_event", {{"app_id", "100000000000001"}, {"name", "FB_INITIATED_GG"}, {"user_id", ""}})
            .contains("error"));
    // One successful call of each kind was made above, so each kind has exactly one event.
    EXPECT_EQ(WebEvents::count(db, "fb_share"), 1);
    EXPECT_EQ(WebEvents::count(db, "fb_invite"), 1);
    EXPECT_EQ(WebEvents::count(db, "fb_feed"), 1);
    EXPECT_EQ(WebEvents::count(db, "fb_app_event"), 1);

    EXPECT_FALSE(postJson("/fb/logout", {{"access_token", token}}).contains("error"));
    auto after = post("/fb/me", {{"access_token", token}, {"fields", "id"}});
    EXPECT_EQ(after.status, 401);
    EXPECT_TRUE(nlohmann::json::parse(after.body).contains("error"));
}

TEST_F(FacebookDevTest, RefusalsCarryAnErrorMember) {
    const std::string token = signIn();
    struct Case {
        const char* route;
        Fields fields;
        int status;
    };
    // The rows cover a bad token (401), bad values (400) and an unknown route (404). The 404 row
    // carries a valid token, so its refusal comes from the route.
    const Case cases[] = {
        {"/fb/me", {{"access_token", "DEVforged"}, {"fields", "id"}}, 401},
        {"/fb/share", {{"access_token", ""}, {"name", "x"}}, 401},
        {"/fb/permissions", {{"access_token", token + "x"}}, 401},
        {"/fb/login", {{"app_id", "100000000000001"}, {"user_id", "42"}, {"permissions", "email"}}, 400},
        {"/fb/test_user", {{"app_id", ""}}, 400},
        {"/fb/app_event", {{"app_id", "100000000000001"}, {"name", ""}}, 400},
        {"/fb/nothing", {{"access_token", token}}, 404},
    };
    for (const auto& c : cases) {
        auto r = post(c.route, c.fields);
        EXPECT_EQ(r.status, c.status) << c.route;
        // Parsing with exceptions off turns a body that is not JSON into a discarded value, for
        // which contains is false. The check then fails with the route's name instead of throwing
        // out of the loop.
        EXPECT_TRUE(nlohmann::json::parse(r.body, nullptr, false).contains("error")) << c.route;
    }
    // The refused share must leave no event behind.
    EXPECT_EQ(WebEvents::count(db, "fb_share"), 0);
    // Tokens expire.
    scheduler.advance(61LL * 86400 * 1000);
    EXPECT_EQ(post("/fb/me", {{"access_token", token}, {"fields", "id"}}).status, 401);
}

}  // namespace
}  // namespace zemtest
