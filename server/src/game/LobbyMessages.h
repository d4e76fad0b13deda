#pragma once
#include "zone/Reply.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zem::server {

struct Account;
class Catalog;

// Builds the session, lobby and economy replies.
class LobbyMessages {
public:
    static constexpr const char* kServerVersion = "1";

    // M005; `dailyBonus` is the bonus still to claim today, 0 when it is used up.
    static Reply sessionInit(const Account& a, const Catalog& c, int64_t dailyBonus);
    // MU01: the shop, collectibles and both bank lists.
    static Reply shopUpdate(const Catalog& c, int64_t dailyBonus);
    static Reply lobbyDisplay(const std::vector<int>& playersPerFamily);     // M035
    static Reply familyUpdate(int family, int players);                      // M007
    static Reply money(int64_t totalFunds, int64_t gained);                  // M019
    static Reply zem(int zemBalance, int gained);                            // M026
    static Reply error(const std::string& id, const std::string& behavior);  // MC01

private:
    static void shopBlocks(Reply& r, const Catalog& c, int64_t dailyBonus, bool withSkip);
};

}  // namespace zem::server
