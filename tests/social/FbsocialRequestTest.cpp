// The account service's requests and the handling of its replies.
#include "SocialFixture.h"

namespace {
using Fields = std::vector<std::string>;

// One service path, the call that should reach it, and the exact field names in the order of the
// posted form.
struct FormCase {
    const char* path;
    std::function<void()> send;
    Fields expected;
};

TEST_F(SocialFixture, EveryPathPostsIdFirstThenItsFieldsInOrder) {
    Fbsocial::start(stage);
    const Fbsocial::Json saved = {{"type", "normal"}, {"status", "LOGIN_OK"}, {"user_id", "7"}};
    const std::vector<FormCase> cases = {
        {"login",
         [] {
             Fbsocial::doLogin({{"username", "ann"}, {"password", "pw"}, {"target", "android"}});
         },
         {"id", "username", "password", "target"}},
        {"register",
         [] {
             Fbsocial::doRegister({{"username", "ann"}, {"email", "a@b.c"}, {"password", "pw"}, {"target", "android"}});
         },
         {"id", "username", "email", "password", "target"}},
        {"forgot",
         [] {
             Fbsocial::doForgotPassword({{"username", "ann"}});
         },
         {"id", "username"}},
        {"reset_token", [&] { Fbsocial::getAuth(saved); }, {"id", "target", "verificare"}},
        {"login_facebook",
         [this] {
             fb.openSessionNow();
             Fbsocial::doLoginFacebook();
             fb.poll();
         },
         {"id", "target", "fb_obj", "fb_obj_tok"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        transport.clearRequests();
        c.send();
        ASSERT_EQ(transport.requests().size(), 1u);
        const auto& req = transport.requests()[0];
        EXPECT_EQ(req.method, "POST");
        EXPECT_EQ(req.url, std::string(AUTH) + c.path);
        const auto fields = fieldsOf(0);
        EXPECT_EQ(names(fields), c.expected);
        EXPECT_EQ(fields.front().second, "1700000000123");
        if (field(fields, "target") != "<missing>") {
            EXPECT_EQ(field(fields, "target"), "android");
        }
        pump();
    }
}

TEST_F(SocialFixture, TokenRefreshCarriesTheSavedObjectAsJson) {
    Fbsocial::getAuth({{"type", "normal"}, {"status", "LOGIN_OK"}, {"user_id", "7"}, {"zemtoken", "t"}});
    EXPECT_EQ(field(fieldsOf(0), "verificare"),
              R"({"type":"normal","status":"LOGIN_OK","user_id":"7","zemtoken":"t"})");
}

TEST_F(SocialFixture, UnreachableServiceIsNotRetriedAndShowsTheLoginErrorPopup) {
    Fbsocial::start(stage);
    transport.fail(std::string(AUTH) + "login");
    Fbsocial::doLogin({{"username", "ann"}, {"password", "pw"}, {"target", "android"}});
    pump();
    EXPECT_EQ(transport.requests().size(), 1u);
    EXPECT_EQ(heard, (Fields{"ON_ERROR"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], std::make_pair(std::string("txt:LOGIN_ERROR"), std::string("welcome_simple")));
    EXPECT_EQ(Fbsocial::pendingRequests(), 0u);
}

// One scripted reply and everything it may change: the events heard, the connections made, the
// saved login, the popup and the scenes. An empty errorBehaviour means that no popup is expected.
struct ReplyCase {
    const char* name;
    const char* path;
    std::string reply;
    Fields events;
    int connects;
    // The word "keep" is a further marker: the login saved before the request must still be there
    // unchanged.
    std::string savedAfter;  // "=" the reply text, "" cleared, else exact text
    std::string errorBehaviour;
    std::vector<std::string> scenes;
};

TEST_F(SocialFixture, ReplyTable) {
    const std::string oldSave = R"({"type":"normal","status":"LOGIN_OK","user_id":"1","zemtoken":"old"})";
    const std::vector<ReplyCase> cases = {
        {"login accepted",
         "login",
         R"({"type":"normal","status":"LOGIN_OK","user_id":"42","zemtoken":"tk"})",
         {"ON_LOGIN"},
         1,
         "=",
         "",
         {}},
        {"login refused: told on the form, no popup",
         "login",
         R"({"type":"normal","status":"LOGIN_BAD","err_code":"E_PASS"})",
         {"ON_LOGIN_ERROR"},
         0,
         "",
         "",
         {}},
        {"facebook accepted",
         "login_facebook",
         R"({"type":"facebook","status":"LOGIN_OK","user_id":"9","zemtoken":"f"})",
         {"ON_LOGIN"},
         1,
         "=",
         "",
         {}},
        {"facebook refused",
         "login_facebook",
         R"({"type":"facebook","status":"NO"})",
         {"ON_SERVER_DATA_ERROR"},
         0,
         "",
         "welcome",
         {}},
        {"register accepted",
         "register",
         R"({"type":"normal","status":"REGISTER_OK","user_id":"5","zemtoken":"r","freq":"3,4"})",
         {"ON_REGISTER"},
         1,
         R"({"type":"normal","status":"LOGIN_OK","user_id":"5","zemtoken":"r","freq":"3,4"})",
         "",
         {}},
        {"register refused",
         "register",
         R"({"type":"normal","status":"TAKEN","err_code":"ERR_USER"})",
         {"ON_REGISTER_ERROR"},
         0,
         "keep",
         "",
         {}},
        {"refresh accepted",
         "reset_token",
         R"({"type":"normal","status":"LOGIN_OK","user_id":"6","zemtoken":"n","freq":"8"})",
         {"ON_AUTH"},
         1,
         "=",
         "",
         {}},
        {"refresh of another type",
         "reset_token",
         R"({"type":"facebook","status":"LOGIN_OK","user_id":"6"})",
         {"ON_AUTH"},
         0,
         "=",
         "",
         {}},
        {"refresh refused",
         "reset_token",
         R"({"type":"normal","status":"EXPIRED"})",
         {"ON_AUTO_LOGIN_ERROR"},
         0,
         "",
         "",
         {"Welcome"}},
        {"reset accepted", "forgot", R"({"type":"normal","status":"FORGOT_OK"})", {"ON_FORGOT"}, 0, "keep", "", {}},
        {"reset refused",
         "forgot",
         R"({"type":"normal","status":"NOPE","err_code":"ERR_NO_USER"})",
         {"ON_FORGOT_ERROR"},
         0,
         "keep",
         "",
         {}},
        {"no type", "login", R"({"status":"LOGIN_OK","user_id":"1"})", {}, 0, "keep", "welcome", {}},
        {"not json", "register", "<html>502</html>", {}, 0, "keep", "welcome", {}},
        {"json but not an object", "forgot", "[1,2]", {}, 0, "keep", "welcome", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        connects.clear();
        errors.clear();
        scenes.clear();
        heard.clear();
        transport.clearRequests();
        SetUp();
        credentials.save(Fbsocial::LOGIN_SAVED_VALUE, oldSave);
        Fbsocial::start(stage);
        replyJson(c.path, c.reply);
        const std::string p = c.path;
        if (p == "login") Fbsocial::doLogin({{"username", "a"}, {"password", "b"}, {"target", "android"}});
        if (p == "register")
            Fbsocial::doRegister({{"username", "a"}, {"email", "e"}, {"password", "b"}, {"target", "android"}});
        if (p == "forgot") Fbsocial::doForgotPassword({{"username", "a"}});
        if (p == "reset_token") Fbsocial::getAuth(Fbsocial::decodeMsg(oldSave));
        if (p == "login_facebook") {
            fb.openSessionNow();
            Fbsocial::doLoginFacebook();
        }
        pump();
        EXPECT_EQ(heard, c.events);
        EXPECT_EQ(static_cast<int>(connects.size()), c.connects);
        if (c.savedAfter == "=") EXPECT_EQ(saved(), c.reply);
        else if (c.savedAfter == "keep") EXPECT_EQ(saved(), oldSave);
        else EXPECT_EQ(saved(), c.savedAfter);
        if (c.errorBehaviour.empty()) {
            EXPECT_TRUE(errors.empty());
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].first, "txt:SERVER_DATA_ERROR") << "the text as it is, not looked up as an id";
            EXPECT_EQ(errors[0].second, c.errorBehaviour);
        }
        EXPECT_EQ(scenes, c.scenes);
    }
}

TEST_F(SocialFixture, AcceptedRepliesSetTheSessionFlagsAndConnectWithTheirCredentials) {
    Fbsocial::start(stage);
    replyJson("login_facebook", R"({"type":"facebook","status":"LOGIN_OK","user_id":"9","zemtoken":"f"})");
    fb.openSessionNow();
    Fbsocial::doLoginFacebook();
    pump();
    // Both flags are set by the accepted reply. The registration further down is an e-mail login
    // and must turn loginWithFacebook off again, or a later logout would treat the session as a
    // Facebook one.
    EXPECT_TRUE(Fbsocial::loginWithFacebook);
    EXPECT_TRUE(Fbsocial::IS_LOGGED);
    ASSERT_EQ(connects.size(), 1u);
    EXPECT_EQ(connects[0].uid, "9");
    EXPECT_EQ(connects[0].token, "f");

    // Here user_id is the number 5 and not a string, which the connection must still receive as
    // text.
    replyJson("register", R"({"type":"normal","status":"REGISTER_OK","user_id":5,"zemtoken":"r"})");
    Fbsocial::doRegister({{"username", "a"}, {"email", "e"}, {"password", "b"}, {"target", "android"}});
    pump();
    EXPECT_FALSE(Fbsocial::loginWithFacebook);
    ASSERT_EQ(connects.size(), 2u);
    EXPECT_EQ(connects[1].uid, "5");  // a numeric id is taken as its text
}

TEST_F(SocialFixture, RefusedErrorEventsCarryTheReplyObject) {
    Fbsocial::start(stage);
    std::string errCode;
    auto sub = stage.addEventListener(SocialEvents::ON_REGISTER_ERROR, [&](const zem::Event& e) {
        // A failed ASSERT leaves just this handler, not the test. errCode then stays empty, so the
        // comparison at the end also fails if the handler stops early or never runs.
        auto* se = SocialEvents::of(e);
        ASSERT_NE(se, nullptr);
        ASSERT_NE(se->object(), nullptr);
        errCode = se->object()->value("err_code", "");
    });
    replyJson("register", R"({"type":"normal","status":"TAKEN","err_code":"ERR_USER"})");
    Fbsocial::doRegister({{"username", "a"}, {"email", "e"}, {"password", "b"}, {"target", "android"}});
    pump();
    EXPECT_EQ(errCode, "ERR_USER");
}

TEST_F(SocialFixture, FreqOfTheReplyOverridesTheAdFrequencies) {
    AdMobCore::FREQ = {"1", "2", "3", "4"};
    // Two values against four entries: positions 0 and 1 become 9 and 8, and positions 2 and 3
    // keep 3 and 4.
    replyJson("reset_token", R"({"type":"normal","status":"LOGIN_OK","freq":"9,8"})");
    Fbsocial::start(stage);
    Fbsocial::getAuth({{"type", "normal"}});
    pump();
    EXPECT_EQ(AdMobCore::FREQ, (std::vector<std::string>{"9", "8", "3", "4"}));
    // A reply without freq must leave the earlier override in place instead of restoring the
    // values from before it.
    replyJson("reset_token", R"({"type":"normal","status":"LOGIN_OK"})");
    Fbsocial::getAuth({{"type", "normal"}});
    pump();
    EXPECT_EQ(AdMobCore::FREQ, (std::vector<std::string>{"9", "8", "3", "4"}));
}

TEST(AdMobCoreTest, OverrideFreqReplacesElementwise) {
    AdMobCore::reset();
    AdMobCore::FREQ = {"1", "2", "3", "4"};
    AdMobCore::overrideFreq("5,6");
    EXPECT_EQ(AdMobCore::FREQ, (std::vector<std::string>{"5", "6", "3", "4"}));
    // No value at all means no change, which is how a reply without the field ends up here.
    AdMobCore::overrideFreq(std::nullopt);
    EXPECT_EQ(AdMobCore::FREQ, (std::vector<std::string>{"5", "6", "3", "4"}));
    // Starting from an empty list, "7,,9" extends it to three entries. The empty middle part is
    // kept as an empty string, so that 9 stays at position 2.
    AdMobCore::FREQ.clear();
    AdMobCore::overrideFreq("7,,9");
    EXPECT_EQ(AdMobCore::FREQ, (std::vector<std::string>{"7", "", "9"}));
    // FREQ is static, so it is put back for the tests that run later in the same process.
    AdMobCore::reset();
}
}  // namespace
