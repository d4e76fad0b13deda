// The game server's numbers are written and read without std::to_chars/from_chars for doubles
// (the browser build's libc++ has only the integer ones). Natively those are the reference: the
// client's conversions must give exactly what they give.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "sfs/CUtils.h"
#include "sfs/SfsValues.h"

namespace {

// The shortest fixed-notation text that reads back to the same double. Zero is handled first
// because -0.0 == 0 is true as well, and to_chars would write that one as "-0".
std::string referenceText(double v) {
    if (v == 0) return "0";
    // Fixed notation gets long at both ends of the range: the largest double has 309 digits, and
    // -5e-324 takes 327 characters with its sign, "0." and 324 decimals.
    char buf[400];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    EXPECT_EQ(ec, std::errc());
    return std::string(buf, ptr);
}

// Doubles from every corner: random bit patterns (all exponents), small integers, chip amounts
// with cents, powers of ten and their neighbours, the extremes.
std::vector<double> sampleDoubles() {
    // 9007199254740993 is 2^53 + 1, which no double can hold, so the literal itself is already
    // rounded to 9007199254740992.
    std::vector<double> out = {0.1,
                               0.2,
                               0.3,
                               1.0 / 3,
                               2.0 / 3,
                               123456789.125,
                               1e15,
                               1e16,
                               1e17,
                               1e21,
                               1e22,
                               1e23,
                               9007199254740991.0,
                               9007199254740993.0,
                               5e-324,
                               2.2250738585072014e-308,
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::denorm_min(),
                               4.35,
                               0.000001,
                               1234.5678};
    // The doubles just below and just above a power of ten need many digits where the power itself
    // needs one, so a conversion that rounds too early shows up here.
    for (int e = -30; e <= 30; ++e) {
        const double p = std::pow(10.0, e);
        out.push_back(p);
        out.push_back(std::nextafter(p, 0.0));
        out.push_back(std::nextafter(p, 1e308));
    }
    // The product is often not the double nearest to the decimal: 35 * 0.01 gives
    // 0.35000000000000003, and all those digits must be written.
    for (int i = 1; i < 2000; ++i) out.push_back(i * 0.01);
    // The fixed seed repeats the same bit patterns on every run, so a failure can be reproduced.
    std::mt19937_64 rng(20261223);
    for (int i = 0; i < 20000; ++i) {
        uint64_t bits = rng();
        double d;
        // Copying the bytes turns the 64 random bits into a double without breaking the aliasing
        // rules.
        std::memcpy(&d, &bits, sizeof d);
        // An exponent field of all ones means infinity or NaN, about one pattern in 2048; these
        // have no decimal text to compare.
        if (std::isfinite(d)) out.push_back(d);
    }
    std::uniform_real_distribution<double> chips(0, 1e12);
    // Rounding to whole hundredths gives the double nearest to an amount with at most two
    // decimals.
    for (int i = 0; i < 5000; ++i) out.push_back(std::round(chips(rng) * 100) / 100);
    return out;
}

TEST(NumberText, WritesWhatToCharsWritesAndReadsItBack) {
    int mismatches = 0;
    for (double v : sampleDoubles()) {
        for (double s : {v, -v}) {
            const std::string text = CUtils::numberToText(s);
            // The counter goes up on every mismatch but only the first nine are printed, so a
            // broken conversion does not flood the log; the final check still sees the full count.
            if (text != referenceText(s) && ++mismatches < 10) ADD_FAILURE() << text << " vs " << referenceText(s);
            if (SfsValues::toReal(text) != s && ++mismatches < 10) ADD_FAILURE() << "read back: " << text;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NumberText, ReadsWhatFromCharsReads) {
    // Text the server may send, and text that is not a number (read as 0 by toReal, refused by isNumeric).
    const char* cases[] = {"1",
                           "-1.5",
                           "+2",
                           ".5",
                           "5.",
                           "1e3",
                           "1E+3",
                           "1e-3",
                           "0.1",
                           "3.14159265358979323846",
                           "1e400",
                           "-1e400",
                           "1e-400",
                           "4.9e-324",
                           "2.4e-324",
                           "00012",
                           "1.7976931348623157e308",
                           "1.7976931348623159e308",
                           "123456789012345678901234567890",
                           "0x10",
                           "1e",
                           "e1",
                           "1.2.3",
                           "1e5e5",
                           "--1",
                           "1-2",
                           "inf",
                           "nan",
                           ".",
                           "1 2",
                           "Infinity",
                           "-Infinity",
                           " 42 ",
                           "0x1p3",
                           "1e+",
                           "+.e1"};
    std::mt19937_64 rng(7);
    std::vector<std::string> texts(std::begin(cases), std::end(cases));
    // Adds numbers from 2^-100 times a small integer up to 2^99 times one, with 1 to 20
    // significant digits. %g switches to exponent form when the precision is too small: 1500 with
    // two digits becomes "1.5e+03".
    for (int i = 0; i < 5000; ++i) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*g", int(rng() % 20) + 1,
                      std::ldexp(double(rng() % 1000000), int(rng() % 200) - 100));
        texts.push_back(buf);
    }
    for (const std::string& t : texts) {
        // The reference: the whole trimmed text through from_chars, out-of-range to 0 or infinity.
        std::string_view s(t);
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        // from_chars does not accept a leading "+", so one sign is taken off here and applied at
        // the end. "--1" keeps its second sign and then fails the digit-or-dot test.
        bool negative = !s.empty() && s.front() == '-';
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
        double expected = 0;
        bool numeric = false;
        if (s == "Infinity") {
            expected = std::numeric_limits<double>::infinity();
            numeric = true;
        } else if (!s.empty() && ((s.front() >= '0' && s.front() <= '9') || s.front() == '.')) {
            // Only text starting with a digit or a dot gets here, because from_chars would
            // otherwise accept "inf" and "nan" as numbers.
            auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), expected, std::chars_format::general);
            // The whole text must be used up: "1e5e5" stops after "1e5" and "0x10" after the "0",
            // so neither is numeric. A value out of range is still a well-formed number.
            numeric = ptr == s.data() + s.size() && (ec == std::errc() || ec == std::errc::result_out_of_range);
            // from_chars leaves the value untouched when it is out of range, so the sign of the
            // exponent decides: "1e-400" becomes 0 and "1e400" infinity.
            if (ec == std::errc::result_out_of_range)
                expected = s.find("e-") != std::string_view::npos || s.find("E-") != std::string_view::npos
                               ? 0.0
                               : std::numeric_limits<double>::infinity();
        }
        if (negative) expected = -expected;
        EXPECT_EQ(SfsValues::isNumeric(t), numeric) << t;
        if (numeric) {
            EXPECT_EQ(SfsValues::toReal(t), expected) << t;
        }
    }
}

}  // namespace
