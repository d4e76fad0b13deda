/*
 * Turns a small HTML subset into runs of styled text, and such runs into Pango markup. parse()
 * walks the input once, collecting characters in a buffer and keeping a stack of styles. Each
 * font, b or u tag first flushes the buffer as a run in the style on top, then pushes or pops.
 * References are decoded by one helper, which parse() uses for text and decodeEntities() for
 * attribute values. Malformed input raises no error: it stays as text or leaves the inherited
 * style as it was.
 */
#include "display/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "display/Fonts.h"

namespace zem {

namespace {

constexpr float kMaxSize = 400;

// Appends one code point as UTF-8. Zero, surrogates and values above 0x10FFFF become U+FFFD, so a
// numeric reference cannot put a NUL or an invalid sequence into the text. Example: 0x20AC takes
// the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Decodes the reference starting at s[i] == '&'; returns its length (0: not a reference).
size_t decodeReference(std::string_view s, size_t i, std::string& out) {
    size_t semi = s.find(';', i);
    // The limit stops a stray '&' from pairing with a semicolon far along in the text. The longest
    // valid hex form without padding, "&#x10FFFF;", has its semicolon 9 places after the '&' and
    // fits.
    if (semi == std::string_view::npos || semi - i > 12) return 0;
    std::string_view name = s.substr(i + 1, semi - i - 1);
    if (name.size() >= 2 && name[0] == '#') {
        bool hex = name[1] == 'x' || name[1] == 'X';
        std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) return 0;
        uint32_t cp = 0;
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
        // The whole of digits must be consumed, so "&#12a;" is no reference. A number too big for
        // 32 bits fails through ec, and the caller then keeps the '&' as text.
        if (ec != std::errc() || p != digits.data() + digits.size()) return 0;
        appendUtf8(out, cp);
        return semi - i + 1;
    }
    static const struct {
        std::string_view name;
        const char* text;
    } named[] = {{"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}};
    for (const auto& n : named) {
        if (name == n.name) {
            out += n.text;
            // Counts both the '&' and the ';': "&lt;" returns 4.
            return semi - i + 1;
        }
    }
    return 0;
}

std::string lower(std::string_view s) {
    std::string r(s);
    // The cast matters: std::tolower is undefined for negative values, which bytes of multi-byte
    // UTF-8 can be where char is signed.
    for (auto& c : r) c = char(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// name="v" name='v' name=v pairs of a tag body.
std::vector<std::pair<std::string, std::string>> attributes(std::string_view body) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t i = 0;
    auto skip = [&] {
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
    };
    while (true) {
        skip();
        size_t start = i;
        while (i < body.size() &&
               (std::isalnum(static_cast<unsigned char>(body[i])) || body[i] == '-' || body[i] == '_'))
            ++i;
        // No name character here means the end of the body or something like the '/' of a
        // self-closing tag. Stopping also guarantees that each round of the loop advances i.
        if (i == start) break;
        std::string name = lower(body.substr(start, i - start));
        skip();
        // Stays empty for an attribute without '=', which is still added to the list.
        std::string value;
        if (i < body.size() && body[i] == '=') {
            ++i;
            skip();
            if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
                char q = body[i++];
                size_t end = body.find(q, i);
                // An unclosed quote takes the rest of the body as its value.
                if (end == std::string_view::npos) end = body.size();
                value = RichText::decodeEntities(body.substr(i, end - i));
                i = end < body.size() ? end + 1 : end;
            } else {
                size_t vs = i;
                while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
                value = RichText::decodeEntities(body.substr(vs, i - vs));
            }
        }
        out.emplace_back(std::move(name), std::move(value));
    }
    return out;
}

// The complete style in force at one nesting level, not just what its tag changed, so closing a
// tag needs no recomputing. tag is what a closing tag is matched against; it is empty in the base
// entry.
struct Style {
    std::string tag;
    std::optional<uint32_t> color;
    std::optional<float> size;
    std::optional<std::string> face;
    bool bold = false, underline = false;
};

// Adds text to the last run when all attributes are equal, otherwise starts a new run. Empty text
// adds nothing, so "a<b></b>c" ends as the single run "ac".
void emit(std::vector<TextRun>& runs, const Style& st, std::string text) {
    if (text.empty()) return;
    if (!runs.empty()) {
        TextRun& last = runs.back();
        if (last.color == st.color && last.size == st.size && last.face == st.face && last.bold == st.bold &&
            last.underline == st.underline) {
            last.text += text;
            return;
        }
    }
    runs.push_back({std::move(text), st.color, st.size, st.face, st.bold, st.underline});
}

// Works byte by byte on UTF-8, because the bytes of multi-byte characters are 0x80 or higher and
// cannot equal one of the five escaped characters. Both quotes are escaped so that the result also
// fits inside an attribute.
std::string escapeMarkup(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

std::string RichText::decodeEntities(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (size_t n = decodeReference(text, i, out)) {
                // The loop's own ++i supplies the last step. Decoded output is not scanned again,
                // so "&amp;lt;" becomes "&lt;" and not "<".
                i += n - 1;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Accepts exactly three or six hex digits after the optional prefix; any other length or a non-hex
// character gives nullopt.
std::optional<uint32_t> RichText::parseColor(std::string_view s) {
    if (!s.empty() && s[0] == '#') s.remove_prefix(1);
    else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
    if (s.size() == 3) {  // #RGB
        uint32_t v = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + 3, v, 16);
        if (ec != std::errc() || p != s.data() + 3) return std::nullopt;
        uint32_t r = (v >> 8) & 0xF, g = (v >> 4) & 0xF, b = v & 0xF;
        // Multiplying by 0x11 doubles a hex digit: "#F80" splits into F, 8 and 0 and gives
        // 0xFF8800.
        return (r * 0x11) << 16 | (g * 0x11) << 8 | (b * 0x11);
    }
    if (s.size() != 6) return std::nullopt;
    uint32_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + 6, v, 16);
    if (ec != std::errc() || p != s.data() + 6) return std::nullopt;
    return v;
}

std::vector<TextRun> RichText::parse(std::string_view html) {
    std::vector<TextRun> runs;
    // Entry 0 is the unstyled base and is not popped, so stack.back() is valid throughout.
    std::vector<Style> stack{Style{}};
    std::string text;
    // Must run before the stack changes, because the buffered text belongs to the style on top at
    // that moment. The clear() puts the moved-from string back into a known state.
    auto flush = [&] {
        emit(runs, stack.back(), std::move(text));
        text.clear();
    };
    for (size_t i = 0; i < html.size(); ++i) {
        char c = html[i];
        if (c == '&') {
            if (size_t n = decodeReference(html, i, text)) {
                i += n - 1;
                continue;
            }
            text += c;
            continue;
        }
        if (c != '<') {
            text += c;
            continue;
        }
        // A tag starts with a letter or '/' + letter and ends at the next '>'.
        size_t j = i + 1;
        bool closing = j < html.size() && html[j] == '/';
        if (closing) ++j;
        size_t close = html.find('>', i);
        // Only the '<' itself is added as text and the scan goes on behind it, so in "a < b &amp;
        // c" the reference is still decoded.
        if (j >= html.size() || !std::isalpha(static_cast<unsigned char>(html[j])) || close == std::string_view::npos) {
            text += c;
            continue;
        }
        std::string_view body = html.substr(j, close - j);
        size_t nameEnd = 0;
        while (nameEnd < body.size() && std::isalnum(static_cast<unsigned char>(body[nameEnd]))) ++nameEnd;
        std::string name = lower(body.substr(0, nameEnd));
        i = close;
        // Tested before closing is looked at, so "</br>" breaks the line too. The newline joins
        // the current buffer without starting a new run.
        if (name == "br") {
            text += '\n';
            continue;
        }
        if (name != "font" && name != "b" && name != "u") continue;  // other tags are dropped
        flush();
        if (closing) {
            // Finds the innermost open tag of this name and drops it with everything opened inside
            // it: "</b>" after "<b><font>" ends both. Without a match nothing changes. The loop
            // stops at index 1 to spare the base entry.
            for (size_t k = stack.size(); k-- > 1;) {
                if (stack[k].tag == name) {
                    stack.resize(k);
                    break;
                }
            }
            continue;
        }
        // Starting from a copy makes styles nest: a b tag inside a red font tag is red and bold.
        Style st = stack.back();
        st.tag = name;
        if (name == "b") st.bold = true;
        if (name == "u") st.underline = true;
        if (name == "font") {
            for (auto& [k, v] : attributes(body.substr(nameEnd))) {
                if (k == "color") {
                    // An unreadable colour keeps the inherited one.
                    if (auto col = parseColor(v)) st.color = col;
                } else if (k == "size") {
                    char* end = nullptr;
                    // strtof reads the leading number, so "12px" counts as 12. Text without a
                    // number, zero, and values starting with a sign, such as "+2", leave the
                    // inherited size.
                    float sz = std::strtof(v.c_str(), &end);
                    // Sizes beyond any screen's need are capped (a notice could ask for anything).
                    if (end != v.c_str() && sz > 0 && v[0] != '+' && v[0] != '-') st.size = std::min(sz, kMaxSize);
                } else if (k == "face" && !v.empty()) {
                    st.face = v;
                }
            }
        }
        // A tag such as "<b/>" encloses nothing, so its style is not pushed and no closing tag is
        // awaited.
        bool selfClosing = !body.empty() && body.back() == '/';
        if (!selfClosing) stack.push_back(std::move(st));
    }
    flush();
    return runs;
}

std::string RichText::plainText(std::string_view html) {
    std::string out;
    for (const auto& r : parse(html)) out += r.text;
    return out;
}

// Each run becomes a span of its own, with no nesting. Runs without attributes are written as bare
// escaped text.
std::string RichText::toPangoMarkup(const std::vector<TextRun>& runs) {
    std::string out;
    for (const auto& r : runs) {
        std::string attrs;
        if (r.color) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "#%06X", *r.color & 0xFFFFFF);
            attrs += std::string(" foreground=\"") + buf + "\"";
        }
        // Pango counts size in 1024ths of a point: 12 is written as 12288.
        if (r.size) attrs += " size=\"" + std::to_string(int(*r.size * 1024)) + "\"";
        if (r.face) {
            // With a face given, bold goes into the lookup and the weight written is the one the
            // resolved face reports. The plain "bold" weight is for runs without a face.
            Fonts::Face f = Fonts::resolve(*r.face, r.bold, false);
            attrs += " font_family=\"" + escapeMarkup(f.family) + "\" weight=\"" + std::to_string(f.weight) + "\"";
        } else if (r.bold) {
            attrs += " weight=\"bold\"";
        }
        if (r.underline) attrs += " underline=\"single\"";
        if (attrs.empty()) out += escapeMarkup(r.text);
        else out += "<span" + attrs + ">" + escapeMarkup(r.text) + "</span>";
    }
    return out;
}

}  // namespace zem
