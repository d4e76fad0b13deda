// Automatic sign-in, the Facebook sign-in and the ways out.
#include <cstdlib>
#include <ctime>

#include "SocialFixture.h"

namespace {
using Fields = std::vector<std::string>;
// A usable e-mail login: automatic sign-in refreshes it, and its type and status are what the
// tests below vary.
const char* kNormalSave = R"({"type":"normal","status":"LOGIN_OK","user_id":"42","zemtoken":"tk"})";

// A new process: every static of the services back to its start, the credential store kept.
void restartProcess(SocialFixture& f) {
    SocialFixture::resetAll();
    f.SetUp();
}

TEST_F(SocialFixture, RegistrationIsSavedAsLoginOkAndSignsInAtTheNextStart) {
    Fbsocial::start(stage);
    replyJson("register", R"({"type":"normal","status":"REGISTER_OK","user_id":"5","zemtoken":"r1"})");
    Fbsocial::doRegister({{"username", "a"}, {"email", "e"}, {"password", "b"}, {"target", "android"}});
    pump();
    ASSERT_EQ(connects.size(), 1u);

    restartProcess(*this);
    transport.clearRequests();
    connects.clear();
    heard.clear();
    // The refresh answers with a new token, so the checks can tell the two apart: r1 must be sent
    // as proof, and r2 must be used for the connection and replace r1 in the store.
    replyJson("reset_token", R"({"type":"normal","status":"LOGIN_OK","user_id":"5","zemtoken":"r2"})");
    Fbsocial::start(stage);
    Fbsocial::doAutoLogin();
    pump();
    ASSERT_EQ(transport.requests().size(), 1u);
    EXPECT_EQ(transport.requests()[0].url, std::string(AUTH) + "reset_token");
    const auto verificare = Fbsocial::decodeMsg(field(fieldsOf(0), "verificare"));
    EXPECT_EQ(verificare.value("status", ""), "LOGIN_OK");
    EXPECT_EQ(verificare.value("zemtoken", ""), "r1");
    // ON_AUTO_LOGIN is announced when the saved login is found usable, and ON_AUTH when the
    // service has accepted it.
    EXPECT_EQ(heard, (Fields{"ON_AUTO_LOGIN", "ON_AUTH"}));
    ASSERT_EQ(connects.size(), 1u);
    EXPECT_EQ(connects[0].token, "r2");
    EXPECT_EQ(Fbsocial::decodeMsg(saved()).value("zemtoken", ""), "r2");
}

TEST_F(SocialFixture, SavedLoginThatIsNotUsableLeadsToTheWelcomeScreen) {
    // Three ways to be unusable: well-formed but with a status other than LOGIN_OK, broken JSON,
    // and empty text. None may throw or reach the service, and each must leave the store cleared.
    for (const std::string& bad : Fields{R"({"type":"normal","status":"REGISTER_OK","user_id":"5"})", "{broken", ""}) {
        SCOPED_TRACE(bad);
        scenes.clear();
        heard.clear();
        transport.clearRequests();
        restartProcess(*this);
        credentials.save(Fbsocial::LOGIN_SAVED_VALUE, bad);
        Fbsocial::start(stage);
        EXPECT_FALSE(Fbsocial::isLogged());
        Fbsocial::doAutoLogin();
        pump();
        EXPECT_EQ(heard, (Fields{"ON_AUTO_LOGIN_ERROR"}));
        EXPECT_EQ(scenes, (Fields{"Welcome"}));
        EXPECT_EQ(saved(), "");
        EXPECT_TRUE(transport.requests().empty());
    }
}

TEST_F(SocialFixture, AutoLoginOffDoesNothing) {
    credentials.save(Fbsocial::LOGIN_SAVED_VALUE, kNormalSave);
    Fbsocial::start(stage);
    // The saved login is usable, so the switch alone is what holds the sign-in back. start() does
    // not sign in by itself either, since nothing has been heard at the end.
    Fbsocial::AUTO_LOGIN = false;
    Fbsocial::doAutoLogin();
    pump();
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(transport.requests().empty());
}

TEST_F(SocialFixture, SavedFacebookLoginOpensTheFacebookSignInInsteadOfARefresh) {
    credentials.save(Fbsocial::LOGIN_SAVED_VALUE, R"({"type":"facebook","status":"LOGIN_OK","user_id":"9"})");
    Fbsocial::start(stage);
    Fbsocial::doAutoLogin();
    pump();
    // The Facebook path begins with the read permissions and posts to login_facebook. A saved
    // Facebook login is not sent as proof to reset_token.
    ASSERT_FALSE(fb.readPermissionRequests.empty());
    ASSERT_FALSE(transport.requests().empty());
    for (const auto& r : transport.requests()) EXPECT_NE(r.url, std::string(AUTH) + "reset_token");
    EXPECT_EQ(transport.requests()[0].url, std::string(AUTH) + "login_facebook");
}

TEST_F(SocialFixture, SecondSessionStartSubscribesNothingAgainAndLogsTheAppEventAgain) {
    Fbsocial::FACEBOOK_APP_ID = "app-77";
    Fbsocial::start(stage);
    Fbsocial::start(stage);
    // Creating and initialising the extension happens once, while the app event is sent at each
    // start, so the two are counted separately.
    EXPECT_EQ(fb.creates, 1);
    EXPECT_EQ(fb.initAppId, "app-77");
    EXPECT_EQ(std::count(fb.calls.begin(), fb.calls.end(), "init"), 1);
    EXPECT_EQ(fb.events, (Fields{"FB_INITIATED_GG", "FB_INITIATED_GG"}));
    // One handler per event: a refused refresh leads to the welcome screen once.
    stage.dispatch(SocialEvents::ON_AUTO_LOGIN_ERROR);
    EXPECT_EQ(scenes, (Fields{"Welcome"}));
    // A second event target is not taken either.
    zem::EventDispatcher other;
    Fbsocial::start(other);
    // The first target stays in place. The second one is a local object, and a pointer kept to it
    // would outlive it.
    EXPECT_EQ(Fbsocial::stage, &stage);
}

TEST_F(SocialFixture, WithoutTheExtensionNothingIsSetUpOrLogged) {
    fb.isAvailable = false;
    Fbsocial::start(stage);
    Fbsocial::doLoginFacebook();
    EXPECT_TRUE(fb.calls.empty());
    // The event target is stored even though there is no extension, because the e-mail sign-in
    // reports through it too.
    EXPECT_EQ(Fbsocial::stage, &stage);
}

TEST_F(SocialFixture, FacebookSignInRequestsTheProfileAndPostsItWithTheToken) {
    fb.token = "EAAB-secret";
    fb.profile = R"({"id":"1001","name":"Test User","locale":"en_GB"})";
    replyJson("login_facebook", R"({"type":"facebook","status":"LOGIN_OK","user_id":"9","zemtoken":"f"})");
    Fbsocial::start(stage);
    Fbsocial::doLoginFacebook();
    pump();
    ASSERT_EQ(fb.readPermissionRequests.size(), 1u);
    EXPECT_EQ(fb.readPermissionRequests[0], (Fields{"email", "public_profile", "user_friends"}));
    ASSERT_EQ(fb.profileFieldRequests.size(), 1u);
    EXPECT_EQ(fb.profileFieldRequests[0], (Fields{"gender", "locale", "link", "id", "updated_time", "verified",
                                                  "timezone", "name", "first_name", "last_name"}));
    ASSERT_EQ(transport.requests().size(), 1u);
    const auto f = fieldsOf(0);
    // Compared as parsed values, so the spacing of the posted profile does not matter.
    EXPECT_EQ(Fbsocial::decodeMsg(field(f, "fb_obj")), Fbsocial::decodeMsg(*fb.profile));
    // No expiry date was given, and the field then carries the word null as a string, not a JSON
    // null.
    EXPECT_EQ(field(f, "fb_obj_tok"), R"({"accessToken":"EAAB-secret","expireDate":"null"})");
    EXPECT_TRUE(Fbsocial::loginWithFacebook);
    EXPECT_EQ(connects.size(), 1u);
    // The token belongs in the posted form and must not turn up in any log line.
    for (const auto& line : logs) EXPECT_EQ(line.find("EAAB-secret"), std::string::npos) << line;
}

TEST_F(SocialFixture, ExpireDateIsTheLocalDateText) {
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(Fbsocial::expireDateText(1700000000), "Tue Nov 14 22:13:20 GMT+0000 2023");
    EXPECT_EQ(Fbsocial::expireDateText(1704067200 + 5 * 86400 + 3600 * 7 + 5), "Sat Jan 6 07:00:05 GMT+0000 2024");
    setenv("TZ", "America/St_Johns", 1);  // a half-hour offset, negative
    tzset();
    EXPECT_EQ(Fbsocial::expireDateText(1700000000), "Tue Nov 14 18:43:20 GMT-0330 2023");
    EXPECT_EQ(Fbsocial::expireDateText(std::nullopt), "null");
    if (old) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST_F(SocialFixture, CancelledOrFailedFacebookSignInReturnsToWelcomeWithTheSavedLoginCleared) {
    for (auto outcome : {zem::ScriptedFacebook::Outcome::Cancel, zem::ScriptedFacebook::Outcome::Failure}) {
        scenes.clear();
        // Saved anew in each round, because the first outcome has already cleared it. The repeated
        // start() adds no second handler, so Welcome still appears once per round.
        credentials.save(Fbsocial::LOGIN_SAVED_VALUE, kNormalSave);
        fb.login = outcome;
        Fbsocial::start(stage);
        Fbsocial::doLoginFacebook();
        pump();
        EXPECT_EQ(scenes, (Fields{"Welcome"}));
        EXPECT_EQ(saved(), "");
        EXPECT_TRUE(transport.requests().empty());
    }
}

TEST_F(SocialFixture, FailedProfileRequestReturnsToWelcome) {
    // The login itself succeeds here and just the profile is missing. Without it there is nothing
    // to post, and the Facebook flag must stay off.
    fb.profile = std::nullopt;
    Fbsocial::start(stage);
    Fbsocial::doLoginFacebook();
    pump();
    EXPECT_EQ(scenes, (Fields{"Welcome"}));
    EXPECT_FALSE(Fbsocial::loginWithFacebook);
    EXPECT_TRUE(transport.requests().empty());
}

TEST_F(SocialFixture, ExistingSessionAsksForPublishPermissionAndSignsIn) {
    fb.openSessionNow();
    Fbsocial::start(stage);
    Fbsocial::doLoginFacebook();
    // Checked before the pump: with an open session the flag is set within the call and does not
    // wait for the service's reply.
    EXPECT_TRUE(Fbsocial::loginWithFacebook);
    pump();
    EXPECT_TRUE(fb.readPermissionRequests.empty());
    EXPECT_EQ(fb.publishRequests, (std::vector<Fields>{{"publish_actions"}}));
    ASSERT_EQ(transport.requests().size(), 1u);
    EXPECT_EQ(transport.requests()[0].url, std::string(AUTH) + "login_facebook");
    // Once granted, the permission is not asked for again.
    Fbsocial::doLoginFacebook();
    pump();
    EXPECT_EQ(fb.publishRequests.size(), 1u);
}

TEST_F(SocialFixture, NormalLogoutKeepsTheSavedLoginAndFinalLogoutClearsIt) {
    credentials.save(Fbsocial::LOGIN_SAVED_VALUE, kNormalSave);
    Fbsocial::IS_LOGGED = true;
    Fbsocial::normalLogout();
    EXPECT_FALSE(Fbsocial::IS_LOGGED);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(saved(), kNormalSave);
    // isLogged() looks at the saved login and not at IS_LOGGED, so after a normal logout the next
    // start can still sign in automatically.
    EXPECT_TRUE(Fbsocial::isLogged().has_value());

    fb.openSessionNow();
    Fbsocial::loginWithFacebook = true;
    Fbsocial::IS_LOGGED = true;
    Fbsocial::finalDoLogOut();
    EXPECT_EQ(leaves, 2);
    EXPECT_EQ(saved(), "");
    // saved() gives an empty string in this state, so the store is asked directly whether the
    // entry is really gone.
    EXPECT_FALSE(credentials.load(Fbsocial::LOGIN_SAVED_VALUE).has_value());
    EXPECT_FALSE(Fbsocial::loginWithFacebook);
    EXPECT_FALSE(fb.isSessionOpen());
}

TEST_F(SocialFixture, DoLogOutLeavesAnEMailSessionsFacebookAlone) {
    fb.openSessionNow();
    // The flag decides whether a logout closes the Facebook session. An open session that did not
    // sign the player in stays open.
    Fbsocial::loginWithFacebook = false;
    Fbsocial::doLogOut();
    EXPECT_TRUE(fb.isSessionOpen());
}

TEST_F(SocialFixture, OnAuthWithAnotherTypeDoesNothing) {
    Fbsocial::start(stage);
    // The event is dispatched without any request, so the handler alone is tested. A status of
    // LOGIN_OK is not enough: it also wants the type normal, as the second event shows.
    stage.dispatchEvent(*std::make_unique<SocialEvents>(SocialEvents::ON_AUTH,
                                                        std::string(R"({"type":"facebook","status":"LOGIN_OK"})")));
    EXPECT_TRUE(connects.empty());
    EXPECT_FALSE(Fbsocial::IS_LOGGED);
    SocialEvents normal(SocialEvents::ON_AUTH, std::string(kNormalSave));
    stage.dispatchEvent(normal);
    ASSERT_EQ(connects.size(), 1u);
    EXPECT_TRUE(Fbsocial::IS_LOGGED);
    EXPECT_FALSE(Fbsocial::loginWithFacebook);
}
}  // namespace
