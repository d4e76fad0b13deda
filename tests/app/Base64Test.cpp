/*
 * Checks the codec both ways: the standard's vectors, tolerant decoding, and round trips of bytes
 * and text.
 */
#include <gtest/gtest.h>

#include "Base64.h"

TEST(Base64Test, Rfc4648Vectors) {
    // Lengths 0 to 6 cover each padding case twice or more: two signs, one and none.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64::encode(plain), encoded);
        EXPECT_EQ(Base64::decode(encoded), plain);
    }
}

TEST(Base64Test, DecodingSkipsCharactersOutsideTheAlphabet) {
    // A line break and a dot are dropped and the remaining characters join up before decoding.
    EXPECT_EQ(Base64::decode("MTI3\nLjAu.MC4x"), "127.0.0.1");  // "MTI3LjAuMC4x" with noise
    EXPECT_EQ(Base64::decode(" ODA4\t MA== "), "8080");
    EXPECT_EQ(Base64::decode("!!!"), "");
}

TEST(Base64Test, BytesAndUtf8RoundTrip) {
    // A zero byte and bytes above 0x7F must survive, so the length cannot come from a terminator.
    std::vector<uint8_t> bytes{0x00, 0xFF, 0x10, 0x80, 0x7F};
    EXPECT_EQ(Base64::decodeBytes(Base64::encodeBytes(bytes)), bytes);
    const std::string text = "Жора 李 ♠";
    EXPECT_EQ(Base64::decode(Base64::encode(text)), text);
}
