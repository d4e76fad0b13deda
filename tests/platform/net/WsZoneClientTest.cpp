/*
 * Drives a WebSocket zone client against a scripted server on the loopback address and checks what
 * reaches the application and what goes over the wire. Each server gets a script that reads and
 * sends frames, while the test calls poll() to move the client along and deliver its callbacks. A
 * Recorder turns those callbacks into an ordered log, so one comparison shows missing, extra and
 * misplaced events alike. Flags shared with a script are atomic. After the expected event many
 * tests poll a little longer to show that nothing follows.
 */
#include "net/WsZoneClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ZoneTestServer.h"

namespace zem::net {
namespace {

using namespace std::chrono_literals;
using test::ZoneTestServer;

// Everything the client told the application, in order.
struct Recorder {
    std::vector<std::string> log;
    std::vector<std::vector<std::string>> replies;
    bool connected = false;
    bool failed = false;
    std::string failure;
    // Counted instead of flagged, so that a loss reported twice would show.
    int lost = 0;
    int logouts = 0;

    // Fills all five callbacks. Assigning one afterwards replaces the recorder's version, and then
    // the test has to keep the record itself: a replaced onConnection, for example, no longer sets
    // connected.
    void attach(ZoneClient& client) {
        client.onConnection = [this](bool ok, const std::string& error) {
            log.push_back(ok ? "connected" : "failed:" + error);
            connected = ok;
            failed = !ok;
            failure = error;
        };
        client.onLogin = [this](bool ok, const std::string& error) {
            log.push_back(std::string("login:") + (ok ? "ok" : "refused") + (error.empty() ? "" : ":" + error));
        };
        client.onExtensionResponse = [this](const std::string& format, const std::vector<std::string>& values) {
            // The log keeps the format and the first value, or nothing after the colon for an
            // empty list; the full values go to replies.
            log.push_back("reply:" + format + ":" + (values.empty() ? "" : values[0]));
            replies.push_back(values);
        };
        client.onConnectionLost = [this] {
            log.push_back("lost");
            ++lost;
        };
        client.onLogout = [this] {
            log.push_back("logout");
            ++logouts;
        };
    }
};

// Polls the client as the main loop would, until cond() holds or the time is up.
bool pollUntil(ZoneClient& client, const std::function<bool()>& cond, std::chrono::milliseconds limit = 5s) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        // Polls before testing the condition, so the effect of a callback is seen in the same
        // round. The last test after the deadline catches a change made during the final sleep.
        client.poll();
        if (cond()) return true;
        std::this_thread::sleep_for(1ms);
    }
    return cond();
}

// Keeps polling for a while to show that nothing more arrives.
void pollFor(ZoneClient& client, std::chrono::milliseconds span) {
    pollUntil(
        client, [] { return false; }, span);
}

// Limits generous enough not to interfere on a slow machine. Tests about a time limit or a frame
// size set their own value on top.
WsZoneClient::Options fastOptions() {
    WsZoneClient::Options o;
    o.connectTimeout = 2s;
    o.silenceTimeout = 5s;
    return o;
}

TEST(WsZoneClient, LogsInSendsRequestsAndDeliversReplies) {
    ZoneTestServer server([](ZoneTestServer& s) {
        if (!s.read()) return;  // login
        s.sendText(R"({"c":"login","ok":true})");
        if (!s.read()) return;  // request
        s.sendText(R"({"c":"xt","fmt":"str","p":["M005","-1","2","a","b"]})");
        // Keeps the script running, so that the closing is left to the client.
        s.read();  // until the client closes
    });
    WsZoneClient client(fastOptions());
    Recorder rec;
    rec.attach(client);
    client.onConnection = [&](bool ok, const std::string&) {
        rec.log.push_back(ok ? "connected" : "failed");
        // Logging in from inside onConnection, and sending from inside onLogin below, requires the
        // client to accept calls while it is delivering a callback.
        if (ok) client.login("appZem", "unused", "17%tok%0%kessmarlow%4");
    };
    client.onLogin = [&](bool ok, const std::string&) {
        rec.log.push_back(ok ? "login:ok" : "login:refused");
        client.send("kessmarlow", "R015", {"3"});
    };
    client.connect("127.0.0.1", server.port());
    ASSERT_TRUE(pollUntil(client, [&] { return rec.replies.size() == 1; }));
    EXPECT_TRUE(client.isConnected());
    EXPECT_EQ(rec.log, (std::vector<std::string>{"connected", "login:ok", "reply:str:M005"}));
    EXPECT_EQ(rec.replies[0], (std::vector<std::string>{"M005", "-1", "2", "a", "b"}));
    EXPECT_EQ(server.requestTarget(), "/zone");
    // Frames are compared as text, so the order of the keys and the lack of spaces count too. The
    // '%' signs in the password must pass unchanged.
    EXPECT_EQ(server.received(), (std::vector<std::string>{
                                     R"({"c":"login","zone":"appZem","user":"unused","pass":"17%tok%0%kessmarlow%4"})",
                                     R"({"c":"xt","ext":"kessmarlow","cmd":"R015","fmt":"str","p":["3"]})"}));

    // A clean disconnect closes with 1000 and is not a loss.
    client.disconnect();
    // The client counts as disconnected at once, though the closing is still under way; polling
    // goes on until the server's script has ended.
    EXPECT_FALSE(client.isConnected());
    ASSERT_TRUE(pollUntil(client, [&] { return server.finished(); }));
    EXPECT_EQ(server.clientCloseCode(), 1000);
    pollFor(client, 50ms);
    EXPECT_EQ(rec.lost, 0);
    // Still the three entries from before: the disconnect itself adds none.
    EXPECT_EQ(rec.log.size(), 3u);
}

TEST(WsZoneClient, ReportsFailedConnections) {
    struct Case {
        const char* name;
        std::optional<ZoneTestServer::Mode> server;  // none: nothing listens
        std::string host;
        int port;  // 0: the server's (or a closed) port
        const char* failure;
    };
    const std::vector<Case> cases = {
        {"nothing listens", std::nullopt, "127.0.0.1", 0, ConnectFailure::refused},
        {"upgrade never answered", ZoneTestServer::Mode::SilentTcp, "127.0.0.1", 0, ConnectFailure::timeout},
        {"upgrade refused", ZoneTestServer::Mode::HttpRefusal, "127.0.0.1", 0, ConnectFailure::handshake},
        // Rejected by the resolver itself, without asking any name server.
        {"host name does not resolve", std::nullopt, "bad host!", 9339, ConnectFailure::dns},
        {"port out of range", std::nullopt, "127.0.0.1", 70000, ConnectFailure::invalid},
        {"no host", std::nullopt, "", 9339, ConnectFailure::invalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ZoneTestServer> server;
        if (c.server) server = std::make_unique<ZoneTestServer>([](ZoneTestServer&) {}, *c.server);
        // A port in the table wins, so 70000 reaches the client as it is. With 0 it is the running
        // server's port, or a closed one if the case has no server.
        int port = c.port ? c.port : server ? server->port() : ZoneTestServer::closedPort();
        WsZoneClient::Options options = fastOptions();
        // Keeps the unanswered upgrade short; that case has to run into the limit.
        options.connectTimeout = 300ms;
        WsZoneClient client(options);
        Recorder rec;
        rec.attach(client);
        auto start = std::chrono::steady_clock::now();
        client.connect(c.host, port);
        // Waits for any entry and not for the expected one, so a wrong outcome shows up in the
        // comparison that follows.
        ASSERT_TRUE(pollUntil(client, [&] { return !rec.log.empty(); }));
        EXPECT_EQ(rec.log, (std::vector<std::string>{std::string("failed:") + c.failure}));
        EXPECT_FALSE(client.isConnected());
        // Made a std::string so that the text is compared and not two pointers.
        if (std::string(c.failure) == ConnectFailure::timeout) {
            // Guards against giving up early. The clock was read before connect(), so the time
            // measured cannot be shorter than the wait itself.
            EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
        }
        // Requests on a failed connection go nowhere and nothing else is reported.
        client.send("kessmarlow", "R004", {});
        pollFor(client, 30ms);
        EXPECT_EQ(rec.log.size(), 1u);
    }
}

// How the server ends a connection, and what the client must make of it.
struct EndingCase {
    const char* name;
    // Runs in the server's script right after one valid reply has been sent.
    std::function<void(ZoneTestServer&)> ending;
    std::optional<int> clientCloseCode;  // the code the client closes with, when it closes first
};

TEST(WsZoneClient, ReportsTheEndOfAConnectionAsLostAfterWhatCameBefore) {
    // Twice the limit of 1024 set below, while the valid reply sent first stays far under it.
    const std::string tooBig(2048, 'x');
    // The first two endings come from the server, so no client code is expected. In the others the
    // client must close with the standard WebSocket code: 1007 for text that does not parse, 1002
    // for valid JSON with a number where a string belongs, 1003 for binary data and 1009 for too
    // large a frame.
    const std::vector<EndingCase> cases = {
        {"server closes", [](ZoneTestServer& s) { s.close(1001); }, std::nullopt},
        {"server drops TCP", [](ZoneTestServer& s) { s.drop(); }, std::nullopt},
        {"not JSON", [](ZoneTestServer& s) { s.sendText("{\"c\":"); }, 1007},
        {"wrong shape", [](ZoneTestServer& s) { s.sendText(R"({"c":"xt","fmt":"str","p":[1]})"); }, 1002},
        {"binary frame", [](ZoneTestServer& s) { s.sendBinary("\x01\x02"); }, 1003},
        {"frame over the limit",
         [&](ZoneTestServer& s) { s.sendText(R"({"c":"xt","fmt":"str","p":[")" + tooBig + "\"]}"); }, 1009},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneTestServer server([&](ZoneTestServer& s) {
            // Sent just ahead of the ending: the client must still deliver it, and before it
            // reports the loss.
            s.sendText(R"({"c":"xt","fmt":"str","p":["M035","-1","0"]})");
            c.ending(s);
            s.read();  // the client's close frame, if it sends one
        });
        WsZoneClient::Options options = fastOptions();
        options.maxServerFrameBytes = 1024;
        WsZoneClient client(options);
        Recorder rec;
        rec.attach(client);
        client.connect("127.0.0.1", server.port());
        // Waits for the server as well, because the close code is known only once the script has
        // read the client's last frame.
        ASSERT_TRUE(pollUntil(client, [&] { return rec.lost > 0 && server.finished(); }));
        EXPECT_EQ(rec.log, (std::vector<std::string>{"connected", "reply:str:M035", "lost"}));
        EXPECT_FALSE(client.isConnected());
        if (c.clientCloseCode) {
            EXPECT_EQ(server.clientCloseCode(), c.clientCloseCode);
        }
        pollFor(client, 30ms);
        EXPECT_EQ(rec.lost, 1);
    }
}

TEST(WsZoneClient, ServerLogoutEndsTheSessionWithoutALoss) {
    ZoneTestServer server([](ZoneTestServer& s) {
        s.sendText(R"({"c":"logout"})");
        s.read();
    });
    WsZoneClient client(fastOptions());
    Recorder rec;
    rec.attach(client);
    client.connect("127.0.0.1", server.port());
    // Waits for the server's end and not for the logout entry: the client has to close the
    // connection by itself after the message, and with the normal code 1000.
    ASSERT_TRUE(pollUntil(client, [&] { return server.finished(); }));
    pollFor(client, 30ms);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"connected", "logout"}));
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(server.clientCloseCode(), 1000);
}

TEST(WsZoneClient, ConnectingAgainLetsTheFormerConnectionGoQuietly) {
    // Declared before the servers so that it outlives them, as the first script reads it while
    // waiting.
    std::atomic<bool> reconnected{false};
    ZoneTestServer first([&](ZoneTestServer& s) {
        // Speaks up only once the client has moved on: none of it may reach the application.
        s.waitFor([&] { return reconnected.load(); }, 5s);
        s.sendText(R"({"c":"xt","fmt":"str","p":["M001","-1","0"]})");
        s.read();
    });
    ZoneTestServer second([](ZoneTestServer& s) {
        s.sendText(R"({"c":"xt","fmt":"str","p":["M005","-1","0"]})");
        s.read();
    });
    WsZoneClient client(fastOptions());
    Recorder rec;
    rec.attach(client);
    client.connect("127.0.0.1", first.port());
    ASSERT_TRUE(pollUntil(client, [&] { return rec.connected; }));
    // There is no disconnect() in between; connecting anew has to close the former connection
    // properly.
    client.connect("127.0.0.1", second.port());
    // Set after the second connect(), so the M001 reply is sent on a connection the client has
    // already left.
    reconnected = true;
    // Both ends are needed: the second server's reply has arrived, and the first connection has
    // finished closing.
    ASSERT_TRUE(pollUntil(client, [&] { return !rec.replies.empty() && first.finished(); }));
    pollFor(client, 30ms);
    // Two connects and one reply, with neither a loss nor the late M001 from the first server.
    EXPECT_EQ(rec.log, (std::vector<std::string>{"connected", "connected", "reply:str:M005"}));
    EXPECT_EQ(first.clientCloseCode(), 1000);
    EXPECT_TRUE(client.isConnected());
}

TEST(WsZoneClient, AnswersPingsAndCountsThemAsLife) {
    std::atomic<bool> pinging{true};
    ZoneTestServer server([&](ZoneTestServer& s) {
        // Pings for well over the silence limit, then goes quiet.
        for (int i = 0; i < 9; ++i) {
            // Nine pings 100 ms apart last about 900 ms, past the 600 ms limit. A client that did
            // not count them as life would give up while pinging is still true.
            s.ping();
            std::this_thread::sleep_for(100ms);
        }
        // Comes about 100 ms after the last ping, well before the client's 600 ms of silence are
        // over, so a correct loss finds the flag cleared.
        pinging = false;
        s.read();  // answers the pongs, then waits for the client to give up
    });
    WsZoneClient::Options options = fastOptions();
    options.silenceTimeout = 600ms;
    WsZoneClient client(options);
    Recorder rec;
    rec.attach(client);
    bool lostWhilePinging = false;
    // Replaces the recorder's callback, so it has to raise rec.lost itself for the wait below.
    client.onConnectionLost = [&] {
        lostWhilePinging = pinging;
        ++rec.lost;
    };
    client.connect("127.0.0.1", server.port());
    ASSERT_TRUE(pollUntil(client, [&] { return rec.lost > 0 && server.finished(); }));
    EXPECT_FALSE(lostWhilePinging);
    EXPECT_EQ(server.pongs(), 9);
    EXPECT_FALSE(client.isConnected());
}

TEST(WsZoneClient, OversizedRequestsAreNotSent) {
    ZoneTestServer server([](ZoneTestServer& s) {
        // Takes the one request that should arrive; the second read holds the connection open for
        // the rest of the test.
        s.read();
        s.read();
    });
    WsZoneClient::Options options = fastOptions();
    // Between the two requests: 300 characters of payload alone exceed it, while the frame for
    // R016 is far shorter.
    options.maxClientFrameBytes = 200;
    WsZoneClient client(options);
    Recorder rec;
    rec.attach(client);
    client.connect("127.0.0.1", server.port());
    ASSERT_TRUE(pollUntil(client, [&] { return rec.connected; }));
    client.send("kessmarlow", "R007", {std::string(300, 'a')});
    // Sent right behind the oversized one. Its arrival as the first frame shows that the other was
    // dropped, not queued, and that the connection lived on.
    client.send("kessmarlow", "R016", {});
    ASSERT_TRUE(pollUntil(client, [&] { return server.received().size() == 1; }));
    // An empty parameter list still goes out as an empty array.
    EXPECT_EQ(server.received()[0], R"({"c":"xt","ext":"kessmarlow","cmd":"R016","fmt":"str","p":[]})");
    EXPECT_TRUE(client.isConnected());
}

TEST(WsZoneClient, ReleaseFromACallbackStopsDeliveryAndAllowsDestruction) {
    std::atomic<bool> sent{false};
    ZoneTestServer server([&](ZoneTestServer& s) {
        // Several replies, so that more are waiting when the first callback releases the client.
        // The flag is set only after the last one.
        for (int i = 0; i < 5; ++i) s.sendText(R"({"c":"xt","fmt":"str","p":["M010","-1","0"]})");
        sent = true;
        s.read();
    });
    // Held by pointer, because the callback below has to destroy it.
    auto client = std::make_unique<WsZoneClient>(fastOptions());
    int replies = 0;
    client->onExtensionResponse = [&](const std::string&, const std::vector<std::string>&) {
        ++replies;
        client->release();
        // poll() is still on the call stack here, so once the callback returns it must not touch
        // the client's members. The release comes first, and the lambda uses nothing after this
        // line.
        client.reset();  // the client goes away while its own callback runs
    };
    bool connected = false;
    client->onConnection = [&](bool ok, const std::string&) { connected = ok; };
    client->connect("127.0.0.1", server.port());
    auto deadline = std::chrono::steady_clock::now() + 5s;
    // The loops are written out instead of using pollUntil(), which holds a reference and could
    // not notice that the client is gone; here the pointer is checked before each poll.
    while (client && !connected && std::chrono::steady_clock::now() < deadline) {
        client->poll();
        std::this_thread::sleep_for(1ms);
    }
    // All five replies wait in the socket before the client reads on.
    while (!sent && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    // The flag tells that the server has sent its frames; the pause gives them time to cross the
    // loopback connection, so that one poll can find them together.
    std::this_thread::sleep_for(20ms);
    while (client && std::chrono::steady_clock::now() < deadline) {
        client->poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(client, nullptr);
    // Five replies were waiting, yet the four behind the first are not delivered.
    EXPECT_EQ(replies, 1);
    // The released client still said goodbye properly.
    auto end = std::chrono::steady_clock::now() + 3s;
    while (!server.finished() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
    // Nothing polls any more and the client object no longer exists, so the closing handshake has
    // to finish without either.
    EXPECT_EQ(server.clientCloseCode(), 1000);
}

}  // namespace
}  // namespace zem::net
