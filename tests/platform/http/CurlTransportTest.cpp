/*
 * Runs real transfers between the HTTP client and a local server and checks what the callbacks
 * report. A request goes from HttpClient through CurlTransport to route(), which picks a canned
 * reply by path; the answer comes back while the test pumps the transport, and an Outcome records
 * it. Requests are read back from the server to compare the exact method, target and body. The
 * handle of a request has to be kept, because destroying it cancels the transfer.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "TestHttpServer.h"
#include "http/CurlTransport.h"
#include "http/HttpClient.h"
#include "http/UrlEncoding.h"

using namespace zem;
using zem::test::SeenRequest;
using zem::test::TestHttpServer;
using zem::test::TestReply;

namespace {

TestReply route(const SeenRequest& r) {
    TestReply out;
    // Drops the query, so "/slow?second" is routed like "/slow". Without a '?', find() gives npos
    // and substr() keeps the whole target.
    std::string path = r.target.substr(0, r.target.find('?'));
    if (path == "/text") {
        out.body = "hello zem";
    } else if (path == "/big") {
        out.body.assign(300000, 'x');
        out.contentType = "application/octet-stream";
    } else if (path == "/echo") {
        out.body = r.body;
    } else if (path == "/old") {
        out.status = 302;
        // A relative address: the client has to resolve it against the server's own host and port.
        out.headers.emplace_back("Location", "/text");
    } else if (path == "/slow") {
        // Must stay well above the 200 ms time-out used below, and long enough to keep a request
        // open while a test cancels it.
        out.delayMs = 1500;
        out.body = "late";
    } else {
        out.status = 404;
        out.body = "nothing here";
    }
    return out;
}

// Records how one request ended. The callbacks hold its address, so it must neither move nor go
// away while the request can still call back; declared before the handle, it outlives it. There is
// no lock, so callbacks have to run on the thread that pumps.
struct Outcome {
    bool completed = false, failed = false;
    HttpResponse response;
    std::vector<std::pair<int64_t, int64_t>> progress;

    HttpCallbacks callbacks() {
        HttpCallbacks cb;
        cb.onComplete = [this](const HttpResponse& r) {
            completed = true;
            response = r;
        };
        cb.onError = [this](const HttpResponse& r) {
            failed = true;
            response = r;
        };
        cb.onProgress = [this](int64_t n, int64_t t) { progress.emplace_back(n, t); };
        return cb;
    }
    bool done() const { return completed || failed; }
};

// Polls like the main loop does, for at most timeoutMs.
template <class Pred>
bool pumpUntil(CurlTransport& t, Pred pred, int timeoutMs = 5000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The condition is tested before the time, so one that already holds succeeds at once. Running
    // out of time returns false, which callers turn into a fatal assertion.
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        t.wait(20);
        t.poll();
    }
    return true;
}

class CurlTransportTest : public ::testing::Test {
protected:
    // The order of the members matters: client refers to transport, and reverse destruction ends
    // the client first and the server last.
    TestHttpServer server{route};
    CurlTransport transport;
    HttpClient client{transport};
};

TEST_F(CurlTransportTest, GetDeliversTextAndProgressUpToTheTotal) {
    Outcome text, big;
    // Both requests are open at once on one transport and are pumped together.
    auto h1 = client.get(server.url("/text"), text.callbacks());
    auto h2 = client.get(server.url("/big"), big.callbacks());
    ASSERT_TRUE(pumpUntil(transport, [&] { return text.done() && big.done(); }));

    ASSERT_TRUE(text.completed);
    EXPECT_EQ(text.response.status, 200);
    EXPECT_EQ(text.response.text(), "hello zem");

    ASSERT_TRUE(big.completed);
    EXPECT_EQ(big.response.body.size(), 300000u);
    ASSERT_FALSE(big.progress.empty());
    // The last report must be complete, with received and total both 300000. Before it the count
    // may stand still but not fall back.
    EXPECT_EQ(big.progress.back(), (std::pair<int64_t, int64_t>(300000, 300000)));
    for (size_t i = 1; i < big.progress.size(); ++i) EXPECT_GE(big.progress[i].first, big.progress[i - 1].first);
    // The handle turns inactive by itself on completion, while it is still in scope.
    EXPECT_FALSE(h1.active());
    EXPECT_EQ(transport.activeCount(), 0u);
}

TEST_F(CurlTransportTest, FormPostSendsFieldsEncodedInTheGivenOrder) {
    Outcome o;
    // Deliberately not in alphabetical order, which shows that the fields are not sorted. The
    // values cover reserved characters and text outside ASCII.
    FieldList fields{{"zeta", "1"}, {"alpha", "a b&c=d"}, {"id", "42"}, {"name", "Şerban ♠"}};
    auto h = client.sendForm(server.url("/echo"), fields, o.callbacks());
    ASSERT_TRUE(pumpUntil(transport, [&] { return o.done(); }));
    ASSERT_TRUE(o.completed);
    // Not const, because operator[] on the header map needs a map it may insert into.
    auto seen = server.requests().at(0);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.headers["content-type"], "application/x-www-form-urlencoded");
    // A space becomes %20 and not '+'. The 36 characters stop inside the last field's name;
    // decoding the whole body covers its non-ASCII value.
    EXPECT_EQ(seen.body.substr(0, 36), "zeta=1&alpha=a%20b%26c%3Dd&id=42&nam");
    EXPECT_EQ(UrlEncoding::decodeFields(seen.body), fields);
}

TEST_F(CurlTransportTest, FormGetPutsFieldsInTheQuery) {
    Outcome o;
    auto h = client.sendForm(server.url("/text?x=1"), {{"id", "7"}, {"q", "a/b"}}, o.callbacks(), "GET");
    ASSERT_TRUE(pumpUntil(transport, [&] { return o.done(); }));
    ASSERT_TRUE(o.completed);
    auto seen = server.requests().at(0);
    EXPECT_EQ(seen.method, "GET");
    // The address already has a query, so the fields are joined with '&' instead of a second '?'.
    EXPECT_EQ(seen.target, "/text?x=1&id=7&q=a%2Fb");
}

TEST_F(CurlTransportTest, BinaryPostCarriesItsHeaderAndExactBody) {
    Outcome o;
    // The length is given because the bytes contain zeros, at which a plain C string would end: 8
    // + 4 + 4 = 16.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    png += std::string(5000, '\0');  // larger than curl's Expect threshold
    auto h = client.postBinary(server.url("/echo?uid=5&room=2"), png, {{"Content-type", "application/octet-stream"}},
                               o.callbacks());
    ASSERT_TRUE(pumpUntil(transport, [&] { return o.done(); }));
    ASSERT_TRUE(o.completed);
    auto seen = server.requests().at(0);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.target, "/echo?uid=5&room=2");
    EXPECT_EQ(seen.headers["content-type"], "application/octet-stream");
    EXPECT_EQ(seen.body, png);
    EXPECT_EQ(o.response.body, png);
}

TEST_F(CurlTransportTest, RedirectIsFollowed) {
    Outcome o;
    auto h = client.get(server.url("/old"), o.callbacks());
    ASSERT_TRUE(pumpUntil(transport, [&] { return o.done(); }));
    ASSERT_TRUE(o.completed);
    EXPECT_EQ(o.response.text(), "hello zem");
    // Names the address that finally answered, not the one asked for.
    EXPECT_EQ(o.response.effectiveUrl, server.url("/text"));
}

TEST_F(CurlTransportTest, FailuresAreInputOutputErrors) {
    struct Case {
        const char* name;
        std::string url;
        long timeoutMs;
        // 0 when no HTTP answer arrived at all. A 404 did arrive, yet it counts as a failure too
        // and keeps its status.
        int status;
        bool timedOut;
    };
    std::vector<Case> cases{
        {"refused", "http://127.0.0.1:" + std::to_string(TestHttpServer::closedPort()) + "/text", 5000, 0, false},
        {"not found", server.url("/missing"), 5000, 404, false},
        {"time-out", server.url("/slow"), 200, 0, true},
        {"bad scheme", "file:///etc/hostname", 5000, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o;
        // The client is shared by all cases, so the limit is set every time; the 200 ms of the
        // time-out case must not leak into the next.
        client.setTimeoutMs(c.timeoutMs);
        auto h = client.get(c.url, o.callbacks());
        ASSERT_TRUE(pumpUntil(transport, [&] { return o.done(); }));
        EXPECT_TRUE(o.failed);
        EXPECT_FALSE(o.completed);
        EXPECT_FALSE(o.response.ok);
        EXPECT_FALSE(o.response.error.empty());
        EXPECT_EQ(o.response.status, c.status);
        EXPECT_EQ(o.response.timedOut, c.timedOut);
    }
}

TEST_F(CurlTransportTest, CancelledRequestsNeverCallBack) {
    Outcome cancelled, dropped;
    auto h = client.get(server.url("/slow"), cancelled.callbacks());
    {
        auto scoped = client.get(server.url("/slow?second"), dropped.callbacks());
        // Waits until the server has seen both requests, so that the cancelling hits transfers
        // under way and not ones still to be sent.
        ASSERT_TRUE(pumpUntil(transport, [&] { return server.requests().size() >= 2; }));
    }  // destroying the handle cancels
    EXPECT_TRUE(h.active());
    h.cancel();
    EXPECT_FALSE(h.active());
    // The transport forgets both transfers at once, without another poll.
    EXPECT_EQ(transport.activeCount(), 0u);
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < end) transport.poll();
    EXPECT_FALSE(cancelled.done());
    EXPECT_FALSE(dropped.done());
    // Progress may have been reported before the cancel, but with zero bytes, as the server was
    // still holding back its reply.
    EXPECT_TRUE(cancelled.progress.empty() || cancelled.progress.back().first == 0);
}

TEST_F(CurlTransportTest, CallbacksMayStartAndCancelRequests) {
    Outcome second;
    // Declared out here because the callback assigns next; a handle local to the callback would
    // cancel the new request on leaving it.
    HttpHandle next, victim;
    Outcome victimOutcome;
    victim = client.get(server.url("/slow"), victimOutcome.callbacks());
    HttpCallbacks first;
    first.onComplete = [&](const HttpResponse&) {
        // Runs from within the transport's own processing, so its set of active requests shrinks
        // and grows while it is being worked on.
        victim.cancel();
        next = client.get(server.url("/text"), second.callbacks());
    };
    auto h = client.get(server.url("/text"), first);
    ASSERT_TRUE(pumpUntil(transport, [&] { return second.done(); }));
    EXPECT_TRUE(second.completed);
    EXPECT_FALSE(victimOutcome.done());
}

TEST(HttpHandleTest, OutlivesItsTransport) {
    // Declared outside the block so that the transport dies first. Nothing polls it, so the
    // request is still pending at that point.
    HttpHandle h;
    {
        CurlTransport t;
        HttpRequest r;
        r.url = "http://127.0.0.1:1/";
        h = t.start(r, {});
        EXPECT_TRUE(h.active());
    }
    EXPECT_FALSE(h.active());
    h.cancel();  // must not touch the dead transport
}

}  // namespace
