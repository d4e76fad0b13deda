/*
 * Checks percent-encoding of texts and field lists, then the canned transport that stands in for
 * real HTTP. The encoding tests compare exact strings, mostly in both directions. The transport
 * tests register replies first, start requests, and expect the callbacks to run only once poll()
 * is called.
 */
#include <gtest/gtest.h>

#include "http/FakeTransport.h"
#include "http/HttpClient.h"
#include "http/UrlEncoding.h"

using namespace zem;

TEST(UrlEncodingTest, EncodesAndDecodes) {
    struct Case {
        std::string plain, encoded;
    } cases[] = {
        {"abc-._~XYZ09", "abc-._~XYZ09"},
        {"a b", "a%20b"},
        {"a&b=c?d/e", "a%26b%3Dc%3Fd%2Fe"},
        {"100%", "100%25"},
        {"\xC5\x9E", "%C5%9E"},
        {std::string("\0x", 2), "%00x"},
    };
    // Each row must hold both ways. The last one is two bytes, a nul and an x, and needs its
    // explicit length to keep the nul.
    for (const auto& c : cases) {
        EXPECT_EQ(UrlEncoding::encode(c.plain), c.encoded);
        EXPECT_EQ(UrlEncoding::decode(c.encoded), c.plain);
    }
    // One way only: a space encodes as %20, yet a plus also decodes to a space.
    EXPECT_EQ(UrlEncoding::decode("a+b"), "a b");
    // Incomplete or non-hex escapes pass through unchanged.
    EXPECT_EQ(UrlEncoding::decode("50%"), "50%");
    EXPECT_EQ(UrlEncoding::decode("%zz%4"), "%zz%4");
}

TEST(UrlEncodingTest, FieldsKeepTheirOrderAndQueriesJoin) {
    FieldList f{{"b", "2"}, {"a", ""}, {"b", "3"}};
    EXPECT_EQ(UrlEncoding::encodeFields(f), "b=2&a=&b=3");
    // The empty piece between the two ampersands yields no field.
    EXPECT_EQ(UrlEncoding::decodeFields("b=2&a=&&b=3"), f);
    EXPECT_EQ(UrlEncoding::decodeFields("flag&x=1"), (FieldList{{"flag", ""}, {"x", "1"}}));
    EXPECT_EQ(UrlEncoding::appendQuery("http://h/p", {{"id", "1"}}), "http://h/p?id=1");
    EXPECT_EQ(UrlEncoding::appendQuery("http://h/p?111", {{"id", "1"}}), "http://h/p?111&id=1");
    EXPECT_EQ(UrlEncoding::appendQuery("http://h/p", {}), "http://h/p");
}

TEST(FakeTransportTest, AnswersOnPollFromCannedRepliesAndRecords) {
    FakeTransport fake;
    HttpClient client(fake);
    fake.replyText("http://cfg/a", "doc");
    fake.fail("http://cfg/down");
    std::vector<std::string> log;
    HttpCallbacks cb;
    cb.onComplete = [&](const HttpResponse& r) { log.push_back("ok " + r.body); };
    cb.onError = [&](const HttpResponse& r) { log.push_back("err " + r.error); };

    auto a = client.get("http://cfg/a?id=123", cb);  // query falls back to the bare address
    auto b = client.get("http://cfg/down", cb);
    auto c = client.get("http://cfg/unknown", cb);
    auto d = client.sendForm("http://cfg/a", {{"k", "v"}}, cb);
    // Cancelled before the poll, so it logs nothing, yet it stays among the four recorded requests
    // and is the last one.
    d.cancel();
    EXPECT_TRUE(log.empty());  // nothing runs before the poll
    fake.poll();
    EXPECT_EQ(log, (std::vector<std::string>{"ok doc", "err connection refused", "err no canned reply"}));
    ASSERT_EQ(fake.requests().size(), 4u);
    EXPECT_EQ(fake.last()->body, "k=v");
    EXPECT_EQ(fake.last()->method, "POST");
}

TEST(FakeTransportTest, HeldRequestsWaitAndCanBeCancelled) {
    FakeTransport fake;
    fake.replyText("u", "x");
    int calls = 0;
    HttpCallbacks cb;
    cb.onComplete = [&](const HttpResponse&) { ++calls; };
    fake.hold(true);
    HttpRequest r;
    r.url = "u";
    auto h = fake.start(r, cb);
    auto keep = fake.start(r, cb);
    fake.poll();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(h.active());
    h.cancel();
    fake.hold(false);
    fake.poll();
    // Only the callback of keep ran; h was cancelled while held.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(keep.active());
}
