/*
 * Turns bytes into Base64 text and back. The text and byte entry points share one encoder template
 * and one decoder, and nothing is kept between calls.
 */
#include "Base64.h"

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int valueOf(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

template <class Bytes>
std::string encodeRange(const Bytes& in) {
    std::string out;
    // Every started group of three bytes gives four characters: 4 bytes reserve (4 + 2) / 3 * 4 =
    // 8.
    out.reserve((in.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        const uint32_t n = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8) | uint8_t(in[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    const size_t rest = in.size() - i;
    if (rest == 1) {
        const uint32_t n = uint8_t(in[i]) << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const uint32_t n = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}
}  // namespace

std::string Base64::encode(std::string_view text) { return encodeRange(text); }

std::string Base64::encodeBytes(const std::vector<uint8_t>& bytes) { return encodeRange(bytes); }

std::vector<uint8_t> Base64::decodeBytes(std::string_view b64) {
    std::vector<uint8_t> out;
    out.reserve(b64.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    for (unsigned char c : b64) {
        if (c == '=') break;  // padding ends the data
        const int v = valueOf(c);
        if (v < 0) continue;
        // Fewer than eight earlier bits are still wanted here, so older ones may shift out at the
        // top. For "TQ==", T is 19 and Q is 16: 19 * 64 + 16 = 1232 holds 12 bits, and 1232 >> 4
        // gives 77, the letter M.
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t((acc >> bits) & 0xFF));
        }
    }
    // Leftover bits that fill no byte are dropped, so a lone character decodes to nothing.
    return out;
}

std::string Base64::decode(std::string_view b64) {
    auto bytes = decodeBytes(b64);
    return {bytes.begin(), bytes.end()};
}
