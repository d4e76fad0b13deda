#include "sfs/SfsValues.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <limits>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view t) {
    while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
    return t;
}

// Parses the whole text as a decimal number (optional sign, digits, fraction, exponent,
// or "Infinity"); false when it is not one.
bool parseNumber(std::string_view text, double& out) {
    std::string_view t = trim(text);
    if (t.empty()) {
        out = 0;
        return true;
    }
    bool negative = false;
    if (t.front() == '+' || t.front() == '-') {
        negative = t.front() == '-';
        t.remove_prefix(1);
        if (t.empty()) return false;
    }
    if (t == "Infinity") {
        out = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    // Only digits, a point and an exponent make a number here: strtod alone would also take
    // "inf", "nan" and hexadecimal ("0x1p3").
    if (!(t.front() >= '0' && t.front() <= '9') && t.front() != '.') return false;
    for (char c : t) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) return false;
    }
    // strtod rounds correctly (as std::from_chars, which emscripten's libc++ lacks for doubles).
    const std::string copy(t);
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    if (errno == ERANGE && (std::isinf(v) || v == 0)) {
        // Beyond the range of a double: a negative exponent underflows to zero, anything else
        // overflows to infinity.
        const size_t e = t.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < t.size() && t[e + 1] == '-';
        v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    out = negative ? -v : v;
    return true;
}

}  // namespace

SfsValues::SfsValues(const std::vector<std::string>& list, size_t first, int64_t count)
    : list_(&list), pos_(first), end_(first) {
    if (first >= list.size() || count <= 0) return;
    const size_t available = list.size() - first;
    end_ = first + (static_cast<uint64_t>(count) < available ? static_cast<size_t>(count) : available);
}

const std::string* SfsValues::next() {
    if (pos_ >= end_) return nullptr;
    return &(*list_)[pos_++];
}

std::string_view SfsValues::peek() const {
    if (pos_ >= end_) return {};
    return (*list_)[pos_];
}

int32_t SfsValues::readInt() {
    const std::string* v = next();
    return v ? toInt32(*v) : 0;
}

double SfsValues::readReal() {
    const std::string* v = next();
    return v ? toReal(*v) : std::numeric_limits<double>::quiet_NaN();
}

bool SfsValues::readBool() {
    const std::string* v = next();
    return v && *v == "true";
}

std::string SfsValues::readText() {
    const std::string* v = next();
    return v ? capText(*v) : std::string();
}

std::string SfsValues::capText(std::string_view text, size_t max) {
    if (text.size() <= max) return std::string(text);
    size_t n = max;
    // Back over continuation bytes, so the cut falls before the start of a sequence.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    // A reference is at most a few bytes long: an '&' just before the cut without its ';'
    // starts one that the cut would split.
    constexpr size_t kLongestReference = 10;
    const size_t from = n > kLongestReference ? n - kLongestReference : 0;
    const size_t amp = text.substr(from, n - from).rfind('&');
    if (amp != std::string_view::npos && text.substr(from + amp, n - from - amp).find(';') == std::string_view::npos)
        n = from + amp;
    return std::string(text.substr(0, n));
}

void SfsValues::skip() { next(); }

int32_t SfsValues::toInt32(std::string_view text) {
    double v = 0;
    if (!parseNumber(text, v) || !std::isfinite(v)) return 0;
    v = std::trunc(v);
    constexpr double two32 = 4294967296.0;
    double m = std::fmod(v, two32);  // exact, keeps the sign of v
    if (m < 0) m += two32;
    const auto u = static_cast<uint32_t>(m);
    return static_cast<int32_t>(u);
}

double SfsValues::toReal(std::string_view text) {
    double v = 0;
    if (!parseNumber(text, v)) return std::numeric_limits<double>::quiet_NaN();
    return v;
}

bool SfsValues::isNumeric(std::string_view text) {
    double v = 0;
    return parseNumber(text, v);
}
