/*
 * Tests the hosting page with a fake transport that records requests, so no network is involved.
 * They cover the parsing of page options into parameters, the form posted by each hook, and the
 * page with an empty base, which must send nothing.
 */
#include <gtest/gtest.h>

#include "http/FakeTransport.h"
#include "http/UrlEncoding.h"
#include "page/HttpHostingPage.h"

using namespace zem;

TEST(HostingPageTest, ParametersComeFromPageOptions) {
    FieldList params;
    // The first option has a second '=' inside its value and must be split at the first one.
    // "empty=" counts, with an empty value, while "=nokey" and "noequals" give nothing, which
    // leaves 2 parameters.
    for (const char* opt : {"zemCfg=http://127.0.0.1:8080/cfg/web/x?a=b", "empty=", "=nokey", "noequals"})
        if (auto kv = HostingPage::parseOption(opt)) params.push_back(*kv);
    FakeTransport t;
    HttpClient http(t);
    HttpHostingPage page(http, "", params);
    EXPECT_EQ(params.size(), 2u);
    EXPECT_EQ(page.parameter("zemCfg"), "http://127.0.0.1:8080/cfg/web/x?a=b");
    EXPECT_EQ(page.parameter("empty"), "");
    EXPECT_FALSE(page.parameter("other").has_value());
}

TEST(HostingPageTest, HooksPostFormsToThePageBase) {
    FakeTransport t;
    HttpClient http(t);
    std::vector<std::string> log;
    HttpHostingPage page(http, "http://127.0.0.1:9/page", {}, [&](const std::string& l) { log.push_back(l); });
    ASSERT_TRUE(page.available());
    page.buy("u1", 7);
    page.dailyBonus("u1");
    page.shareAchievement("u1", "Royal & flush", "12");
    page.levelUp("u1", 5);
    struct Want {
        std::string url;
        FieldList fields;
    } want[] = {
        {"http://127.0.0.1:9/page/buy", {{"uid", "u1"}, {"offer_id", "7"}}},
        {"http://127.0.0.1:9/page/daily_bonus", {{"uid", "u1"}}},
        {"http://127.0.0.1:9/page/achievement", {{"uid", "u1"}, {"title", "Royal & flush"}, {"code", "12"}}},
        {"http://127.0.0.1:9/page/level_up", {{"uid", "u1"}, {"level", "5"}}},
    };
    ASSERT_EQ(t.requests().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(t.requests()[i].method, "POST");
        EXPECT_EQ(t.requests()[i].url, want[i].url);
        // Decoding the body also checks the escaping: a bare '&' in "Royal & flush" would cut the
        // title in two and add a field.
        EXPECT_EQ(UrlEncoding::decodeFields(t.requests()[i].body), want[i].fields);
    }
    t.poll();  // no canned replies: every hook fails, which is only logged
    EXPECT_EQ(log.size(), 4u);
}

TEST(HostingPageTest, WithoutAPageNothingIsSent) {
    FakeTransport t;
    HttpClient http(t);
    HttpHostingPage page(http, "");
    EXPECT_FALSE(page.available());
    page.buy("u", 1);
    page.levelUp("u", 2);
    EXPECT_TRUE(t.requests().empty());
}
