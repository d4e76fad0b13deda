// The server's one integer reader: what counts as a number and what does not.
#include "Integer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using zem::server::parseInteger;

// Sends each text through the reader at its default type and again as int, and compares both
// results with the expected optionals, where empty means refused. The table pairs the edges of
// both ranges with spellings that are close to a number but not plain decimals.
TEST(IntegerTest, ReadsOnlyPlainDecimalsInRange) {
    struct Case {
        // A std::string keeps its length, so the last case really holds two characters, 5 and a
        // NUL. A C string would end at the NUL and read as a valid 5.
        std::string text;
        std::optional<int64_t> wide;
        // Empty where the value fits only the wide type: 4294967297 is 2^32 + 1 and would turn
        // into 1 if it were cut to 32 bits.
        std::optional<int> narrow;
    } cases[] = {
        {"0", 0, 0},
        {"7", 7, 7},
        {"-50", -50, -50},
        {"2147483647", 2147483647, 2147483647},
        {"-2147483648", -2147483648LL, -2147483647 - 1},
        {"2147483648", 2147483648LL, std::nullopt},
        {"4294967297", 4294967297LL, std::nullopt},
        {"9223372036854775807", INT64_MAX, std::nullopt},
        {"-9223372036854775808", INT64_MIN, std::nullopt},
        {"9223372036854775808", std::nullopt, std::nullopt},
        {"9999999999999999999", std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, std::nullopt},
        {"-9223372036854775809", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
        {"1e3", std::nullopt, std::nullopt},
        {"1.5", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {" 5", std::nullopt, std::nullopt},
        {"5 ", std::nullopt, std::nullopt},
        {"+5", std::nullopt, std::nullopt},
        {"-0", std::nullopt, std::nullopt},
        {"05", std::nullopt, std::nullopt},
        {"-05", std::nullopt, std::nullopt},
        {"--5", std::nullopt, std::nullopt},
        {std::string("5\0", 2), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseInteger(c.text), c.wide) << '"' << c.text << '"';
        EXPECT_EQ(parseInteger<int>(c.text), c.narrow) << '"' << c.text << '"';
    }
    // A negative text must not wrap: -1 cast to unsigned would be 4294967295, the very value the
    // next line accepts as the top of the range.
    EXPECT_EQ(parseInteger<unsigned>("-1"), std::nullopt);
    EXPECT_EQ(parseInteger<unsigned>("4294967295"), 4294967295u);
}

}  // namespace
