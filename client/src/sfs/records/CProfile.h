#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace zem::sfs {
// The value a real field holds when no value reached it.
inline constexpr double kNoReal = std::numeric_limits<double>::quiet_NaN();
}  // namespace zem::sfs

// One player's public profile.
struct CProfile {
    std::string uid;  // "0" for a house player, negative for a guest
    std::string username;
    std::string avatar;
    double total_funds = zem::sfs::kNoReal;
    std::string join_date;
    std::vector<std::string> recent_chievz;
    std::vector<std::string> recent_gifts;
    double coins = zem::sfs::kNoReal;
    double record_coins = zem::sfs::kNoReal;
    int32_t games = 0;
    int32_t wins = 0;
    int32_t wins_consec = 0;
    int32_t record_consec = 0;
    int32_t exp_level = 0;
    std::string shop_item;  // picture of the item on display, empty for none
    std::vector<std::string> cheevz;
    std::vector<std::string> best_hand;  // five card codes, or empty
};

// The logged-in user.
struct CUser {
    CProfile profile;
    bool premium = false;
    int32_t zem = 0;
    int32_t exp_current = 0;
    int32_t exp_needed = 0;
    std::string share_name;
    std::vector<int32_t> items_inventory;  // permanent items owned
    std::vector<int32_t> items_garbage;    // consumable items owned
    std::string email;
};
