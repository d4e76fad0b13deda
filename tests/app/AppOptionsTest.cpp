/*
 * Checks the two text parsers that drive the client: the command line and the script language.
 * Each has one test that reads a full valid input field by field and one that feeds bad inputs in
 * turn, expecting no result and a message. For scripts the message must also name the line at
 * fault.
 */
#include <gtest/gtest.h>

#include "AppOptions.h"
#include "harness/Script.h"

namespace {

// Puts a program name in front, since the parser takes arguments laid out as for main, where the
// first entry is the program itself. The list is taken by value so the caller's cases stay
// unchanged.
std::optional<AppOptions> parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "zempoker");
    return AppOptions::parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(AppOptionsTest, ReadsEveryOption) {
    std::string error;
    // Mixes both spellings, a value as the next argument and a value after an equals sign.
    auto o = parse({"--config-base", "http://127.0.0.1:8080/cfg", "--target=web", "--headless", "--size", "800x600",
                    "--page", "zemCfg=http://x/y?a=b", "--page=k=v", "--script", "s.txt", "--screenshot", "o.png"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->configBase, "http://127.0.0.1:8080/cfg/");  // the slash is added
    EXPECT_EQ(o->target, "web");
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->width, 800);
    EXPECT_EQ(o->height, 600);
    ASSERT_EQ(o->page.size(), 2u);
    // Only the first equals sign separates name from value, so the one inside the address stays
    // part of the value.
    EXPECT_EQ(o->page[0], (std::pair<std::string, std::string>{"zemCfg", "http://x/y?a=b"}));
    EXPECT_EQ(o->page[1], (std::pair<std::string, std::string>{"k", "v"}));
    EXPECT_EQ(o->script, "s.txt");
    EXPECT_EQ(o->screenshot, "o.png");
    EXPECT_FALSE(o->help);

    auto defaults = parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_TRUE(defaults->configBase.empty());
    EXPECT_EQ(defaults->width, 1024);
    EXPECT_TRUE(parse({"--help"}, error)->help);
}

TEST(AppOptionsTest, RefusesBadCommandLines) {
    const std::vector<std::vector<const char*>> cases = {
        {"--size", "800"},
        {"--size", "800x"},
        {"--size", "1x1"},
        {"--target", "desktop"},
        {"--page", "novalue"},
        {"--page", "=v"},
        {"--config-base", "ftp://x/cfg/"},
        {"--script"},
        {"--bogus"},
        {"--headless=1"},
    };
    // Each case gets a fresh error text, so a message left by an earlier case cannot satisfy the
    // check.
    for (const auto& c : cases) {
        std::string error;
        SCOPED_TRACE(c[0]);
        EXPECT_FALSE(parse(c, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(ScriptTest, ParsesCommandsWithTheirArguments) {
    std::string error;
    auto s = Script::parse(
        "# a demo\n"
        "wait-scene Lobby within 2.5\n"
        "\n"
        "wait-text Sign in with e-mail\n"
        "tap GUEST\n"
        "type hello world\n"
        "key enter\n"
        "wait 500\n"
        "screenshot out.png\n"
        "assert-text $1.5K\n"
        "assert-no-text ERROR\n"
        "quit 3\n",
        error);
    ASSERT_TRUE(s) << error;
    using Op = ScriptCommand::Op;
    // Twelve lines give ten commands, because the comment and the blank line produce none.
    ASSERT_EQ(s->size(), 10u);
    EXPECT_EQ((*s)[0].op, Op::WaitScene);
    EXPECT_EQ((*s)[0].arg, "Lobby");
    // Seconds in the script become milliseconds: 2.5 is stored as 2500.
    EXPECT_EQ((*s)[0].ms, 2500);
    EXPECT_EQ((*s)[0].line, 2);
    // The argument runs to the end of the line, spaces included; with no "within" the default
    // timeout applies.
    EXPECT_EQ((*s)[1].arg, "Sign in with e-mail");
    EXPECT_EQ((*s)[1].ms, Script::kDefaultTimeoutMs);
    EXPECT_EQ((*s)[3].arg, "hello world");
    EXPECT_EQ((*s)[5].ms, 500);
    EXPECT_EQ((*s)[9].op, Op::Quit);
    EXPECT_EQ((*s)[9].status, 3);
}

TEST(ScriptTest, RefusesBadLinesWithTheirNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"tap\n", "line 1"},
        {"wait\n", "line 1"},
        {"\nwait soon\n", "line 2"},
        {"quit 300\n", "line 1"},
        {"wait-scene Lobby within x\n", "line 1"},
        {"key space\n", "line 1"},
        {"jump Lobby\n", "line 1"},
    };
    for (auto [text, where] : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(Script::parse(text, error));
        EXPECT_NE(error.find(where), std::string::npos) << error;
    }
}

}  // namespace
