// The client around the parsers: connection and login, requests as sent, ping, framing rules,
// release, and replies whose counts do not match their values.
#include <chrono>

#include "SfsTestSupport.h"

namespace sfstest {
namespace {

using Client = SfsTest;
using Request = zem::net::FakeZoneClient::Request;

// doConnect only hands over host and port; the login follows when poll delivers the connection
// result, so the zone is still empty before poll. The two values from setValues become the first
// two parts of the password, joined by %. A connection that succeeds raises no application event.
TEST_F(Client, ConnectsToTheConfiguredServerAndLogsInWithTheCompositePassword) {
    CDef::SFS_IP = "127.0.0.1";
    CDef::SFS_PORT = 9400;
    client.setValues("1234", "tok5678");
    client.doConnect();
    EXPECT_EQ(fake->host, "127.0.0.1");
    EXPECT_EQ(fake->port, 9400);
    EXPECT_TRUE(fake->zone.empty()) << "login waits for the connection";
    client.poll();
    EXPECT_EQ(fake->zone, "appZem");
    EXPECT_EQ(fake->user, "unused");
    EXPECT_EQ(fake->pass, "1234%tok5678%0%kessmarlow%4");
    EXPECT_TRUE(seen.empty());
}

TEST_F(Client, GuestLogin) {
    client.setValues("0", "0");
    client.doConnect();
    client.poll();
    EXPECT_EQ(fake->pass, "0%0%0%kessmarlow%4");
}

// The port is a global setting, so this test relies on nothing having left another value in it,
// such as the 9400 assigned by the connection test.
TEST_F(Client, DefaultPortBeforeConfiguration) {
    client.doConnect();
    EXPECT_EQ(fake->port, 9339);
}

TEST_F(Client, LibraryEventsBecomeApplicationEvents) {
    fake->failNextConnect = true;
    client.doConnect();
    client.poll();
    EXPECT_TRUE(fake->zone.empty()) << "no login after a failed connection";
    fake->injectConnectionLost();
    fake->injectLogout();
    client.poll();
    EXPECT_EQ(types(), (std::vector<std::string>{CEvent::SFS_LOGIN_NOLINK, CEvent::SFS_GENERIC_DISCONNECT,
                                                 CEvent::SFS_GENERIC_LOGOUT}));
    EXPECT_NE(seen[0].event.data<SfsLoginNolink>(), nullptr);
    EXPECT_NE(seen[1].event.data<SfsGenericDisconnect>(), nullptr);
    EXPECT_NE(seen[2].event.data<SfsGenericLogout>(), nullptr);
}

struct RequestCase {
    const char* name;
    std::function<void(CClient&)> send;
    Request expected;
};

TEST_F(Client, RequestsAsSent) {
    // Chat text is escaped before sending: % becomes &#37;, the angle brackets &lt; and &gt;, the
    // apostrophe &#39; and the backslash &#92;. The ampersand is left as typed. Booleans and
    // numbers go out as text, a selected item is preceded by a fixed 0, and the table actions put
    // the token before an amount: a bet of 2500 with token 77 is sent as 77, 2500.
    const RequestCase cases[] = {
        {"buy for three at a table",
         [](CClient& c) {
             // The list goes out behind its own length, so three ids give 3, 11, 12, -13 after the
             // flag and the item number. A negative id keeps its sign.
             c.doBuyItem(true, 17, {"11", "12", "-13"});
         },
         {"kessmarlow", "R011", {"true", "17", "3", "11", "12", "-13"}}},
        {"buy in the lobby",
         [](CClient& c) { c.doBuyItem(false, 4, {"9"}); },
         {"kessmarlow", "R011", {"false", "4", "1", "9"}}},
        {"sit at seat 1", [](CClient& c) { c.doSwitchStatus(1); }, {"kessmarlow", "R010", {"1"}}},
        {"stand up", [](CClient& c) { c.doSwitchStatus(0); }, {"kessmarlow", "R010", {"0"}}},
        {"chat", [](CClient& c) { c.doSendChatMess("50% <b>"); }, {"kessmarlow", "R007", {"50&#37; &lt;b&gt;"}}},
        {"chat apostrophes", [](CClient& c) { c.doSendChatMess("''"); }, {"kessmarlow", "R007", {"&#39;&#39;"}}},
        {"chat backslash and ampersand",
         [](CClient& c) { c.doSendChatMess("a\\b & c"); },
         {"kessmarlow", "R007", {"a&#92;b & c"}}},
        {"join family 3", [](CClient& c) { c.doJoinRoom(3); }, {"kessmarlow", "R015", {"3"}}},
        {"quick game", [](CClient& c) { c.doQuickGame(); }, {"kessmarlow", "R004", {}}},
        {"exit game", [](CClient& c) { c.doExitGame(); }, {"kessmarlow", "R008", {}}},
        {"leaderboard", [](CClient& c) { c.doLeaderboardUpdate(); }, {"kessmarlow", "R016", {}}},
        {"logout", [](CClient& c) { c.doLogout(); }, {"kessmarlow", "R018", {}}},
        {"select item", [](CClient& c) { c.doSelectItem(8); }, {"kessmarlow", "R012", {"0", "8"}}},
        {"fold", [](CClient& c) { c.sfsFold(77); }, {"kessmarlow", "RG01", {"77"}}},
        {"call", [](CClient& c) { c.sfsCall(77); }, {"kessmarlow", "RG02", {"77"}}},
        {"check", [](CClient& c) { c.sfsCheck(77); }, {"kessmarlow", "RG03", {"77"}}},
        {"bet", [](CClient& c) { c.sfsBet(77, 2500); }, {"kessmarlow", "RG04", {"77", "2500"}}},
        {"raise", [](CClient& c) { c.sfsRaise(-1, 100000); }, {"kessmarlow", "RG05", {"-1", "100000"}}},
        {"all-in", [](CClient& c) { c.sfsAllIn(78); }, {"kessmarlow", "RG06", {"78"}}},
    };
    for (const auto& c : cases) {
        // The fake collects requests across cases, so the list is emptied first and entry 0 is the
        // request of this case.
        fake->requests.clear();
        c.send(client);
        ASSERT_EQ(fake->requests.size(), 1u) << c.name;
        EXPECT_EQ(fake->requests[0].extension, c.expected.extension) << c.name;
        EXPECT_EQ(fake->requests[0].cmd, c.expected.cmd) << c.name;
        EXPECT_EQ(fake->requests[0].params, c.expected.params) << c.name;
    }
}

TEST_F(Client, EmptyChatIsNotSent) {
    client.doSendChatMess("");
    EXPECT_TRUE(fake->requests.empty());
}

TEST_F(Client, DailyBonusRequestMarksTheBonusUsed) {
    EXPECT_FALSE(client.aux_used_daily_bonus);
    // The flag is set by sending the request, without waiting for a reply, so it is already true
    // although nothing was polled.
    client.doDailyBonus();
    EXPECT_TRUE(client.aux_used_daily_bonus);
    EXPECT_EQ(fake->sentCommands(), (std::vector<std::string>{"R017"}));
}

TEST_F(Client, PingIsAnsweredOnceWithoutAnEvent) {
    reply("MX00", {"whatever"});
    ASSERT_EQ(fake->requests.size(), 1u);
    EXPECT_EQ(fake->requests[0].cmd, "RX01");
    EXPECT_TRUE(fake->requests[0].params.empty());
    EXPECT_TRUE(seen.empty());
}

TEST_F(Client, OnlyStrFormatAndKnownCodesAreRead) {
    // Six replies go in and one event comes out. The first is a well-formed M019 but is marked
    // json, the next three carry codes that raise nothing, and the fifth has no code. The last is
    // just the code M019, which still raises the money event with no values to read.
    fake->injectReply(frame("M019", {"100", "5"}), "json");
    fake->injectReply(frame("M000", {"1"}));
    fake->injectReply(frame("M027", {"1"}));
    fake->injectReply(frame("ZZZZ", {}));
    fake->injectReply({});
    fake->injectReply({"M019"});  // no count at all: a reply without values
    client.poll();
    ASSERT_EQ(types(), (std::vector<std::string>{CEvent::SFS_GENERIC_MONEY_UPDATE}));
    EXPECT_TRUE(fake->requests.empty());
}

TEST_F(Client, ValuesBeyondTheCountAreNotRead) {
    // The raw frame is code, -1, count, values. With a count of 1 just the 100 belongs to the
    // reply, so gained_amount, the second value, stays at 0 although a 5 follows.
    fake->injectReply({"M019", "-1", "1", "100", "5"});
    client.poll();
    EXPECT_EQ(only(CEvent::SFS_GENERIC_MONEY_UPDATE).rec<SfsGenericUpdateMoney>().gained_amount, 0);
}

TEST_F(Client, NothingArrivesAfterDestroy) {
    // The reply is queued but not yet polled when the client is released, so it must be dropped
    // with the connection.
    fake->injectReply(frame("M019", {"100", "5"}));
    client.destroyClient();
    fake = nullptr;  // freed with the connection
    EXPECT_EQ(client.par_sfs, nullptr);
    // Calls on a released client have to do nothing, since par_sfs is null until initClient is
    // called again.
    client.poll();
    client.doPing();
    client.doConnect();
    EXPECT_TRUE(seen.empty());
}

TEST_F(Client, DestroyFromAnEventHandlerIsSafe) {
    // The listener releases the connection while poll is still delivering from it. The M019 queued
    // behind the logout must then be dropped, and poll must not touch the freed connection on its
    // way out.
    auto sub = stage.addEventListener(CEvent::SFS_GENERIC_LOGOUT, [this](zem::Event&) { client.destroyClient(); });
    fake->injectLogout();
    fake->injectReply(frame("M019", {"100", "5"}));
    client.poll();
    EXPECT_EQ(types(), (std::vector<std::string>{CEvent::SFS_GENERIC_LOGOUT}));
    EXPECT_EQ(client.par_sfs, nullptr);
    client.initClient();  // a fresh connection, as after a logout
    ASSERT_NE(client.par_sfs, nullptr);
    reply("M019", {"1", "2"});
    EXPECT_EQ(types().back(), CEvent::SFS_GENERIC_MONEY_UPDATE);
}

struct ShortCase {
    const char* code;
    std::vector<std::string> events;  // at once and after the pacing delays
};

TEST_F(Client, EveryReplyWithoutValuesStillDispatches) {
    // Missing values must not stop the event. MG04 finds no card, so it takes the plain turn path,
    // which shows the buttons even to a spectator; MG03 ends a round first and shows them to a
    // seated player only. MX00 is the ping, which raises no event.
    const ShortCase cases[] = {
        {"MC01", {"MGERR"}},
        {"M001", {"MGERR"}},
        {"M033", {"MGERR"}},
        {"M005", {"MLSSI"}},
        {"M035", {"MGDLB"}},
        {"M007", {"MLUFM"}},
        {"M034", {"MGPST"}},
        {"MU01", {"MGSHU"}},
        {"M019", {"MGMNU"}},
        {"M026", {"MGZMU"}},
        {"M017", {"MGPRD"}},
        {"M020", {"MGMNU"}},
        {"M021", {"MGLDB"}},
        {"M023", {"MICHV"}},
        {"M024", {"MLSIT"}},
        {"M025", {"MISIT"}},
        {"M018", {"MIPRS"}},
        {"M008", {"MINPL"}},
        {"M009", {"MLBJG"}},
        {"M016", {"MISSP"}},
        {"M010", {"MICHT"}},
        {"M011", {"MIEXU"}},
        {"M012", {"MISTR"}},
        {"M013", {"MICAN"}},
        {"M014", {"MISPR"}},
        {"M015", {"MIEPR"}},
        {"MG01", {"GIPLS"}},
        {"MG02", {"GINXT"}},
        {"MG03", {"GIACT", "GIERD", "GINXT"}},
        {"MG04", {"GIACT", "GINXT", "GIGUI"}},
        {"MG05", {"GIVCH"}},
        {"MG10", {"GIACT", "GIERD", "GIEND"}},
        {"MX00", {}},
    };
    for (const auto& c : cases) {
        seen.clear();
        // An M009 or M016 row may change the seat, and MG03 would add GIGUI for a seated client,
        // so each case starts unseated.
        client.aux_seat_id = 0;
        reply(c.code, {});
        // 3000 ms cover the longest sequence: 1000 to the end of the round and 2000 more to the
        // next turn or the end of the hand.
        advance(3000);
        EXPECT_EQ(types(), c.events) << c.code;
    }
}

// Counts far beyond the values, or negative, must cost no more than the values present.
TEST_F(Client, HostileCountsStayCheap) {
    // The rows place extreme numbers among the counts. 2147483647 is the largest signed 32-bit
    // value, 4294967295 does not fit that type, and -6 and -2147483648 check the negative side.
    const std::vector<std::pair<const char*, Values>> cases = {
        {"M005", {"1", "true", "false", "x", "e", "true", "1", "1", "1", "s", "2147483647", "1", "2"}},
        {"M005", concat({{"1", "t", "f", "x", "e", "t", "1", "1", "1", "s", "0", "1"},
                         profileValues("1", "a"),
                         {"4", "2147483647", "s", "1"}})},
        {"MU01", {"2147483647", "1", "c", "s", "b", "0", "0", "1", "1"}},
        {"MU01", {"0", "0", "2147483647", "1", "1", "1", "0", "a", "b", "c"}},
        {"M021", {"2147483647", "1", "a", "b", "1"}},
        {"M020", {"1", "1", "2147483647", "PL1", "1", "1"}},
        {"M020", {"1", "1", "-6", "PL1", "1", "1"}},
        {"M018", {"1", "a", "1", "true", "2147483647", "1"}},
        {"M023", {"1", "-2147483648", "a", "2147483647", "b"}},
        {"M035", {"1", "4294967295"}},
        {"M009", {"s", "1", "true", "1", "2147483647", "1", "true", "1", "false", "9"}},
        {"M009", {"s", "0", "0", "1", "2", "1", "1", "1", "3", "1", "1", "s", "2147483647", "a", "b"}},
        {"M012", {"5", "2147483647", "1", "2"}},
        {"MG03", {"1", "1", "1", "1", "1", "1", "1", "a", "b", "c", "1", "2147483647", "1"}},
        {"MG04", {"1", "1", "1", "s", "1", "1", "1", "1", "a", "1", "2147483647", "2"}},
        {"MG10",
         {"5", "0", "2", "0", "1", "", "", "", "", "", "1", "2147483647", "1", "2147483647", "2147483647", "1"}},
        {"M008", concat({{"1", "true", "1"}, {"1", "a", "b", "1", "s", "s", "s", "d", "2147483647", "x"}})},
    };
    // Real time is measured here, while the pacing runs on the manual clock, so advancing by 3000
    // ms adds no waiting to the result.
    const auto start = std::chrono::steady_clock::now();
    for (const auto& [code, values] : cases) {
        seen.clear();
        reply(code, values);
        advance(3000);
        // Dropping the whole reply would also be fast, so an event is required as well.
        EXPECT_FALSE(seen.empty()) << code;
    }
    const auto took = std::chrono::steady_clock::now() - start;
    // A loop driven by the counts instead of the values would run for minutes here.
    EXPECT_LT(took, std::chrono::seconds(2));
    // The inventory claims 2147483647 items and has two. Both are read, and the list comes out in
    // reverse: 1, 2 becomes 2, 1.
    reply("M005", {"1", "true", "false", "x", "e", "true", "1", "1", "1", "s", "2147483647", "1", "2"});
    EXPECT_EQ(only(CEvent::SFS_LOGIN_SESSION_INIT).rec<SfsLoginSessionInit>().user.items_inventory,
              (std::vector<int32_t>{2, 1}));
}

}  // namespace
}  // namespace sfstest
