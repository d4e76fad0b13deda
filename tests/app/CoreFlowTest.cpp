/*
 * Exercises the client's start-up and session flow with no real server behind it. Most tests
 * dispatch a server event to the handlers that Core registers, or call Core and Settings directly,
 * then read the outcome from process-wide state in Settings and Bank, from a recording screens
 * object and from the commands a fake zone client received. The start tests instead run
 * Core::start on a real stage, with scripted HTTP replies keyed by address. Replies and deferred
 * work take effect when the client is polled or the timers are turned, so the order of inject,
 * poll and check matters.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "AppTestFixture.h"
#include "ClientScenes.h"
#include "display/Stage.h"
#include "harness/ScriptHarness.h"
#include "http/FakeTransport.h"
#include "http/HttpClient.h"
#include "page/RecordingPage.h"
#include "sfs/CDef.h"
#include "sfs/CEvent.h"
#include "sfs/records/SfsGeneric.h"
#include "sfs/records/SfsLogin.h"

namespace {

// The error popups as "id|behaviour|text", the saved login and the account service's start.
struct FlowScreens : RecordingScreens {
    // This calls hides the base class's member of the same name. The base log has to be reached as
    // RecordingScreens::calls, and clearing one leaves the other as it was.
    std::vector<std::string> errors, calls;
    // Runs the base first so that its own record stays complete, then adds the joined form. The
    // text "bad login" with id EC03 becomes "EC03|welcome|bad login"; an empty id leaves a leading
    // bar.
    void showNormalError(const std::string& text, ErrorBehaviour behaviour, const std::string& id) override {
        RecordingScreens::showNormalError(text, behaviour, id);
        errors.push_back(id + "|" + behaviourName(behaviour) + "|" + text);
    }
    // Shares one list with startAccountService, so a test can check the order of the two as well
    // as their presence.
    void doAutoLogin() override {
        RecordingScreens::doAutoLogin();
        calls.push_back("autoLogin");
    }
    void startAccountService() override {
        RecordingScreens::startAccountService();
        calls.push_back("accountService");
    }
};

class CoreFlowTest : public AppTest {
protected:
    // The handlers must be on target before the first send(), since a dispatch reaches just the
    // listeners registered by then.
    void SetUp() override {
        AppTest::SetUp();
        Screens::install(&flow);
        Core::registerHandlers(target);
    }

    // The record type is deduced from the argument and nothing ties it to the event name, so the
    // caller has to pair the two correctly.
    template <class T>
    void send(const char* type, T record) {
        target.dispatch<T>(type, std::make_shared<const T>(std::move(record)));
    }

    FlowScreens flow;
    // Aliases into flow, which must therefore stay declared above them. Clearing errors in a test
    // empties flow.errors.
    std::vector<std::string>& errors = flow.errors;
    std::vector<std::string>& calls = flow.calls;
};

// The first argument picks the list: true goes to ITEMS, false to ITEMS_GARBAGE. Duplicates are
// judged per list, which is why id 5 ends up in both, while the second call for 6 adds nothing.
TEST_F(CoreFlowTest, CheckItemAddsEachIdOnce) {
    Settings::me = std::make_shared<Player>();
    Core::checkItem(true, 5, "hat", 0);
    Core::checkItem(true, 5, "hat", 0);
    Core::checkItem(false, 5, "beer", 0);
    Core::checkItem(false, 6, "beer", 1);
    Core::checkItem(false, 6, "beer", 1);
    EXPECT_EQ(Settings::ITEMS, (std::vector<int32_t>{5}));
    EXPECT_EQ(Settings::ITEMS_GARBAGE, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(Settings::me->gift, "beer");  // only a for-me value of 1 changes the gift
}

TEST_F(CoreFlowTest, ErrorHandlerChoosesWelcomeOnlyForFatalEC03) {
    // EC02 is left without a text on purpose, so that its row shows the fallback made from the id.
    // The spelling in that expected string has to match the client's.
    setTexts({{"ERROR_EC03", "bad login"}, {"ERROR_E005", "room full"}});
    const struct {
        const char* id;
        const char* behaviour;
        const char* shown;  // nullptr: no popup
    } cases[] = {
        {"EC03", "EF", "EC03|welcome|bad login"},
        {"EC02", "EF", "EC02|welcome_simple|Unkown Error :: EC02"},
        {"EC03", "EN", "EC03|welcome_simple|bad login"},
        {"E005", "EN", "E005|welcome_simple|room full"},
        {"EC03", "UN", nullptr},
        {"E005", "XX", nullptr},
    };
    // The behaviour code decides first: UN and the unknown XX show nothing whatever the id. EF
    // with EC03 gives welcome, while EF with another id, or EN with EC03, gives welcome_simple.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.behaviour);
        errors.clear();
        send(CEvent::SFS_GENERIC_ERROR, SfsGenericError{c.id, c.behaviour});
        if (c.shown) EXPECT_EQ(errors, (std::vector<std::string>{c.shown}));
        else EXPECT_TRUE(errors.empty());
    }
}

// A purchase the server refuses (chips still in play at the table, a recipient gone) closes the
// shop with a plain message: the session stays, nothing signs in again.
TEST_F(CoreFlowTest, ARefusedPurchaseClosesTheShopWithAPlainMessage) {
    setTexts({{"ERROR_E014", "not bought"}});
    // Set beforehand so that the later check proves the handler cleared it, not that it was false
    // all along.
    Settings::IS_PROCESSING = true;
    send(CEvent::SFS_GENERIC_ERROR, SfsGenericError{"E014", "EN"});
    // The same EN code gives E005 the welcome_simple behaviour; E014 is told apart by its id and
    // gets ios.
    EXPECT_EQ(errors, (std::vector<std::string>{"E014|ios|not bought"}));
    EXPECT_FALSE(Settings::IS_PROCESSING);
    EXPECT_EQ(flow.count("closeShop"), 1);
    // Ignored as any "UN" error.
    errors.clear();
    send(CEvent::SFS_GENERIC_ERROR, SfsGenericError{"E014", "UN"});
    EXPECT_TRUE(errors.empty());
}

TEST_F(CoreFlowTest, LostAndFailedConnectionsShowTheirPopups) {
    setTexts({{"ERROR_ER03", "connection lost"}, {"LOGIN_ERROR", "cannot sign in"}});
    send(CEvent::SFS_GENERIC_DISCONNECT, SfsGenericDisconnect{});
    send(CEvent::SFS_LOGIN_NOLINK, SfsLoginNolink{});
    // A lost connection carries the id ER03, whereas a failed login link has no id, hence the
    // entry that starts with a bar.
    EXPECT_EQ(errors,
              (std::vector<std::string>{"ER03|welcome_simple|connection lost", "|welcome_simple|cannot sign in"}));
}

// zem-server logs every player out as it stops. That end is told like a loss (RECONNECT, the saved
// login kept), once per connection, and never over the maintenance notice the server may send first.
TEST_F(CoreFlowTest, AServerLogoutIsToldLikeALossOncePerConnection) {
    setTexts({{"ERROR_ER03", "connection lost"}, {"ERROR_ERSD", "closing for maintenance"}});
    const struct {
        const char* name;
        std::vector<std::vector<std::string>> before;  // replies the server sends first
        bool lostToo;                                  // a loss follows the logout
        std::vector<std::string> shown;
    } cases[] = {
        {"plain stop", {}, false, {"ER03|welcome_simple|connection lost"}},
        {"stop, then the socket goes", {}, true, {"ER03|welcome_simple|connection lost"}},
        {"maintenance notice first",
         {{CDef::MSG_SHUTDOWN, "-1", "0"}},
         true,
         {"ERSD|welcome_simple|closing for maintenance"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        // The qualified name is needed here: plain calls would mean FlowScreens' own list, and the
        // base log would carry entries over from the previous row.
        flow.RecordingScreens::calls.clear();
        // A new connection for each row, because the popup is limited to one per connection and a
        // shared one would silence the later rows.
        connectClient();
        for (const auto& reply : c.before) zone->injectReply(reply);
        zone->injectLogout();
        if (c.lostToo) zone->injectConnectionLost();
        // Everything injected above is handled by this one poll. In the second row the logout and
        // the loss thus arrive back to back and must still give a single popup; in the third the
        // notice comes first and suppresses both.
        Settings::cClient->poll();
        EXPECT_EQ(errors, c.shown);
        EXPECT_FALSE(flow.asked("finalDoLogOut"));  // the saved login stays
    }
}

TEST_F(CoreFlowTest, SessionInitFillsTheSessionState) {
    setTexts({{"ROOM_NAME1", "Beginners"}, {"ROOM_NAME2", "Sharks"}});
    // Ends up as the query suffix of the default picture, the "?9" checked below.
    Q::CACHE = "9";
    Settings::me = std::make_shared<Player>();
    SfsLoginSessionInit r;
    r.inserted = true;
    r.banned = true;
    // Room names are looked up by position counted from one: room 0 takes ROOM_NAME1 and room 1
    // takes ROOM_NAME2.
    r.room_types.resize(2);
    r.user.share_name = "Ann";
    r.user.zem = 12;
    r.user.premium = true;
    r.user.email = "a@b";
    r.user.items_inventory = {1, 2};
    r.user.items_garbage = {3};
    // Progress is the current share of what is needed: 30 / 120 = 0.25. The level bar is handed
    // the same fraction.
    r.user.exp_current = 30;
    r.user.exp_needed = 120;
    r.user.profile.uid = "44";
    r.user.profile.username = "ann";
    r.user.profile.shop_item = "cake";
    r.user.profile.exp_level = 12;
    r.collection.resize(1);
    // The sizes differ, 3 for chips and 2 for zem, so that swapping the two bank lists would be
    // noticed.
    r.bank_chips.resize(3);
    r.bank_zem.resize(2);
    send(CEvent::SFS_LOGIN_SESSION_INIT, r);

    EXPECT_TRUE(Settings::FIRST_TIME_ACCOUNT);
    ASSERT_EQ(Settings::LOBBY_ROOMS.size(), 2u);
    EXPECT_EQ(Settings::LOBBY_ROOMS[0].name, "Beginners");
    EXPECT_EQ(Settings::LOBBY_ROOMS[1].name, "Sharks");
    const Player& me = *Settings::me;
    EXPECT_EQ(me.share_name, "Ann");
    EXPECT_EQ(me.my_zem, 12);
    EXPECT_EQ(me.avatar, "assets/others1024/profile-default.png?9");  // an empty avatar
    EXPECT_EQ(Settings::ITEMS, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Settings::ITEMS_GARBAGE, (std::vector<int32_t>{3}));
    EXPECT_EQ(Settings::COLLECTIONS.size(), 1u);
    EXPECT_EQ(Bank::TOTAL_FUNDS_ITEMS.size(), 3u);
    EXPECT_EQ(Bank::ZEM_ITEMS.size(), 2u);
    EXPECT_EQ(flow.count("closeBank"), 1);
    EXPECT_TRUE(me.premium);
    EXPECT_TRUE(me.banned);
    // Comes from r.inserted, as FIRST_TIME_ACCOUNT does: one flag of the reply sets both.
    EXPECT_TRUE(me.first_time);
    EXPECT_EQ(me.email, "a@b");
    EXPECT_EQ(me.gift, "cake");
    EXPECT_EQ(me.uid, "44");
    EXPECT_EQ(me.name, "ann");
    EXPECT_EQ(me.level, 12);
    EXPECT_DOUBLE_EQ(me.levelID, 2);
    EXPECT_DOUBLE_EQ(me.prog_level, 0.25);
    EXPECT_EQ(flow.last("setLevelBar"), "0.25");
}

TEST_F(CoreFlowTest, BalanceEventsUpdateTheLocalPlayerAndEndTheProcessing) {
    Settings::me = std::make_shared<Player>();

    // Raised again ahead of each of the three events, since the one before has lowered it and the
    // check would otherwise prove nothing.
    Settings::IS_PROCESSING = true;
    send(CEvent::SFS_GENERIC_MONEY_UPDATE, SfsGenericUpdateMoney{1500, 500});
    EXPECT_DOUBLE_EQ(Settings::me->my_total_funds, 1500);
    EXPECT_FALSE(Settings::IS_PROCESSING);

    Settings::IS_PROCESSING = true;
    send(CEvent::SFS_GENERIC_ZEM_UPDATE, SfsGenericUpdateZem{40, 10});
    EXPECT_EQ(Settings::me->my_zem, 40);
    EXPECT_FALSE(Settings::IS_PROCESSING);

    Settings::IS_PROCESSING = true;
    SfsGenericPurchaseDo p;
    p.total_funds = 900;
    p.zem = 30;
    p.my_item = "cigar";
    // A permanent item goes to ITEMS and not to the garbage list, and for_me = 1 makes it the gift
    // as well, the same rules that checkItem follows.
    p.my_item_permanent = true;
    p.my_item_id = 8;
    p.for_me = 1;
    send(CEvent::SFS_GENERIC_PURCHASE_DO, p);
    EXPECT_DOUBLE_EQ(Settings::me->my_total_funds, 900);
    EXPECT_EQ(Settings::me->my_zem, 30);
    EXPECT_EQ(Settings::ITEMS, (std::vector<int32_t>{8}));
    EXPECT_EQ(Settings::me->gift, "cigar");
    EXPECT_FALSE(Settings::IS_PROCESSING);
    // One for each of the three events: a plain balance update closes the shop just as a purchase
    // does.
    EXPECT_EQ(flow.count("closeShop"), 3);
    EXPECT_EQ(flow.count("refreshBalances"), 3);
}

// Core::stateScene picks the branch: "lobby" sends a quit request, "welcome" starts the account
// service and then the saved login, and the empty string does the same two after the one-time
// initialisation. A null Settings::me is the sign that the initialisation has not run, so the test
// must not create a player itself.
TEST_F(CoreFlowTest, StateSceneDecidesWhatCompleteResourcesDo) {
    connectClient();
    Core::resGenCreated = Core::resCreated = true;

    // Back from a table: the exit-game request; the lobby comes with the server's reply.
    Core::stateScene = "lobby";
    Core::assetsComplete();
    EXPECT_EQ(zone->sentCommands(), (std::vector<std::string>{CDef::REQ_FORCE_QUIT}));
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Settings::me);  // no one-time initialisation

    // Back to the welcome flow: a new session, without the one-time initialisation.
    zone->requests.clear();
    Core::stateScene = "welcome";
    Core::assetsComplete();
    EXPECT_EQ(calls, (std::vector<std::string>{"accountService", "autoLogin"}));
    EXPECT_FALSE(Settings::me);
    EXPECT_TRUE(zone->sentCommands().empty());

    // First start: the one-time initialisation, then a new session.
    calls.clear();
    Core::stateScene = "";
    Core::assetsComplete();
    EXPECT_TRUE(Settings::me);
    EXPECT_FALSE(Settings::FIRST_TIME);
    EXPECT_EQ(calls, (std::vector<std::string>{"accountService", "autoLogin"}));

    // Nothing happens until both groups are in.
    calls.clear();
    // One missing group is enough to hold everything back, although the other flag is still true.
    Core::resCreated = false;
    Core::assetsComplete();
    EXPECT_TRUE(calls.empty());
}

TEST_F(CoreFlowTest, SessionStartPerTarget) {
    connectClient();
    // The web: a direct connection with the configuration's id and token.
    Core::TARGET = "web";
    Settings::V_ZEM = "77";
    Settings::ZEM_TOK = "tok";
    Settings::reset();
    // The login string reaches the zone client during the poll, not within reset().
    Settings::cClient->poll();
    EXPECT_EQ(zone->pass, "77%tok%0%kessmarlow%4");
    // No saved login is tried on the web, because the id and token set above already open the
    // connection.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(flow.count("applyServiceConfig"), 1);  // no account service, but its settings

    // The phones: a registration request opens the login scene instead of the saved login.
    Core::TARGET = "ios";
    Settings::AUTO_STATE = "register";
    Settings::reset();
    EXPECT_EQ(flow.count("openRegistration"), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"accountService"}));
    // The request is used up when served; left in place, the next reset would open the
    // registration again.
    EXPECT_TRUE(Settings::AUTO_STATE.empty());
    EXPECT_FALSE(Settings::firstTime);
}

TEST_F(CoreFlowTest, OnlyConnectionsAfterTheFirstShowTheConnectingOverlay) {
    connectClient();
    Settings::firstTime = true;  // the first connection of a start-up flow, or one after a login
    // Uses up firstTime: this call skips the overlay and lowers the flag, so the following one
    // shows it.
    Settings::directConnect("5", "t");
    EXPECT_FALSE(Q::scene("Preloading"));
    EXPECT_FALSE(Settings::firstTime);
    Settings::directConnect("0", "0");  // e.g. the welcome screen's guest button
    EXPECT_TRUE(Q::scene("Preloading"));
    EXPECT_EQ(Settings::cClient->var_zem, "0");
}

TEST_F(CoreFlowTest, TableAssetsSendTheJoinOrTheQuickGame) {
    connectClient();
    Settings::DEBUG_MODE = false;
    // Room 0 is a real choice and is sent as the text "0". It is -1 that means no room was picked
    // and leads to the quick game.
    Settings::SELECTED_ROOM = 0;
    Core::gameAssetsComplete();
    Settings::SELECTED_ROOM = -1;
    Core::gameAssetsComplete();
    ASSERT_EQ(zone->requests.size(), 2u);
    EXPECT_EQ(zone->requests[0].cmd, CDef::REQ_QUICK_JOIN);
    EXPECT_EQ(zone->requests[0].params, (std::vector<std::string>{"0"}));
    EXPECT_EQ(zone->requests[1].cmd, CDef::REQ_QUICK_GAME);

    // In debug mode nothing is sent.
    zone->requests.clear();
    Settings::DEBUG_MODE = true;
    Core::gameAssetsComplete();
    EXPECT_TRUE(zone->requests.empty());
}

TEST_F(CoreFlowTest, LobbyDisplayCopiesThePlayerCounts) {
    Settings::LOBBY_ROOMS.resize(3);
    // Four counts for three rooms: the copy has to stop at the end of the room list, so room 2
    // gets 6 and the 7 has no place to go.
    send(CEvent::SFS_GENERIC_DISPLAY_LOBBY, SfsGenericLobbyDisplay{true, {4, 5, 6, 7}});
    EXPECT_EQ(Settings::LOBBY_ROOMS[0].players, 4);
    EXPECT_EQ(Settings::LOBBY_ROOMS[2].players, 6);
}

TEST_F(CoreFlowTest, ANewClientReplacesTheOldOne) {
    connectClient();
    // Kept as an address to compare and never dereferenced. Were the old client freed at once, the
    // new one could be given the same address and the comparison would mean nothing.
    CClient* old = Settings::cClient.get();
    Core::initClient(&target);
    ASSERT_TRUE(Settings::cClient);
    EXPECT_NE(Settings::cClient.get(), old);  // the old one is still alive until the next turn
    clock.advance(1);
    timers.update();
    // Sent after the turn that lets the old client go, to show that the new one still works:
    // exactly one quit request reaches its zone client.
    Settings::cClient->doExitGame();
    EXPECT_EQ(zone->sentCommands(), (std::vector<std::string>{CDef::REQ_FORCE_QUIT}));
}

// The configuration request against a fake HTTP transport and a real stage.
class CoreStartTest : public AppTest {
protected:
    // Goes past AppTest::SetUp straight to ClientFixture and wires the services by hand, because
    // Core::start is itself under test here.
    void SetUp() override {
        ClientFixture::SetUp();
        QServices::http = &http;
        QServices::timers = &timers;
        stage = zem::Stage::create(1024, 768);
    }
    void TearDown() override {
        AppTest::TearDown();
        // With an error code the removal reports a failure instead of throwing, so a folder that
        // cannot be deleted does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(assetsDir, ignored);
    }
    // The target and the scenes are in place before Core::start runs. A page may still override
    // the target, as the last test shows.
    void start(zem::HostingPage* page = nullptr, const std::string& target = "android") {
        CoreServices s;
        s.assetsDir = assetsDir;
        s.stage = stage;
        s.timers = &timers;
        s.preferences = &prefs;
        s.page = page;
        s.configBase = "http://127.0.0.1:1/cfg/";
        s.zoneClients = [this] {
            auto z = std::make_unique<zem::net::FakeZoneClient>();
            // Core receives the ownership; zone is a plain pointer to the newest fake and is valid
            // while its client lives.
            zone = z.get();
            return z;
        };
        Core::TARGET = target;
        ClientScenes::registerAll();
        Core::start(s);
    }
    // Replies are delivered before the timers run, so work that a reply defers can still happen in
    // the same turn.
    void turn() {
        transport.poll();
        clock.advance(1);
        timers.update();
    }
    // Includes one turn. Tests that go on to check the answer to a retry add another.
    void tap() {
        stage->touchBegan(1, 10, 10, 0);
        stage->touchEnded(1, 10, 10, 0.1);
        turn();
    }

    // A folder with an empty manifest.
    void writeManifest() {
        // An output stream does not create missing folders, so this has to come first.
        std::filesystem::create_directories(assetsDir);
        std::ofstream(assetsDir + "/assets.xml") << "<assets><preloader/><general/><assets/><game/></assets>";
    }

    zem::FakeTransport transport;
    zem::HttpClient http{transport};
    std::shared_ptr<zem::Stage> stage;
    // The process id and the test's name keep runs in parallel from sharing or deleting each
    // other's folder.
    std::string assetsDir = ::testing::TempDir() + "core-start-" + std::to_string(::getpid()) + "-" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
};

TEST_F(CoreStartTest, NoNetworkShowsTheMessageAndEachTapRetries) {
    writeManifest();
    // The target stands in the address twice, in lower case after the base and in upper case at
    // the end, so the fake's address must change in both places for another target.
    const std::string url = "http://127.0.0.1:1/cfg/android/70/1/10/En/ANDROID/";
    transport.fail(url);
    start();
    // The logo and the client exist before the configuration has been answered; the failure is
    // handled in the turn below.
    EXPECT_TRUE(Core::logo);
    EXPECT_TRUE(Settings::cClient);
    turn();
    ASSERT_TRUE(Core::noNetworkShown());
    EXPECT_EQ(transport.requests().size(), 1u);
    tap();
    turn();
    EXPECT_EQ(transport.requests().size(), 2u);
    EXPECT_TRUE(Core::noNetworkShown());  // failed again: shown again

    transport.replyText(url, "<config debug_mode=\"false\"><lang def=\"En\"/></config>");
    tap();
    turn();
    EXPECT_EQ(transport.requests().size(), 3u);
    EXPECT_FALSE(Core::noNetworkShown());
    EXPECT_FALSE(Settings::DEBUG_MODE);
    EXPECT_TRUE(Q::started());
    tap();
    EXPECT_EQ(transport.requests().size(), 3u);  // no retry once loaded
}

TEST_F(CoreStartTest, AMissingManifestShowsTheMessageAndATapStartsAgain) {
    const std::string url = "http://127.0.0.1:1/cfg/ios/70/1/10/En/IOS/";
    transport.replyText(url, "<config/>");
    start(nullptr, "ios");
    turn();
    // The framework is already running when the missing manifest is found, so the same message
    // here comes from a later stage than a failed request does.
    EXPECT_TRUE(Q::started());
    ASSERT_TRUE(Core::noNetworkShown());
    // Still missing: the framework starts again and the message is on the stage again, with the
    // logo, and the session-wide handlers still listen.
    tap();
    turn();
    EXPECT_EQ(transport.requests().size(), 2u);
    EXPECT_TRUE(ScriptHarness::findText(*stage, "NO NETWORK FOUND", false));
    ASSERT_TRUE(Core::logo);
    // A non-null logo could still be detached or hidden after the restart, hence the checks of its
    // visibility and its stage.
    EXPECT_TRUE(ScriptHarness::isShown(*Core::logo));
    EXPECT_EQ(Core::logo->stage(), stage.get());
    EXPECT_TRUE(stage->hasEventListener(CEvent::SFS_LOGIN_SESSION_INIT));

    writeManifest();
    tap();
    turn();
    EXPECT_EQ(transport.requests().size(), 3u);
    EXPECT_FALSE(Core::noNetworkShown());
    EXPECT_FALSE(ScriptHarness::findText(*stage, "NO NETWORK FOUND", false));
    EXPECT_TRUE(stage->hasEventListener(CEvent::SFS_LOGIN_SESSION_INIT));
}

TEST_F(CoreStartTest, TheFullSizeLogoOnlyOnStagesWiderThan9999) {
    // The two sides of the limit: 9999 still gets the 600 wide logo, 10000 is the first to get the
    // 1200 one.
    const std::pair<float, float> cases[] = {{9999, 600}, {10000, 1200}};
    for (auto [width, logoWidth] : cases) {
        SCOPED_TRACE(width);
        ClientState::reset();
        QServices::http = &http;
        stage = zem::Stage::create(width, 768);
        transport.fail("http://127.0.0.1:1/cfg/android/70/1/10/En/ANDROID/");
        start();
        ASSERT_TRUE(Core::logo);
        EXPECT_FLOAT_EQ(Core::logo->getChildAt(0)->width(), logoWidth);
    }
}

TEST_F(CoreStartTest, ThePageCanHandOverTheConfigurationAddress) {
    zem::RecordingPage page({{"other", "1"}, {"zemCfg", "http://127.0.0.1:2/my/config.xml"}});
    transport.fail("http://127.0.0.1:2/my/config.xml");
    start(&page, "android");
    EXPECT_EQ(Core::path, "http://127.0.0.1:2/my/config.xml");
    EXPECT_EQ(Core::TARGET, "web");
    EXPECT_TRUE(ServiceConfig::loginWithFacebook);
    // The request goes out within start() itself, so no turn is needed before looking at it.
    ASSERT_EQ(transport.requests().size(), 1u);
    EXPECT_EQ(transport.requests()[0].url, "http://127.0.0.1:2/my/config.xml");
}

}  // namespace
