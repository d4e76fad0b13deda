/*
 * Converts between raw text and percent-encoded text, for single strings and for whole name=value
 * lists. encodeFields() escapes each name and value before adding its own '=' and '&', and
 * decodeFields() splits on those marks before unescaping, so a '&' inside a value travels as %26
 * and does not split the pair. No state is kept between calls.
 */
#include "http/UrlEncoding.h"

namespace zem {

namespace {
bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string UrlEncoding::encode(std::string_view s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size() * 3);
    // Unsigned bytes keep c >> 4 within 0-15 for non-ASCII text: 0xE9 picks hex[14] and hex[9],
    // giving %E9.
    for (unsigned char c : s) {
        if (unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string UrlEncoding::decode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string UrlEncoding::encodeFields(const FieldList& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Each field adds at least '=', so out is empty only before the first one.
        if (!out.empty()) out += '&';
        out += encode(name);
        out += '=';
        out += encode(value);
    }
    return out;
}

FieldList UrlEncoding::decodeFields(std::string_view s) {
    FieldList out;
    size_t pos = 0;
    // pos equals the size for empty input or after a trailing '&'; substr() accepts that and
    // yields an empty part.
    while (pos <= s.size()) {
        size_t amp = s.find('&', pos);
        if (amp == std::string_view::npos) amp = s.size();
        std::string_view part = s.substr(pos, amp - pos);
        if (!part.empty()) {
            // Only the first '=' splits: "a=b=c" gives "a" and "b=c".
            size_t eq = part.find('=');
            if (eq == std::string_view::npos) out.emplace_back(decode(part), "");
            else out.emplace_back(decode(part.substr(0, eq)), decode(part.substr(eq + 1)));
        }
        pos = amp + 1;
    }
    return out;
}

std::string UrlEncoding::appendQuery(const std::string& url, const FieldList& fields) {
    if (fields.empty()) return url;
    std::string out = url;
    out += url.find('?') == std::string::npos ? '?' : '&';
    out += encodeFields(fields);
    return out;
}

}  // namespace zem
