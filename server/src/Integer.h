#pragma once
// The one way the server reads an integer from text (requests, forms, cookies, options and its own
// stored fields): an optional minus sign and decimal digits, in the range of T. A sign on zero,
// leading zeros, blanks, a plus sign, an exponent or a value out of range is not a number.
#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zem::server {

template <std::integral T = int64_t>
std::optional<T> parseInteger(std::string_view s) {
    const size_t first = !s.empty() && s[0] == '-' ? 1 : 0;
    if (s.size() == first) return std::nullopt;
    if (s[first] == '0' && (first == 1 || s.size() > 1)) return std::nullopt;
    T v{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace zem::server
