// The session's requests answered the way the application answers them, with a game-server
// client on a fake zone connection: what reaches the game server.
#include "SocialFixture.h"
#include "net/FakeZoneClient.h"
#include "sfs/CClient.h"
#include "sfs/CDef.h"
#include "time/Clock.h"
#include "time/TimerService.h"

namespace {
struct GameServerFixture : SocialFixture {
    zem::ManualClock clock;
    zem::TimerService timers{clock};
    zem::net::FakeZoneClient* zone = nullptr;
    std::unique_ptr<CClient> client;
    int clientsMade = 0;

    void SetUp() override {
        SocialFixture::SetUp();
        CDef::reset();
        makeClient();
    }
    void TearDown() override {
        client.reset();
        CDef::reset();
        SocialFixture::TearDown();
    }
    // As the session does it: the requests reach the game server's client.
    void dailyBonus() override { client->doDailyBonus(); }
    void leaveGameServer() override {
        client->doLogout();
        sentBeforeLeaving.push_back(zone->sentCommands());
        client->destroyClient();
        makeClient();
    }
    void makeClient() {
        client = std::make_unique<CClient>(stage, timers, [this] {
            auto c = std::make_unique<zem::net::FakeZoneClient>();
            zone = c.get();
            return c;
        });
        client->initClient();
        ++clientsMade;
    }
    std::vector<std::vector<std::string>> sentBeforeLeaving;
};

// A single R017 is expected after three shares: the finished one marked DailyBonus adds it, while
// the unmarked one and the cancelled one leave the list as it was.
TEST_F(GameServerFixture, FinishedDailyBonusShareSendsR017AndAnAchievementShareDoesNot) {
    Fbsocial::start(stage);
    Fbsocial::doFacebookShare("", "https://app", "https://app", "Bonus", "d", "https://cdn/BZP1.png", "DailyBonus");
    pump();
    EXPECT_EQ(zone->sentCommands(), std::vector<std::string>{"R017"});
    Fbsocial::doFacebookShare("", "https://app", "https://app", "Ach", "d", "https://cdn/AWCM.png");
    pump();
    EXPECT_EQ(zone->sentCommands(), std::vector<std::string>{"R017"});
    fb.share = zem::DialogOutcome::Cancelled;
    Fbsocial::doFacebookShare("", "https://app", "https://app", "Bonus", "d", "https://cdn/BZP1.png", "DailyBonus");
    pump();
    EXPECT_EQ(zone->sentCommands(), std::vector<std::string>{"R017"});
}

// SetUp makes client 1, normalLogout leads to client 2 and finalDoLogOut to client 3. The saved
// login outlives the first logout and is gone after the second.
TEST_F(GameServerFixture, LogoutsSendTheLogoutRequestAndMakeAFreshClient) {
    credentials.save(Fbsocial::LOGIN_SAVED_VALUE, R"({"type":"normal","status":"LOGIN_OK"})");
    Fbsocial::normalLogout();
    EXPECT_EQ(clientsMade, 2);
    EXPECT_FALSE(saved().empty());
    Fbsocial::finalDoLogOut();
    EXPECT_EQ(clientsMade, 3);
    EXPECT_TRUE(saved().empty());
    using Sent = std::vector<std::vector<std::string>>;
    EXPECT_EQ(sentBeforeLeaving, (Sent{{"R018"}, {"R018"}}));
    EXPECT_TRUE(zone->sentCommands().empty());  // the fresh client has sent nothing
}
}  // namespace
