#pragma once
#include <string>

namespace zem::server {

// What a new account's user name, e-mail address and password must look like.
class AccountRules {
public:
    static constexpr size_t kMinNameChars = 3;
    static constexpr size_t kMaxNameChars = 24;
    static constexpr size_t kMinPasswordChars = 6;

    // 3 to 24 characters of valid UTF-8, no control characters, no "@" (that marks an e-mail
    // address at login), no blank at either end. Quotes and other punctuation are allowed.
    static bool validUsername(const std::string& name);
    // One "@" between a local part and a dotted domain, no blanks or control characters.
    static bool validEmail(const std::string& email);
    static bool validPassword(const std::string& password);
    // ASCII letters folded to lower case: names and addresses are unique regardless of case.
    static std::string fold(const std::string& text);
    // Number of UTF-8 characters; -1 when the text is not valid UTF-8.
    static long utf8Length(const std::string& text);
};

}  // namespace zem::server
