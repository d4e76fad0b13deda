/*
 * Turns a query string or form body into decoded name and value pairs, and converts single texts
 * to and from percent-encoding. The text is split on "&" and "=" before each piece is decoded, so
 * an encoded separator stays inside its name or value. Lookups walk the pairs from the front, so
 * the first of several equal names wins.
 */
#include "web/FormFields.h"

namespace zem::server {

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string FormFields::decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            // Two hex digits make one byte: "%4A" gives 4 * 16 + 10 = 74, the letter "J".
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);  // a stray "%" stays as it is
        }
    }
    return out;
}

std::string FormFields::encode(std::string_view text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a signed byte above 127 would give a negative index into digits.
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 15]);
        }
    }
    return out;
}

FormFields FormFields::parse(std::string_view text) {
    FormFields f;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view part = text.substr(start, end - start);
        if (!part.empty()) {
            // Only the first "=" splits: "a=b=c" is "a" with "b=c", and a bare "a" gets an empty
            // value.
            size_t eq = part.find('=');
            if (eq == std::string_view::npos) f.fields_.emplace_back(decode(part), std::string());
            else f.fields_.emplace_back(decode(part.substr(0, eq)), decode(part.substr(eq + 1)));
        }
        start = end + 1;
    }
    return f;
}

bool FormFields::has(const std::string& name) const {
    for (const auto& [k, v] : fields_)
        if (k == name) return true;
    return false;
}

std::string FormFields::get(const std::string& name) const {
    for (const auto& [k, v] : fields_)
        if (k == name) return v;
    // An absent field and an empty one look alike here; has() tells them apart.
    return {};
}

}  // namespace zem::server
