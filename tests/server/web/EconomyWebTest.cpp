// Premium by an operator, and share bonuses and invitations reaching the game through the page
// hooks and the development Facebook.
#include "WebFixture.h"

#include "economy/Achievements.h"
#include "game/Awards.h"

namespace zemtest {
namespace {

// Adds what these tests share: a player taken from registration through the zone login into the
// game, and a look at the premium flag in the database. Tests that call the page hooks need
// inSession first, because it sets token.
class EconomyWebTest : public WebFixture {
protected:
    // A registered player in session.
    std::shared_ptr<User> inSession(RecordingSink& sink, const std::string& name) {
        auto reg = registerUser(name, name + "@example.com", "secret-1");
        // Overwritten by each call, so with two players only the later one's session remains here.
        token = reg["zemtoken"];
        auto z = zoneLogin(sink, reg["user_id"], reg["zemtoken"]);
        EXPECT_TRUE(z.user);
        if (z.user) game->welcome(z.user);
        // Drops the messages of the login and the welcome, so tests count only what their own
        // actions cause.
        sink.got.clear();
        return z.user;
    }
    std::string token;  // the session of the last player signed in
    // Reads the database and not the user in memory, so the tests can check that a change reached
    // both.
    int64_t storedPremium(int64_t uid) {
        return count("SELECT premium FROM profiles WHERE uid = " + std::to_string(uid));
    }
};

TEST_F(EconomyWebTest, TheAdminRouteSetsPremiumForLocalCallersOnly) {
    RecordingSink sink;
    auto user = inSession(sink, "vip");
    const std::string uid = std::to_string(user->account.uid);
    // LAN addresses, a global IPv6 address, an empty one and an unreadable one: whatever is not
    // recognised as loopback is refused.
    for (const char* peer : {"10.0.0.7", "192.168.1.2", "2001:db8::1", "", "not-an-address"}) {
        WebResponse r = post("/admin/premium", {{"uid", uid}, {"premium", "1"}}, peer);
        EXPECT_EQ(r.status, 403) << peer;
    }
    // A refused call must change nothing and send nothing to the player.
    EXPECT_FALSE(user->account.premium);
    EXPECT_TRUE(sink.of("M034").empty());

    EXPECT_EQ(postJson("/admin/premium", {{"uid", uid}, {"premium", "1"}}, "::1")["status"], "OK");
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(sink.of("M034").size(), 1u);
    EXPECT_EQ(sink.of("M034")[0].values(), std::vector<std::string>{"true"});
    EXPECT_TRUE(user->account.premium);
    EXPECT_EQ(storedPremium(user->account.uid), 1);
    // The IPv4 loopback address in its IPv6-mapped form counts as local too.
    postJson("/admin/premium", {{"uid", uid}, {"premium", "1"}}, "::ffff:127.0.0.1");
    EXPECT_EQ(sink.of("M034").size(), 1u);  // no change, no message
    postJson("/admin/premium", {{"uid", uid}, {"premium", "0"}}, "127.0.0.1");
    EXPECT_EQ(sink.of("M034").back().values(), std::vector<std::string>{"false"});
    EXPECT_EQ(storedPremium(user->account.uid), 0);

    // A well-formed id without an account gives 404, while a malformed id or flag gives 400.
    EXPECT_EQ(post("/admin/premium", {{"uid", "999"}, {"premium", "1"}}).status, 404);
    EXPECT_EQ(post("/admin/premium", {{"uid", "1 OR 1=1"}, {"premium", "1"}}).status, 400);
    EXPECT_EQ(post("/admin/premium", {{"uid", uid}, {"premium", "yes"}}).status, 400);
    // An account that is not in session is set in storage.
    auto other = registerUser("later", "later@example.com", "secret-1");
    EXPECT_EQ(postJson("/admin/premium", {{"uid", std::string(other["user_id"])}, {"premium", "1"}})["status"], "OK");
    EXPECT_EQ(storedPremium(std::stoll(std::string(other["user_id"]))), 1);
}

TEST_F(EconomyWebTest, PageShareHooksClaimTheirBonusOnce) {
    RecordingSink sink;
    auto user = inSession(sink, "sharer");
    const std::string uid = std::to_string(user->account.uid);
    // The hooks pay only for what the player has earned, so one achievement and level 3 are
    // granted first. The balance is read after both, so that it already holds any money they
    // bring.
    Awards::grant(game->store(), *user, {"CS1"}, scheduler.wallSeconds());
    Awards::levelReached(game->store(), *user, 3, scheduler.wallSeconds());
    const int64_t before = user->account.total_funds;
    // Adds the session token to the fields and returns only the bonus, which is 0 when nothing is
    // paid.
    auto hook = [&](const std::string& name, Fields f) {
        f.emplace_back("zemtoken", token);
        return postJson("/page/" + name, f)["bonus"];
    };

    EXPECT_EQ(hook("achievement", {{"uid", uid}, {"title", "x"}, {"code", "WN1"}}), 0);  // never offered
    EXPECT_EQ(hook("achievement", {{"uid", uid}, {"title", "x"}, {"code", "CS1"}}), Achievements::shareBonus("CS1"));
    EXPECT_EQ(hook("achievement", {{"uid", uid}, {"title", "x"}, {"code", "CS1"}}), 0);
    // Only level 3 was reported as reached above, so level 2 has no bonus waiting.
    EXPECT_EQ(hook("level_up", {{"uid", uid}, {"level", "2"}}), 0);
    EXPECT_EQ(hook("level_up", {{"uid", uid}, {"level", "3"}}), Achievements::levelShareBonus(3));
    EXPECT_EQ(hook("level_up", {{"uid", uid}, {"level", "3"}}), 0);
    const int64_t paid = Achievements::shareBonus("CS1") + Achievements::levelShareBonus(3);
    EXPECT_EQ(user->account.total_funds, before + paid);
    // The player heard each credit with M020 (the money event of the client).
    auto m020 = sink.of("M020");
    ASSERT_GE(m020.size(), 2u);
    // The values are the new balance, the amount credited and "0"; the level bonus was paid last,
    // so it is the one in the final message.
    EXPECT_EQ(m020.back().values(), (std::vector<std::string>{std::to_string(before + paid),
                                                              std::to_string(Achievements::levelShareBonus(3)), "0"}));
    // Every change of funds must have its ledger entry, so the two sums agree over all accounts.
    EXPECT_EQ(count("SELECT SUM(total_funds) FROM profiles"), count("SELECT SUM(amount) FROM ledger"));
}

TEST_F(EconomyWebTest, FacebookInvitesAndSharesReachTheLinkedAccount) {
    auto session = postJson("/fb/login", {{"app_id", "100000000000001"},
                                          {"user_id", "100000000000123"},
                                          {"permissions", "email,public_profile,user_friends"}});
    const std::string token = session["access_token"];
    auto profile = postJson("/fb/me", {{"access_token", token}, {"fields", "id,name,first_name"}});
    nlohmann::json tok = {{"accessToken", token}, {"expireDate", "null"}};
    auto login = postJson("/auth/login_facebook",
                          {{"target", "android"}, {"fb_obj", profile.dump()}, {"fb_obj_tok", tok.dump()}});
    ASSERT_EQ(login["status"], "LOGIN_OK");
    RecordingSink sink;
    auto z = zoneLogin(sink, login["user_id"], login["zemtoken"]);
    ASSERT_TRUE(z.user);
    const int64_t uid = z.user->account.uid;
    // Five invitations are counted one by one and earn the IV1 achievement a single time.
    for (int k = 0; k < 5; ++k)
        postJson("/fb/app_invite",
                 {{"access_token", token}, {"app_link", "http://127.0.0.1/fb/app"}, {"preview_image", "p.png"}});
    EXPECT_EQ(z.user->account.invites, 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM achievements WHERE code = 'IV1' AND uid = " + std::to_string(uid)), 1);
    ASSERT_FALSE(sink.of("M023").empty());
    EXPECT_EQ(sink.of("M023").back().values().at(2), "IV1");

    // Read after the invitations, so the differences below come from the shares alone.
    const int64_t before = z.user->account.total_funds;
    // Only the picture varies, as its file name tells what is shared: AIV1.png claims the bonus of
    // IV1.
    auto share = [&](const std::string& picture) {
        postJson("/fb/share", {{"access_token", token},
                               {"name", "n"},
                               {"description", "d"},
                               {"link", "http://127.0.0.1/fb/app"},
                               {"picture", picture}});
    };
    share("http://127.0.0.1/cdn/img/_chiev/kessmarlow/BZP1.png");  // the daily bonus: no share offer
    EXPECT_EQ(z.user->account.total_funds, before);
    share("http://127.0.0.1/cdn/img/_chiev/dorvelpine/AIV1.png");
    share("http://127.0.0.1/cdn/img/_chiev/dorvelpine/AIV1.png");
    // The picture was shared twice but paid once.
    EXPECT_EQ(z.user->account.total_funds, before + Achievements::shareBonus("IV1"));
}

}  // namespace
}  // namespace zemtest
