#pragma once
#include "zone/Reply.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zem::server {

class AccountStore;
struct Account;
struct User;

// Achievements and share bonuses as the players hear of them.
class Awards {
public:
    // Stores newly earned codes with their date and announces them with M023 (to the player's
    // table, or to the player away from the tables). A person is also offered a share bonus for
    // each code and gets M020 with the unclaimed offers.
    static void grant(AccountStore& store, User& u, const std::vector<std::string>& codes, int64_t nowSec);
    // A level was reached: its share offer ("LVL" on the wire), with M020 to the player.
    static void levelReached(AccountStore& store, User& u, int level, int64_t nowSec);
    // Claims a share: an achievement code, or "LVL" with the level (0 for the oldest unclaimed
    // level-up). Credits the bonus once; a player in session gets M020 with what is left.
    static int64_t claim(AccountStore& store, User& u, const std::string& code, int level, int64_t nowSec);
    // M020: balance, chips just gained and the unclaimed share offers.
    static Reply shares(AccountStore& store, const Account& a, int64_t gained);
    // M023 for an account's new codes.
    static Reply cheev(const Account& a, const std::vector<std::string>& codes);
};

}  // namespace zem::server
