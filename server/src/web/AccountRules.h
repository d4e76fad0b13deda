#pragma once
#include <optional>
#include <string>

namespace zem::server {

// What a new account's user name, e-mail address and password must look like.
class AccountRules {
public:
    static constexpr size_t kMinNameChars = 3;
    static constexpr size_t kMaxNameChars = 24;
    static constexpr size_t kMinPasswordChars = 6;

    static constexpr size_t kMaxDisplayNameChars = 50;  // a name taken from a Facebook profile

    // 3 to 24 characters of valid UTF-8, no control characters, no "@" (that marks an e-mail
    // address at login), no blank at either end. Quotes and other punctuation are allowed.
    static bool validUsername(const std::string& name);
    // A name as other players will see it: valid UTF-8 brought to NFC, of minChars to maxChars
    // characters, no blank at either end, and none of what lets one name pass for another or
    // for markup: control and format characters (bidirectional overrides and isolates,
    // zero-width spaces and joiners, the byte-order mark), line and paragraph separators,
    // "<" and ">". Empty when the name is not acceptable.
    static std::optional<std::string> displayName(const std::string& name, size_t minChars, size_t maxChars);
    // One "@" between a local part and a dotted domain, no blanks or control characters.
    static bool validEmail(const std::string& email);
    static bool validPassword(const std::string& password);
    // ASCII letters folded to lower case: names and addresses are unique regardless of case.
    static std::string fold(const std::string& text);
    // Number of UTF-8 characters; -1 when the text is not valid UTF-8.
    static long utf8Length(const std::string& text);
};

}  // namespace zem::server
