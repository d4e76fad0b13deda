// The account service: each path's good and refused replies, the issued tokens at the zone
// login, stored fields that carry SQL-special characters, and the sign-in rate limits.
#include "WebFixture.h"

#include "economy/AccountStore.h"
#include "zone/ZoneSession.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace zemtest {
namespace {

// Adds nothing to WebFixture but the suite name; GoogleTest builds a new fixture object for each
// test, so members set in one test do not reach the next.
class AuthTest : public WebFixture {};

TEST_F(AuthTest, RegistrationSignsInAndTheTokenOpensTheZone) {
    auto reply = registerUser("Marta", "marta@example.com", "secret-1");
    EXPECT_EQ(reply["type"], "normal");
    EXPECT_EQ(reply["status"], "REGISTER_OK");
    EXPECT_FALSE(reply.contains("err_code"));
    // The id travels as text, not as a number, which is why it is compared with std::to_string of
    // the account's uid further down. The type checks are fatal because the conversions after them
    // would throw on another type.
    ASSERT_TRUE(reply["user_id"].is_string());
    ASSERT_TRUE(reply["zemtoken"].is_string());
    EXPECT_EQ(reply["zemtoken"].get<std::string>().size(), 32u);  // 128 random bits in hex
    EXPECT_FALSE(reply["freq"].get<std::string>().empty());
    const std::string uid = reply["user_id"];

    // The token is stored hashed only.
    EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE token_hash = '" + reply["zemtoken"].get<std::string>() + "'"),
              0);
    // The wildcards on both sides also catch a password stored with a prefix or a salt around it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM web_logins WHERE password_hash LIKE '%secret-1%'"), 0);

    RecordingSink sink;
    auto z = zoneLogin(sink, uid, reply["zemtoken"]);
    // Fatal, since the next lines dereference the user; the refusal id is printed to tell why the
    // login failed.
    ASSERT_TRUE(z.user) << z.refusal.id;
    EXPECT_EQ(std::to_string(z.user->account.uid), uid);
    EXPECT_EQ(z.user->account.username, "Marta");
    EXPECT_EQ(z.user->account.total_funds, 20000);  // the first-time bonus

    // Login by user name or by e-mail address, in any letter case, gives a fresh working token.
    for (const char* name : {"marta", "MARTA@example.com"}) {
        auto login = postJson("/auth/login", {{"username", name}, {"password", "secret-1"}, {"target", "android"}});
        EXPECT_EQ(login["status"], "LOGIN_OK") << name;
        EXPECT_EQ(login["type"], "normal");
        EXPECT_EQ(login["user_id"], uid);
        // A login issues a token of its own and does not hand out the one from registration again.
        EXPECT_NE(login["zemtoken"], reply["zemtoken"]);
        RecordingSink s2;
        EXPECT_TRUE(zoneLogin(s2, uid, login["zemtoken"]).user) << name;
    }
}

TEST_F(AuthTest, ZoneRefusesAWrongOrExpiredToken) {
    auto reply = registerUser("Niko", "niko@example.com", "secret-1");
    const std::string uid = reply["user_id"];
    RecordingSink sink;
    // The made-up token has the length and alphabet of a real one, 32 hex digits, so a check of
    // its shape alone would not refuse it.
    auto forged = zoneLogin(sink, uid, "0123456789abcdef0123456789abcdef");
    EXPECT_FALSE(forged.user);
    EXPECT_EQ(forged.refusal.id, "EC03");
    // Another account's uid with this token is refused too.
    auto other = registerUser("Olga", "olga@example.com", "secret-1");
    EXPECT_FALSE(zoneLogin(sink, other["user_id"], reply["zemtoken"]).user);
    // 31 days are 2,678,400,000 ms, more than a 32-bit int can hold, so the product must start as
    // long long.
    scheduler.advance(31LL * 86400 * 1000);
    EXPECT_FALSE(zoneLogin(sink, uid, reply["zemtoken"]).user);
}

TEST_F(AuthTest, RegistrationRefusalsNameTheLoginScreensKeys) {
    // This account exists for the two TAKEN cases at the end of the table, which repeat its name
    // and its address in other letter case.
    registerUser("Taken", "taken@example.com", "secret-1");
    struct Case {
        const char* name;
        const char* email;
        const char* password;
        const char* err;
    };
    // Each row breaks one rule and keeps the other fields valid, so the expected key points to
    // that rule. Some literals are cut in two because a hex escape swallows every hex digit after
    // it: "\x8b" written directly before "en" would take the e as a third digit.
    const Case cases[] = {
        {"", "a@example.com", "secret-1", "ACCOUNT_FIELDS_EMPTY"},
        {"Someone", "", "secret-1", "ACCOUNT_FIELDS_EMPTY"},
        {"Someone", "a@example.com", "", "ACCOUNT_FIELDS_EMPTY"},
        {"ab", "a@example.com", "secret-1", "ACCOUNT_USERNAME_INVALID"},
        {"a-name-that-is-much-too-long", "a@example.com", "secret-1", "ACCOUNT_USERNAME_INVALID"},
        {"me@home", "a@example.com", "secret-1", "ACCOUNT_USERNAME_INVALID"},
        {" padded", "a@example.com", "secret-1", "ACCOUNT_USERNAME_INVALID"},
        {"tab\there", "a@example.com", "secret-1", "ACCOUNT_USERNAME_INVALID"},
        {"bad\xff\xfe", "a@example.com", "secret-1", "ACCOUNT_USERNAME_INVALID"},
        // Names that pass for another or for markup.
        {"<b>Victim</b>", "a@example.com", "secret-1", "ACCOUNT_USERNAME_INVALID"},
        {"Tak\xe2\x80\x8b"
         "en",
         "a@example.com", "secret-1", "ACCOUNT_USERNAME_INVALID"},  // zero-width space
        {"Ann\xe2\x80\x8d"
         "a",
         "a@example.com", "secret-1", "ACCOUNT_USERNAME_INVALID"},  // zero-width joiner
        {"\xe2\x80\xae"
         "nekaT",
         "a@example.com", "secret-1", "ACCOUNT_USERNAME_INVALID"},  // right-to-left override
        {"Ta\xe2\x81\xa6"
         "ken",
         "a@example.com", "secret-1", "ACCOUNT_USERNAME_INVALID"},  // left-to-right isolate
        {"\xef\xbb\xbf"
         "Taken",
         "a@example.com", "secret-1", "ACCOUNT_USERNAME_INVALID"},                       // byte-order mark
        {"Ta\xc2\x85ken", "a@example.com", "secret-1", "ACCOUNT_USERNAME_INVALID"},      // C1 control (NEL)
        {"Ta\xe2\x80\xa8ken", "a@example.com", "secret-1", "ACCOUNT_USERNAME_INVALID"},  // line separator
        {"Someone", "no-at-sign", "secret-1", "ACCOUNT_EMAIL_INVALID"},
        {"Someone", "a@nodot", "secret-1", "ACCOUNT_EMAIL_INVALID"},
        {"Someone", "a b@example.com", "secret-1", "ACCOUNT_EMAIL_INVALID"},
        {"Someone", "a@@example.com", "secret-1", "ACCOUNT_EMAIL_INVALID"},
        {"Someone", "a@example.com", "short", "ACCOUNT_PASSWORD_SHORT"},
        {"TAKEN", "new@example.com", "secret-1", "ACCOUNT_USERNAME_TAKEN"},
        {"Fresh", "Taken@Example.com", "secret-1", "ACCOUNT_EMAIL_TAKEN"},
    };
    // Counted after the Taken account is made, so the number must be the same when the loop ends.
    const int64_t accounts = count("SELECT COUNT(*) FROM accounts");
    for (const auto& c : cases) {
        auto r = registerUser(c.name, c.email, c.password);
        EXPECT_EQ(r["type"], "normal") << c.name;
        EXPECT_EQ(r["status"], "REGISTER_ERROR") << c.name << " / " << c.email;
        EXPECT_EQ(r["err_code"], c.err) << c.name << " / " << c.email << " / " << c.password;
        EXPECT_FALSE(r.contains("zemtoken"));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM accounts"), accounts);
    // Accents count as one character each: three of them make a valid name.
    EXPECT_EQ(registerUser("\xc3\xa9\xc3\xa9\xc3\xa9", "e@example.com", "secret-1")["status"], "REGISTER_OK");
    // A name is kept composed (NFC): "e" and a combining acute is the "\xc3\xa9" name above.
    auto decomposed = registerUser(
        "e\xcc\x81"
        "e\xcc\x81"
        "e\xcc\x81",
        "d@example.com", "secret-1");
    // The e-mail address is new, so only the name can clash: the two spellings differ in bytes and
    // are equal once composed.
    EXPECT_EQ(decomposed["err_code"], "ACCOUNT_USERNAME_TAKEN");
    auto rene = registerUser("Rene\xcc\x81", "rene@example.com", "secret-1");
    ASSERT_EQ(rene["status"], "REGISTER_OK");
    // The reply carries the composed name, not the bytes that were sent.
    EXPECT_EQ(rene["username"], "Ren\xc3\xa9");
    // The length limit counts the stored form: 30 code points that compose to 24 characters.
    std::string jose;
    for (int i = 0; i < 6; ++i) jose += "Jose\xcc\x81";
    // The stored form takes 30 bytes, as each accented letter needs two, yet it passes while the
    // 28-character ASCII name in the table is refused. The limit therefore counts neither bytes
    // nor the code points as sent.
    EXPECT_EQ(registerUser(jose, "jose@example.com", "secret-1")["status"], "REGISTER_OK");
}

TEST_F(AuthTest, AFacebookProfileNameIsHeldToTheNameRules) {
    auto session = postJson(
        "/fb/login",
        {{"app_id", "100000000000001"}, {"user_id", "100000000000123"}, {"permissions", "email,public_profile"}});
    const std::string token = session["access_token"];
    nlohmann::json tok = {{"accessToken", token}, {"expireDate", "null"}};
    // Markup, a right-to-left override, an empty name and a control character: a name from a
    // profile gets no exemption from the rules for typed names.
    for (const char* name : {"<b>Victim</b>",
                             "Dana\xe2\x80\xae"
                             "retseT",
                             "", "Dana\x01"}) {
        nlohmann::json profile = {{"id", "100000000000123"}, {"name", name}};
        // The profile and the token are JSON documents sent as text inside form fields, hence the
        // dump calls.
        auto r = postJson("/auth/login_facebook", {{"fb_obj", profile.dump()}, {"fb_obj_tok", tok.dump()}});
        EXPECT_EQ(r["status"], "LOGIN_ERROR") << name;
    }
    // A refused name must not leave the Facebook user linked, or the good profile below would come
    // back to an account that was made during a refusal.
    EXPECT_EQ(count("SELECT COUNT(*) FROM web_facebook"), 0);
    // Same id and same token as in the refused tries; only the name differs, so the name was the
    // reason for the refusals.
    nlohmann::json profile = {{"id", "100000000000123"}, {"name", "Dana Tester"}};
    EXPECT_EQ(postJson("/auth/login_facebook", {{"fb_obj", profile.dump()}, {"fb_obj_tok", tok.dump()}})["username"],
              "Dana Tester");
}

TEST_F(AuthTest, LoginRefusals) {
    registerUser("Pavel", "pavel@example.com", "secret-1");
    struct Case {
        const char* name;
        const char* password;
        const char* err;
    };
    // An unknown name and a wrong password give the same key, so the reply does not tell whether
    // the account exists.
    const Case cases[] = {
        {"Pavel", "wrong-one", "ACCOUNT_BAD_LOGIN"}, {"nobody", "secret-1", "ACCOUNT_BAD_LOGIN"},
        {"", "secret-1", "ACCOUNT_FIELDS_EMPTY"},    {"Pavel", "", "ACCOUNT_FIELDS_EMPTY"},
        {"Pavel", "SECRET-1", "ACCOUNT_BAD_LOGIN"},  // passwords keep their case
    };
    // Pavel gets two wrong passwords in this loop, fewer than the four that make an account wait,
    // so the last row still reports a bad login and not ACCOUNT_TRY_LATER.
    for (const auto& c : cases) {
        auto r = postJson("/auth/login", {{"username", c.name}, {"password", c.password}, {"target", "ios"}});
        EXPECT_EQ(r["type"], "normal");
        EXPECT_EQ(r["status"], "LOGIN_ERROR") << c.name;
        EXPECT_EQ(r["err_code"], c.err) << c.name;
        EXPECT_FALSE(r.contains("zemtoken"));
    }
    EXPECT_EQ(post("/auth/nothing", {}).status, 404);
    WebRequest getLogin;
    getLogin.path = "/auth/login";
    // The path exists but does not take this request's method, which gives 405 where the unknown
    // path above gives 404.
    EXPECT_EQ(web->router().handle(getLogin).status, 405);
}

TEST_F(AuthTest, FailedLoginsMakeTheNextTryWaitLongerButNeverLockOut) {
    auto quinn = registerUser("Quinn", "quinn@example.com", "secret-1");
    // Returns the error key if the reply has one and the status otherwise, so one string
    // comparison covers both success and refusal. The peer is a parameter because waits are kept
    // per account and per address.
    auto login = [&](const std::string& name, const std::string& password, const std::string& peer) {
        auto r = postJson("/auth/login", {{"username", name}, {"password", password}}, peer);
        return r.value("err_code", r.value("status", ""));
    };
    // Three wrong guesses cost nothing; the fourth makes the account wait a second.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(login("Quinn", "guess", "10.0.0." + std::to_string(i)), "ACCOUNT_BAD_LOGIN");
    EXPECT_EQ(login("Quinn", "secret-1", "10.0.0.50"), "LOGIN_OK");  // and a good login clears them
    // The guesses come from different addresses, so the wait that follows belongs to the account
    // and not to a caller. The good login above cleared the count, so all four are needed again.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(login("Quinn", "guess", "10.0.0." + std::to_string(i)), "ACCOUNT_BAD_LOGIN");
    // Even the right password is turned away during the wait, and the lower-case name shows that
    // letter case does not lead around it.
    EXPECT_EQ(login("quinn", "secret-1", "10.0.0.99"), "ACCOUNT_TRY_LATER");
    scheduler.advance(1000);
    EXPECT_EQ(login("quinn", "secret-1", "10.0.0.99"), "LOGIN_OK");
    // Each further failure doubles the wait, up to 30 s: however long someone keeps guessing,
    // the owner gets in at most 30 s after the last guess, never 15 minutes.
    int64_t wait = 1;
    // Uses up the three free failures again after the good login, so the first guess in the loop
    // below is the fourth and brings a wait of one second.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(login("Quinn", "guess", "10.0.1." + std::to_string(i)), "ACCOUNT_BAD_LOGIN");
    for (int i = 0; i < 10; ++i) {
        // The wait from the round before has just run out, so this guess is checked, fails and
        // starts the next wait.
        ASSERT_EQ(login("Quinn", "guess", "10.0.2." + std::to_string(i)), "ACCOUNT_BAD_LOGIN") << i;
        // A try made during the wait is refused without lengthening it; if it counted as a
        // failure, the clock steps below would no longer fit.
        EXPECT_EQ(login("Quinn", "guess", "10.0.3." + std::to_string(i)), "ACCOUNT_TRY_LATER") << i;
        // Stops one second before the end to show that the wait is not shorter than expected. With
        // wait at 4, the clock moves 3 s, the owner is still refused, and the last second then
        // opens the account.
        scheduler.advance((wait - 1) * 1000);
        EXPECT_EQ(login("Quinn", "secret-1", "10.0.4.1"), "ACCOUNT_TRY_LATER") << i;
        scheduler.advance(1000);
        // The waits run 1, 2, 4, 8, 16 and then stay at 30, since doubling 16 would give 32.
        wait = std::min<int64_t>(wait * 2, 30);
    }
    EXPECT_EQ(login("Quinn", "secret-1", "10.0.4.1"), "LOGIN_OK");

    // One address trying many names waits too, and other addresses do not.
    for (int i = 0; i < 11; ++i) login("name" + std::to_string(i), "x", "10.9.9.9");
    // The eleven failures went to eleven different names, so no single account came near its own
    // limit; it is the address that waits, even with Quinn's right password.
    EXPECT_EQ(login("Quinn", "secret-1", "10.9.9.9"), "ACCOUNT_TRY_LATER");
    EXPECT_EQ(login("Quinn", "secret-1", "10.1.1.1"), "LOGIN_OK");
    // A valid saved login renews from that address all the same; a made-up one waits.
    nlohmann::json saved = quinn;
    saved["status"] = "LOGIN_OK";
    // Posts from the address that is waiting, so the outcome depends on the saved login alone.
    auto renew = [&](const nlohmann::json& j) {
        return postJson("/auth/reset_token", {{"target", "android"}, {"verificare", j.dump()}}, "10.9.9.9");
    };
    // Quinn has signed in four times since registering, which makes the registration session the
    // oldest of the five that an account keeps. One more successful login above this line would
    // end that session and make the renewal fail.
    EXPECT_EQ(renew(saved)["status"], "LOGIN_OK");
    nlohmann::json forged = saved;
    forged["zemtoken"] = std::string(32, '0');
    // The user id is real and only the token is wrong, so knowing an account's id is not enough to
    // pass the address wait.
    EXPECT_EQ(renew(forged)["err_code"], "ACCOUNT_TRY_LATER");
    scheduler.advance(60 * 1000);
    // One minute without further failures is enough to free the address.
    EXPECT_EQ(login("Quinn", "secret-1", "10.9.9.9"), "LOGIN_OK");
}

TEST_F(AuthTest, LogoutEndsItsSessionAndAnAccountKeepsAtMostFive) {
    auto reg = registerUser("Lou", "lou@example.com", "secret-1");
    const std::string uid = reg["user_id"];
    std::vector<std::string> tokens = {reg["zemtoken"]};
    // Together with the registration this makes six sessions, one above the limit, with the tokens
    // kept from oldest to newest.
    for (int i = 0; i < 5; ++i)
        tokens.push_back(postJson("/auth/login", {{"username", "Lou"}, {"password", "secret-1"}})["zemtoken"]);
    // Asks the store directly, with the scheduler's clock, so session checks need no zone login.
    auto opens = [&](const std::string& token) {
        return game->store().checkSession(std::stoll(uid), token, scheduler.wallSeconds());
    };
    EXPECT_FALSE(opens(tokens[0]));  // the sixth session ended the oldest
    for (size_t i = 1; i < tokens.size(); ++i) EXPECT_TRUE(opens(tokens[i])) << i;

    // A zone connection that logs out ends the session it came with, and only that one.
    std::vector<std::string> frames;
    // The session writes into frames by reference, so the vector is declared first and outlives
    // it.
    ZoneSession zone(
        *game, scheduler, [&](const std::string& f) { frames.push_back(f); }, [](int) {});
    // The pass field starts with the account id and the token, joined by percent signs.
    zone.onFrame(nlohmann::json{
        {"c", "login"}, {"zone", "appZem"}, {"user", "u"}, {"pass", uid + "%" + tokens[5] + "%0%kessmarlow%4"}}
                     .dump());
    // Without a completed login the logout below would have no session to end, and the test would
    // say nothing.
    ASSERT_TRUE(zone.loggedIn());
    zone.onFrame(R"({"c":"logout"})");
    EXPECT_FALSE(opens(tokens[5]));
    EXPECT_TRUE(opens(tokens[4]));
    RecordingSink sink;
    // The zone must agree with the store: the ended token no longer logs in there either.
    EXPECT_FALSE(zoneLogin(sink, uid, tokens[5]).user);
}

TEST_F(AuthTest, APasswordIsResetWithTheMailedCodeWhileItHolds) {
    auto rosa = registerUser("Rosa", "rosa@example.com", "secret-1");
    const auto outbox = dir / "mail-outbox.txt";
    // Reads the whole outbox again on each call, because later requests add mails to it.
    auto mailed = [&] {
        std::ifstream in(outbox);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // One reply whether the account exists or not; a mail only for the real one.
    auto ok = postJson("/auth/forgot", {{"username", "rosa@example.com"}});
    // Compares the whole object, so an extra field that told a real account from an unknown one
    // would fail here or on the next line.
    EXPECT_EQ(ok, (nlohmann::json{{"type", "normal"}, {"status", "FORGOT_OK"}}));
    EXPECT_EQ(postJson("/auth/forgot", {{"username", "nobody@example.com"}}), ok);
    EXPECT_EQ(postJson("/auth/forgot", {{"username", ""}})["err_code"], "ACCOUNT_FIELDS_EMPTY");
    // Read directly after the replies, so the mail has to be in the file by the time the request
    // returns.
    const std::string mail = mailed();
    EXPECT_EQ(mail.find("nobody"), std::string::npos);
    ASSERT_NE(mail.find("To: rosa@example.com"), std::string::npos);
    const std::string lead = "code to choose a new password is ";
    const auto at = mail.find(lead);
    ASSERT_NE(at, std::string::npos);
    // The code is the 16 characters right after the lead text; a change to the mail's wording must
    // be made in lead too.
    const std::string code = mail.substr(at + lead.size(), 16);
    struct stat st {};
    ASSERT_EQ(::stat(outbox.c_str(), &st), 0);
    // The outbox holds usable reset codes, so only its owner may read or write it. The mask drops
    // the file type bits from st_mode.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The password is unchanged by a request.
    EXPECT_EQ(postJson("/auth/login", {{"username", "Rosa"}, {"password", "secret-1"}})["status"], "LOGIN_OK");

    // Gives the error key or the status, so each step below is one comparison.
    auto reset = [&](const std::string& name, const std::string& c, const std::string& password) {
        auto r = postJson("/auth/reset_password", {{"username", name}, {"code", c}, {"password", password}});
        return r.value("err_code", r.value("status", ""));
    };
    // A wrong code does not spoil the real one, which is still accepted three lines down.
    EXPECT_EQ(reset("Rosa", "0123456789abcdef", "secret-2"), "ACCOUNT_BAD_CODE");
    EXPECT_EQ(reset("Other", code, "secret-2"), "ACCOUNT_BAD_CODE");  // the code is Rosa's only
    // The code must survive a refused password, or a typing slip would force the user to ask for
    // another mail.
    EXPECT_EQ(reset("Rosa", code, "short"), "ACCOUNT_PASSWORD_SHORT");
    EXPECT_EQ(reset("rosa@example.com", code, "secret-2"), "RESET_OK");
    EXPECT_EQ(reset("Rosa", code, "secret-3"), "ACCOUNT_BAD_CODE");  // used up
    EXPECT_EQ(postJson("/auth/login", {{"username", "Rosa"}, {"password", "secret-1"}})["status"], "LOGIN_ERROR");
    EXPECT_EQ(postJson("/auth/login", {{"username", "Rosa"}, {"password", "secret-2"}})["status"], "LOGIN_OK");
    // The sessions of the old password are over.
    RecordingSink sink;
    // This token was issued at registration, before the reset; whoever held the old password must
    // sign in again.
    EXPECT_FALSE(zoneLogin(sink, rosa["user_id"], rosa["zemtoken"]).user);

    // A code expires.
    postJson("/auth/forgot", {{"username", "Rosa"}});
    const std::string later = mailed();
    // The outbox now holds both mails, so the search runs from the end; find would return the
    // first code, which is already used up.
    const std::string second = later.substr(later.rfind(lead) + lead.size(), 16);
    // One second more than an hour.
    scheduler.advance(3601LL * 1000);
    EXPECT_EQ(reset("Rosa", second, "secret-4"), "ACCOUNT_BAD_CODE");
}

TEST_F(AuthTest, ResetTokenRenewsASavedLogin) {
    auto reg = registerUser("Sven", "sven@example.com", "secret-1");
    // The client saves the registration with its status turned to LOGIN_OK and posts it back.
    nlohmann::json saved = reg;
    saved["status"] = "LOGIN_OK";
    // The saved reply goes back as JSON text in one field, and the service takes the user id and
    // token out of it.
    auto fresh = postJson("/auth/reset_token", {{"target", "android"}, {"verificare", saved.dump()}});
    EXPECT_EQ(fresh["status"], "LOGIN_OK");
    EXPECT_EQ(fresh["type"], "normal");
    EXPECT_EQ(fresh["user_id"], reg["user_id"]);
    EXPECT_NE(fresh["zemtoken"], reg["zemtoken"]);
    EXPECT_FALSE(fresh["freq"].get<std::string>().empty());
    RecordingSink sink;
    EXPECT_TRUE(zoneLogin(sink, fresh["user_id"], fresh["zemtoken"]).user);

    nlohmann::json forged = saved;
    forged["zemtoken"] = "ffffffffffffffffffffffffffffffff";
    // A real token under another user id: the pair has to match, not just the token.
    nlohmann::json otherUser = saved;
    otherUser["user_id"] = "999";
    for (const std::string& bad : {forged.dump(), otherUser.dump(), std::string("not json"), std::string("")}) {
        auto r = postJson("/auth/reset_token", {{"target", "android"}, {"verificare", bad}});
        EXPECT_EQ(r["type"], "normal");
        // Indexing a missing key of a non-const json yields null, so this also holds for a reply
        // without a status.
        EXPECT_NE(r["status"], "LOGIN_OK") << bad;
        EXPECT_FALSE(r.contains("zemtoken"));
    }
    scheduler.advance(31LL * 86400 * 1000);
    // Posts the renewed login, not the first one, so it is the age of the newest token that ends
    // it.
    EXPECT_NE(postJson("/auth/reset_token", {{"target", "android"}, {"verificare", fresh.dump()}})["status"],
              "LOGIN_OK");
}

TEST_F(AuthTest, FacebookLoginWithADevelopmentToken) {
    auto user = postJson("/fb/test_user", {{"app_id", "100000000000001"}});
    auto session = postJson(
        "/fb/login",
        {{"app_id", "100000000000001"}, {"user_id", user["id"]}, {"permissions", "email,public_profile,user_friends"}});
    const std::string token = session["access_token"];
    // The profile comes from the development Facebook itself, so its id belongs to the token's
    // user.
    auto profile = postJson("/fb/me", {{"access_token", token}, {"fields", "id,name,first_name"}});
    nlohmann::json tok = {{"accessToken", token}, {"expireDate", "null"}};
    auto first = postJson("/auth/login_facebook",
                          {{"target", "android"}, {"fb_obj", profile.dump()}, {"fb_obj_tok", tok.dump()}});
    EXPECT_EQ(first["status"], "LOGIN_OK");
    EXPECT_EQ(first["type"], "facebook");
    RecordingSink sink;
    auto z = zoneLogin(sink, first["user_id"], first["zemtoken"]);
    ASSERT_TRUE(z.user);
    EXPECT_EQ(z.user->account.username, "Dana Tester");
    // Larger than the 20000 given for a registration by e-mail.
    EXPECT_EQ(z.user->account.total_funds, 30000);  // the Facebook first-time bonus
    // The same Facebook user comes back to the same account.
    auto again = postJson("/auth/login_facebook",
                          {{"target", "android"}, {"fb_obj", profile.dump()}, {"fb_obj_tok", tok.dump()}});
    EXPECT_EQ(again["user_id"], first["user_id"]);

    nlohmann::json otherProfile = profile;
    // Another user's id with a token that is valid for someone else; accepting it would let one
    // user sign in as another.
    otherProfile["id"] = "555";
    nlohmann::json badTok = {{"accessToken", "DEVnot-a-token"}, {"expireDate", "null"}};
    // In order: a token that was never issued, a profile that is not the token's user, a profile
    // without an id, and a token field that is not JSON.
    const std::pair<std::string, std::string> refused[] = {
        {profile.dump(), badTok.dump()}, {otherProfile.dump(), tok.dump()}, {"{}", tok.dump()}, {profile.dump(), "x"}};
    for (const auto& [p, t] : refused) {
        auto r = postJson("/auth/login_facebook", {{"target", "android"}, {"fb_obj", p}, {"fb_obj_tok", t}});
        // Even input that cannot be parsed gets a reply with a type, not a bare failure.
        EXPECT_TRUE(r.contains("type"));
        EXPECT_NE(r["status"], "LOGIN_OK") << p << " " << t;
    }
    // A logged-out Facebook token no longer signs in.
    postJson("/fb/logout", {{"access_token", token}});
    // The same two fields signed in twice above, so only the logout can explain the refusal.
    EXPECT_NE(postJson("/auth/login_facebook",
                       {{"target", "android"}, {"fb_obj", profile.dump()}, {"fb_obj_tok", tok.dump()}})["status"],
              "LOGIN_OK");
}

TEST_F(AuthTest, SqlSpecialCharactersAreStoredAndReturnedUnchanged) {
    // Quotes, a semicolon and a comment marker are allowed in a name, so storage must carry them
    // as plain data.
    const std::string name = "Ro'b\"; DROP--";
    const std::string email = "o'hara\"x;--@exa'mple.com";
    // Pasted into a statement as text, this would close the string and add a condition that is
    // always true.
    const std::string password = "' OR '1'='1; --";
    auto reg = registerUser(name, email, password);
    ASSERT_EQ(reg["status"], "REGISTER_OK") << reg.dump();
    EXPECT_EQ(reg["username"], name);
    auto login = postJson("/auth/login", {{"username", email}, {"password", password}});
    ASSERT_EQ(login["status"], "LOGIN_OK");
    EXPECT_EQ(login["username"], name);
    // A password that only looks like SQL does not match another.
    EXPECT_EQ(postJson("/auth/login", {{"username", name}, {"password", "' OR '1'='1"}})["status"], "LOGIN_ERROR");
    // Reads the row through a store of its own, so the stored fields are checked and not only what
    // the service replies.
    AccountStore store(db);
    auto a = store.load(std::stoll(reg["user_id"].get<std::string>()));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->username, name);
    EXPECT_EQ(a->email, email);
    // Sends the same name through the reset request's account lookup as well.
    EXPECT_EQ(postJson("/auth/forgot", {{"username", name}})["status"], "FORGOT_OK");
    // The query itself would fail if the accounts table had been dropped.
    EXPECT_GE(count("SELECT COUNT(*) FROM accounts"), 1);
}

}  // namespace
}  // namespace zemtest
