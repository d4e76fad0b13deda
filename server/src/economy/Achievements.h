#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zem::server {

struct Account;

// Achievements earned from a player's statistics; each code is earned once.
class Achievements {
public:
    static constexpr const char* kWelcome = "WCM";

    // The codes the account has reached and not yet earned, given the chips it won in the
    // hand just settled.
    static std::vector<std::string> reached(const Account& a, int64_t potWon);
    // The latest earned codes, newest first, at most five.
    static std::vector<std::string> recent(const Account& a);
};

}  // namespace zem::server
