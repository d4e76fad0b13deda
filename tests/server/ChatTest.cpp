// Table chat: relayed to the table, escaped, capped and rate limited.
#include "ServerFixture.h"

#include "game/ChatFilter.h"

namespace zemtest {
namespace {

TEST(ChatFilterTest, EscapesMarkupCharactersAndLeavesEntitiesAlone) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"50% <b>", "50&#37; &lt;b&gt;"},
        {"''", "&#39;&#39;"},
        {"a\\b", "a&#92;b"},
        {"&lt;already&gt; & co", "&lt;already&gt; & co"},
        {"plain", "plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChatFilter::escape(c.in), c.out) << c.in;
}

TEST(ChatFilterTest, CapDoesNotSplitAUtf8Sequence) {
    std::string s(ChatFilter::kMaxBytes - 1, 'a');
    // The first letter takes the last byte within the limit and the first one beyond it, so a
    // plain cut at kMaxBytes would leave half a letter behind.
    s += "\xC3\xA9\xC3\xA9";  // two two-byte letters across the limit
    std::string capped = ChatFilter::cap(s);
    // The whole letter is dropped, which ends one byte under the limit.
    EXPECT_EQ(capped.size(), ChatFilter::kMaxBytes - 1);
    EXPECT_EQ(ChatFilter::cap("short"), "short");
}

TEST(ChatFilterTest, RateLimitAllowsABurstPerWindow) {
    ChatFilter f;
    int allowed = 0;
    // All ten calls fall within 9 ms, and each true adds 1 to the count.
    for (int k = 0; k < 10; ++k) allowed += f.allow(1000 + k);
    EXPECT_EQ(allowed, ChatFilter::kBurst);
    // Exactly one window after the first message, sending is allowed again.
    EXPECT_TRUE(f.allow(1000 + ChatFilter::kWindowMs));
}

class ChatRelayTest : public ServerFixture {};

TEST_F(ChatRelayTest, MessagesReachTheTableEscaped) {
    Client a = guest();
    req(a, "R004");
    Client b = guest();
    req(b, "R004");
    ASSERT_EQ(a.user->table, b.user->table);
    Client lobby = guest();
    // Drops what joining the table sent, so the checks below see just the chat.
    b.sink->clear();
    lobby.sink->clear();
    req(a, "R007", {"<script>alert('x')</script>"});
    auto v = b.sink->values("M010");
    EXPECT_EQ(v.i(), a.user->account.uid);
    v.skip();
    EXPECT_EQ(v.text(), a.user->account.username);
    EXPECT_EQ(v.text(), "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;");
    EXPECT_TRUE(v.exact());
    EXPECT_TRUE(lobby.sink->of("M010").empty());
    // The message above already used one place in the burst, so of these ten kBurst - 1 get
    // through and the total is kBurst.
    for (int k = 0; k < 10; ++k) req(a, "R007", {"hi"});
    EXPECT_EQ(b.sink->of("M010").size(), static_cast<size_t>(ChatFilter::kBurst));
    req(a, "R007", {""});
    EXPECT_EQ(b.sink->of("M010").size(), static_cast<size_t>(ChatFilter::kBurst));
    // The sender's name is escaped like the message.
    b.user->account.username = "<i>Bo";
    a.sink->clear();
    // The limit is kept per sender: a has used up its burst, yet b is still heard.
    req(b, "R007", {"yo"});
    auto named = a.sink->values("M010");
    named.i();
    named.skip();
    EXPECT_EQ(named.text(), "&lt;i&gt;Bo");
}

}  // namespace
}  // namespace zemtest
