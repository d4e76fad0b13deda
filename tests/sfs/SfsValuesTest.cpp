/*
 * Checks how texts from the server become integers, reals, booleans and bounded strings, and how a
 * reader walks through the values of a reply. The static conversions are tested directly with
 * tables of inputs. The reader is tested on hand-built lists with a start position and a count,
 * where the count may disagree with what the list holds. Running out of values must give a neutral
 * result and never fail.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sfs/SfsValues.h"

namespace {

struct IntCase {
    const char* text;
    int32_t expected;
};

// The text is read as a number, its fraction dropped and the rest wrapped to 32 bits. 4294967297
// is 2^32 + 1 and gives 1; 2147483648 becomes the lowest integer; -2147483649 plus 2^32 gives
// 2147483647. Text that is not a number as a whole, such as "12abc" or "0x10", gives 0, and so do
// infinity and NaN.
TEST(SfsValues, IntegersTruncateAndWrap) {
    // The lowest integer is written as -2147483647 - 1 because 2147483648 does not fit an int, and
    // the minus sign would be applied after that.
    const IntCase cases[] = {
        {"12", 12},
        {"12.7", 12},
        {"-12.7", -12},
        {"", 0},
        {"abc", 0},
        {"12abc", 0},
        {" 7 ", 7},
        {"+5", 5},
        {"1e3", 1000},
        {"2147483647", 2147483647},
        {"2147483648", -2147483647 - 1},
        {"4294967297", 1},
        {"-4294967297", -1},
        {"-2147483649", 2147483647},
        {"1e300", 0},
        {"Infinity", 0},
        {"nan", 0},
        {"inf", 0},
        {".5", 0},
        {"-", 0},
        {"0x10", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(SfsValues::toInt32(c.text), c.expected) << '"' << c.text << '"';
}

// Unlike integers, unreadable text gives NaN and not 0, though an empty text is still 0. Numbers
// too large for a double become infinity and those too small become 0.
TEST(SfsValues, RealsGiveNaNForText) {
    EXPECT_EQ(SfsValues::toReal(""), 0.0);
    EXPECT_EQ(SfsValues::toReal("1500.25"), 1500.25);
    EXPECT_EQ(SfsValues::toReal("-3"), -3.0);
    EXPECT_TRUE(std::isnan(SfsValues::toReal("abc")));
    EXPECT_TRUE(std::isnan(SfsValues::toReal("nan")));
    EXPECT_TRUE(std::isinf(SfsValues::toReal("1e999")));
    EXPECT_EQ(SfsValues::toReal("1e-999"), 0.0);
}

TEST(SfsValues, ReadingPastTheEndGivesNothing) {
    const std::vector<std::string> list{"M019", "-1", "9", "true", "5"};  // announces 9, carries 2
    SfsValues v(list, 3, 9);
    // The smaller of the two limits counts: 9 values are announced, but from position 3 the list
    // of five holds 2.
    EXPECT_EQ(v.remaining(), 2u);
    EXPECT_TRUE(v.readBool());
    EXPECT_EQ(v.readInt(), 5);
    EXPECT_TRUE(v.atEnd());
    EXPECT_EQ(v.readInt(), 0);
    // A missing real is NaN, whereas a real sent as an empty text converts to 0, so the two cases
    // stay distinct.
    EXPECT_TRUE(std::isnan(v.readReal()));
    EXPECT_FALSE(v.readBool());
    EXPECT_EQ(v.readText(), "");
}

// The count limits the reader even when the list goes on. A negative count, or a start beyond the
// end of the list, gives an empty reader and no access outside the list.
TEST(SfsValues, CountBoundsTheValues) {
    const std::vector<std::string> list{"X", "-1", "1", "7", "8"};
    SfsValues one(list, 3, 1);
    EXPECT_EQ(one.readInt(), 7);
    EXPECT_EQ(one.readInt(), 0) << "values beyond the count are not part of the reply";
    SfsValues negative(list, 3, -5);
    EXPECT_TRUE(negative.atEnd());
    SfsValues beyond(list, 10, 4);
    EXPECT_TRUE(beyond.atEnd());
}

TEST(SfsValues, BooleansAreTrueOnlyForTrue) {
    const std::vector<std::string> list{"true", "True", "1", "", "false", "TRUE"};
    // Without a start and a count the reader covers the whole list from its first element.
    SfsValues v(list);
    EXPECT_TRUE(v.readBool());
    // The first value was read above, so pass i looks at list[i + 1].
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(v.readBool()) << list[i + 1];
}

struct CapCase {
    std::string text;
    // The limit is in bytes, not in characters.
    size_t max;
    std::string expected;
};

// A cut moves back if it would split something. With seven letters before the two-byte character,
// byte 8 is only its first half, so the result is 7 bytes; with six letters it ends exactly at 8
// and stays. "ab&#37;cdefgh" cut at 5 would leave "ab&#3", so it goes back to "ab", while at 8 the
// reference is complete.
TEST(SfsValues, LongTextsAreCutBetweenCharacters) {
    const std::string e = "\xC3\xA9";  // e acute, two bytes
    const CapCase cases[] = {
        {"short", 8, "short"},
        {"exactly8", 8, "exactly8"},
        {"abcdefghij", 8, "abcdefgh"},
        // The cut would fall inside a two-byte sequence: the whole character goes.
        {"abcdefg" + e + "x", 8, "abcdefg"},
        {"abcdef" + e + "x", 8, "abcdef" + e},
        // Nor inside a character reference; a complete one stays, as does a lone '&' far back.
        {"ab&#37;cdefgh", 5, "ab"},
        {"ab&#37;cdefgh", 8, "ab&#37;c"},
        {"a&lt;", 4, "a"},
        {"&xxxxxxxxxxxxxxxx", 12, "&xxxxxxxxxxx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SfsValues::capText(c.text, c.max), c.expected) << '"' << c.text << "\" at " << c.max;
}

// The limit applies when a text is read, and the rest of a long text is dropped with it. The
// reader still moves on by one value, so the 7 after it is not disturbed.
TEST(SfsValues, AHugeTextIsReadCutToTheLimit) {
    const std::string huge(1 << 20, 'w');
    const std::vector<std::string> list{"M010", "-1", "2", huge, "7"};
    SfsValues v(list, 3, 2);
    const std::string text = v.readText();
    EXPECT_EQ(text.size(), SfsValues::kMaxTextBytes);
    EXPECT_EQ(text, huge.substr(0, SfsValues::kMaxTextBytes));
    EXPECT_EQ(v.readInt(), 7) << "the value after it is read as sent";
}

}  // namespace
