// The command line of zem-server.
#include "ServerOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace zemtest {
namespace {

using zem::server::ServerOptions;

// Feeds argument lists to the command line parser and checks the values, the defaults and the
// refusals that come back. This helper puts the program name in front, since parsing expects it as
// the first argument, and does so before taking pointers, because an insert would invalidate them.
// The list is taken by value, so the pointers refer to this call's own writable strings. A refusal
// shows as an empty optional with the text in error.
std::optional<ServerOptions> parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "zem-server");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return ServerOptions::parse(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(ServerOptionsTest, TheFacebookTestUserIsNamedOnTheCommandLine) {
    std::string error;
    // The name holds a space and an apostrophe, which must come through untouched. Port 0 is a
    // valid value and is kept as given.
    auto o = parse({"--fb-test-user", "Alex O'Neil", "--listen", "127.0.0.1:0"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->fbTestUser, "Alex O'Neil");
    EXPECT_EQ(o->port, 0);
    auto plain = parse({}, error);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->fbTestUser.empty());  // the built-in test user
    // Three ways to be refused: empty, with a control character inside, and 65 characters long.
    // The message has to name the option so that the user knows which one to correct.
    for (std::string bad : {std::string(), std::string("tab\tname"), std::string(65, 'x')}) {
        error.clear();
        EXPECT_FALSE(parse({"--fb-test-user", bad}, error)) << bad;
        EXPECT_NE(error.find("--fb-test-user"), std::string::npos);
    }
    // The option is the last argument, so there is no value to take.
    EXPECT_FALSE(parse({"--fb-test-user"}, error));
}

TEST(ServerOptionsTest, TheFramingPagesAreOneSourceListOfOneHeader) {
    std::string error;
    auto plain = parse({}, error);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->frameAncestors, "'self' https://apps.facebook.com");
    // The given value replaces the default list as a whole; it is not added to it.
    auto own = parse({"--frame-ancestors", "'none'"}, error);
    ASSERT_TRUE(own) << error;
    EXPECT_EQ(own->frameAncestors, "'none'");
    // Another directive or header line must not ride in on the value.
    for (std::string bad : {std::string(), std::string("* ; script-src *"), std::string("a, b"),
                            std::string("x\r\nSet-Cookie: a=b"), std::string(513, 'x')}) {
        // Emptied before each parse, so the text found below belongs to this value and not to the
        // one before.
        error.clear();
        EXPECT_FALSE(parse({"--frame-ancestors", bad}, error)) << bad;
        EXPECT_NE(error.find("--frame-ancestors"), std::string::npos);
    }
}

TEST(ServerOptionsTest, QuickLevelsScaleTheExperienceOfAHand) {
    std::string error;
    auto plain = parse({}, error);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->xpScale, 1);
    auto quick = parse({"--xp-scale", "10"}, error);
    ASSERT_TRUE(quick) << error;
    EXPECT_EQ(quick->xpScale, 10);
    // 0 and 1001 lie just outside the accepted range; the others are a word, a negative number and
    // an empty text.
    for (std::string bad : {"0", "1001", "x", "-2", ""}) {
        error.clear();
        EXPECT_FALSE(parse({"--xp-scale", bad}, error)) << bad;
        EXPECT_NE(error.find("--xp-scale"), std::string::npos);
    }
}

}  // namespace
}  // namespace zemtest
