#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Standard Base64 (alphabet A-Z a-z 0-9 + /, "=" padding). Decoding skips every character
// outside the alphabet, so line breaks and blanks in configuration attributes do no harm.
class Base64 {
public:
    static std::string encode(std::string_view text);
    static std::string encodeBytes(const std::vector<uint8_t>& bytes);
    static std::string decode(std::string_view b64);
    static std::vector<uint8_t> decodeBytes(std::string_view b64);
};
