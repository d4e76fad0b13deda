#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zem::server {

// One player's account and public profile, as kept in memory while the player is online.
struct Account {
    int64_t uid = 0;   // negative for guests
    std::string kind;  // "guest", "user" or "sim"
    std::string username;
    std::string email;
    std::string avatar;
    bool banned = false;
    bool inserted = false;  // new: its first zone session has not yet told it so

    int64_t total_funds = 0;  // the whole bankroll, chips at a table included
    int zem = 0;
    bool premium = false;
    int exp_current = 0;  // experience into the current level
    int exp_level = 1;
    int pending_exp = 0;    // gained since the last hand start report
    int pending_level = 0;  // level reached since then (0 for none)
    int pending_bonus = 0;  // chips paid for that level
    int64_t record_coins = 0;
    int games = 0;
    int wins = 0;
    int wins_consec = 0;
    int record_consec = 0;
    std::string shop_item;
    std::string best_hand;        // five three-character card codes or empty
    int64_t best_hand_value = 0;  // evaluator value of best_hand, to compare new hands
    std::string join_date;
    int64_t daily_bonus_day = 0;     // days since the epoch of the last claimed daily bonus
    int allins = 0;                  // hands in which the player went all-in
    int knockouts = 0;               // players whose last table chips this player won
    int invites = 0;                 // invitations sent
    std::array<int, 9> rank_wins{};  // hands won at a showdown, by hand type 1 (one pair) .. 9 (royal flush)

    std::vector<int> items_permanent;
    std::vector<int> items_consumable;
    std::vector<std::string> recent_gifts;
    std::vector<std::string> cheevz;  // in the order earned

    bool isSimulated() const { return kind == "sim"; }
    bool isGuest() const { return kind == "guest"; }
    // Experience needed to complete the current level.
    int expNeeded() const { return expNeededFor(exp_level); }
    // The level curve: 100 points for level 1, 50 more for each level above.
    static int expNeededFor(int level) { return 100 + 50 * (level - 1); }
    // Chips paid on reaching a level.
    static int64_t levelBonus(int level) { return 500LL * level; }
};

}  // namespace zem::server
