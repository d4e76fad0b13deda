/*
 * Checks and normalizes the texts that identify an account. The byte-level UTF-8 decoder comes
 * first in each check, so later steps can rely on well-formed text or, for passwords, fall back to
 * counting bytes. User names pass through the display-name rules as well, so what may be
 * registered is never looser than what may be shown.
 */
#include "web/AccountRules.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace zem::server {

// Decodes by hand and counts code points, not bytes; an empty text gives 0, and the first
// malformed sequence ends the count with -1.
long AccountRules::utf8Length(const std::string& text) {
    long count = 0;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > text.size()) return -1;
        // Drops the length bits of the lead byte. For E2 82 AC, len is 3 and the mask 0x0F, so cp
        // goes 0x2, 0x82, 0x20AC.
        unsigned cp = len == 1 ? c : c & (0x7F >> len);
        for (size_t k = 1; k < len; ++k) {
            unsigned char n = static_cast<unsigned char>(text[i + k]);
            if ((n >> 6) != 2) return -1;
            cp = (cp << 6) | (n & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return -1;
        i += len;
        ++count;
    }
    return count;
}

namespace {
// Bytes of multi-byte characters are 0x80 or more, so testing single bytes cannot hit part of one.
bool hasControl(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}
}  // namespace

// Length is counted after normalization: "e" followed by a combining acute accent becomes one
// character.
std::optional<std::string> AccountRules::displayName(const std::string& name, size_t minChars, size_t maxChars) {
    if (utf8Length(name) < 0) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return std::nullopt;
    icu::UnicodeString text = nfc->normalize(icu::UnicodeString::fromUTF8(name), status);
    if (U_FAILURE(status)) return std::nullopt;
    size_t chars = 0;
    // Steps by code point, as a character beyond U+FFFF takes two UTF-16 units and must count
    // once.
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const UChar32 c = text.char32At(i);
        const int8_t type = u_charType(c);
        if (type == U_CONTROL_CHAR || type == U_FORMAT_CHAR || type == U_LINE_SEPARATOR ||
            type == U_PARAGRAPH_SEPARATOR || type == U_UNASSIGNED || type == U_SURROGATE ||
            type == U_PRIVATE_USE_CHAR || c == '<' || c == '>')
            return std::nullopt;
        ++chars;
    }
    if (chars < minChars || chars > maxChars) return std::nullopt;
    std::string out;
    text.toUTF8String(out);
    // With minChars 0 the text may be empty; char32At then yields U+FFFF, which is not white
    // space, and the empty name is accepted.
    if (u_isUWhiteSpace(text.char32At(0)) || u_isUWhiteSpace(text.char32At(text.length() - 1))) return std::nullopt;
    return out;
}

bool AccountRules::validUsername(const std::string& name) {
    long n = utf8Length(name);
    if (n < static_cast<long>(kMinNameChars) || n > static_cast<long>(kMaxNameChars)) return false;
    if (hasControl(name) || name.find('@') != std::string::npos) return false;
    if (!displayName(name, kMinNameChars, kMaxNameChars)) return false;
    return name.front() != ' ' && name.back() != ' ';
}

bool AccountRules::validEmail(const std::string& email) {
    if (email.size() > 254 || utf8Length(email) < 0 || hasControl(email)) return false;
    if (email.find(' ') != std::string::npos) return false;
    size_t at = email.find('@');
    // The position of "@" is also the byte length of the local part, held to 1 to 64.
    if (at == std::string::npos || at == 0 || at > 64 || email.find('@', at + 1) != std::string::npos) return false;
    std::string domain = email.substr(at + 1);
    size_t dot = domain.find('.');
    // An empty domain has no dot, so the first test fails before back() is reached.
    return dot != std::string::npos && dot > 0 && domain.back() != '.' && domain.find("..") == std::string::npos;
}

bool AccountRules::validPassword(const std::string& password) {
    long n = utf8Length(password);
    // A password that is not valid UTF-8 is measured in bytes instead of being refused.
    return n < 0 ? password.size() >= kMinPasswordChars : n >= static_cast<long>(kMinPasswordChars);
}

std::string AccountRules::fold(const std::string& text) {
    std::string out = text;
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace zem::server
