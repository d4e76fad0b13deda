/*
 * Drives the file loaders against a fake transport and hand-moved clocks, so retries and
 * timestamps come out the same on each run. A loader sends its request while it is being
 * constructed, and its callbacks run later, when the transport is polled. Failed loads are
 * repeated through the timer service, which the tests reach by advancing the clock. The recorded
 * requests then show what was sent and how often.
 */
#include <gtest/gtest.h>

#include "http/FakeTransport.h"
#include "http/HttpClient.h"
#include "q/QServices.h"
#include "q/file/QFileLoader.h"
#include "q/file/QurlLoader.h"

namespace {
// timers and http are constructed from clock and transport, so they must stay declared after them.
struct LoaderFixture : ::testing::Test {
    zem::ManualClock clock;
    zem::TimerService timers{clock};
    zem::FakeTransport transport;
    zem::HttpClient http{transport};
    // The wall clock supplies the id put into requests. It is separate from the timer clock, so
    // advancing through retries leaves the expected id unchanged.
    zem::ManualClock wall{1700000000000};

    void SetUp() override {
        QServices::reset();
        QServices::http = &http;
        QServices::timers = &timers;
        QServices::wallClock = &wall;
    }
    // QServices holds plain pointers to members of this fixture, so they are dropped before those
    // members go away.
    void TearDown() override { QServices::reset(); }
    // The order matters: the clock makes a retry due, the timers send it, and the poll delivers
    // its answer in the same step. That is why a retry due at 3000 also records its error at 3000.
    void advance(int64_t ms) {
        clock.advance(ms);
        timers.update();
        transport.poll();
    }
};
}  // namespace

TEST_F(LoaderFixture, FiveAttemptsThreeSecondsApartThenFailedRetry) {
    transport.fail("http://127.0.0.1:9/auth/login");
    std::vector<int64_t> errorsAt;
    int failedRetry = 0;
    QFileLoader loader("http://127.0.0.1:9/auth/login",
                       QFileLoaderProperties(
                           nullptr, nullptr,
                           [&](QFileLoader& l) {
                               errorsAt.push_back(clock.nowMs());
                               EXPECT_TRUE(l.error.has_value());
                           },
                           [&](QFileLoader&) { ++failedRetry; }),
                       QFileLoaderRequest{zem::FieldList{{"email", "a@b.c"}}, "POST", "text"});
    // Delivers the first failure before any time has passed, which gives the entry at 0.
    transport.poll();
    for (int i = 0; i < 15; ++i) advance(1000);
    // The fifth attempt came at 12000; this long extra wait would expose a sixth.
    advance(20000);
    EXPECT_EQ(errorsAt, (std::vector<int64_t>{0, 3000, 6000, 9000, 12000}));
    EXPECT_EQ(failedRetry, 1);
    EXPECT_EQ(transport.requests().size(), 5u);
}

// The last properties argument, false, turns retrying off. The error is still reported once, but
// the failed-retry callback stays silent because no series of retries was exhausted.
TEST_F(LoaderFixture, NoRetryMeansOneAttempt) {
    transport.fail("http://h/x");
    int errors = 0, failedRetry = 0;
    QFileLoader loader(
        "http://h/x",
        QFileLoaderProperties(
            nullptr, nullptr, [&](QFileLoader&) { ++errors; }, [&](QFileLoader&) { ++failedRetry; }, false),
        QFileLoaderRequest{zem::FieldList{{"a", "1"}}, "POST", "text"});
    transport.poll();
    advance(30000);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(failedRetry, 0);
    EXPECT_EQ(transport.requests().size(), 1u);
}

// Values are percent-encoded, so the & inside p&q becomes %26 and cannot split the field in two.
// Without an id among the fields, the wall clock time is put in front.
TEST_F(LoaderFixture, FormFieldsIdFirstAndIdOverride) {
    transport.replyText("http://h/form", "{\"type\":\"ok\"}");
    std::string got;
    QFileLoader timeId("http://h/form", QFileLoaderProperties([&](QFileLoader& l) { got = l.data; }),
                       QFileLoaderRequest{zem::FieldList{{"email", "x y"}, {"pass", "p&q"}}, "POST", "text"});
    transport.poll();
    ASSERT_EQ(transport.requests().size(), 1u);
    EXPECT_EQ(transport.requests()[0].method, "POST");
    EXPECT_EQ(transport.requests()[0].body, "id=1700000000000&email=x%20y&pass=p%26q");
    EXPECT_EQ(got, "{\"type\":\"ok\"}");

    // A caller's own id replaces the time and still moves to the front, although it was given
    // last. No poll is needed to see the body, as the request is recorded on construction.
    QFileLoader ownId("http://h/form", QFileLoaderProperties(),
                      QFileLoaderRequest{zem::FieldList{{"email", "e"}, {"id", "42"}}, "POST", "text"});
    ASSERT_EQ(transport.requests().size(), 2u);
    EXPECT_EQ(transport.requests()[1].body, "id=42&email=e");
}

// With no fields given the loader uses GET and puts the id in the query, joined by ? or, when the
// address already has a query, by &. The answer is split into decoded name and value pairs.
TEST_F(LoaderFixture, GetWithoutVarsCarriesTheTimeAndDecodesVariables) {
    transport.replyText("http://h/cfg", "a=1&b=two%20words");
    zem::FieldList vars;
    QFileLoader loader("http://h/cfg", QFileLoaderProperties([&](QFileLoader& l) { vars = l.variables; }));
    transport.poll();
    ASSERT_EQ(transport.requests().size(), 1u);
    EXPECT_EQ(transport.requests()[0].method, "GET");
    EXPECT_EQ(transport.requests()[0].url, "http://h/cfg?id=1700000000000");
    EXPECT_EQ(vars, (zem::FieldList{{"a", "1"}, {"b", "two words"}}));

    QFileLoader withQuery("http://h/cfg?x=1", QFileLoaderProperties());
    EXPECT_EQ(transport.requests()[1].url, "http://h/cfg?x=1&id=1700000000000");
}

TEST_F(LoaderFixture, CancelDropsEventsAndPendingRetry) {
    transport.fail("http://h/x");
    int errors = 0;
    QFileLoader loader("http://h/x", QFileLoaderProperties(nullptr, nullptr, [&](QFileLoader&) { ++errors; }));
    // The request is already out, so cancelling has to suppress its answer at the next poll.
    loader.cancel();
    transport.poll();
    EXPECT_EQ(errors, 0);
    loader.start();
    transport.poll();
    EXPECT_EQ(errors, 1);
    loader.cancel();  // the retry timer is stopped too
    advance(10000);
    EXPECT_EQ(errors, 1);
    // One request from the constructor and one from start(); a surviving retry would have made a
    // third.
    EXPECT_EQ(transport.requests().size(), 2u);
}

// The answer is still undelivered when the loader leaves its scope, so the poll must not reach a
// callback of the destroyed object.
TEST_F(LoaderFixture, DestroyedLoaderCallsNothing) {
    transport.replyText("http://h/x", "late");
    int calls = 0;
    {
        QFileLoader loader("http://h/x", QFileLoaderProperties([&](QFileLoader&) { ++calls; }));
    }
    transport.poll();
    EXPECT_EQ(calls, 0);
}

// Each outcome reaches its own callback: success fills the text, and failure reports a response
// whose ok is false without running the completion.
TEST_F(LoaderFixture, UrlLoaderTextAndError) {
    transport.replyText("http://h/config.xml", "<root/>");
    transport.fail("http://h/missing");
    std::string text;
    bool failed = false;
    QurlLoader ok("http://h/config.xml", [&](QurlLoader& l) { text = l.data; });
    QurlLoader bad(
        "http://h/missing", [&](QurlLoader&) { FAIL() << "no completion on failure"; }, nullptr,
        [&](const zem::HttpResponse& e) { failed = !e.ok; });
    transport.poll();
    EXPECT_EQ(text, "<root/>");
    EXPECT_TRUE(failed);
    EXPECT_EQ(transport.requests()[0].url, "http://h/config.xml");  // no id on a plain GET
}
