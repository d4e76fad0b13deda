#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sfs/records/CPlayer.h"
#include "sfs/records/CProfile.h"
#include "sfs/records/CRoom.h"
#include "sfs/records/CShowdown.h"

// Table message records: seating, chat, gifts, and the hand itself.

struct SfsIngamePurchaseSee {
    int32_t source_index = 0;  // the buyer's seat
    std::string item;
    int32_t item_id = 0;
    bool item_permanent = false;
    std::vector<int32_t> target_indexes;
};

struct SfsIngameFacebookShare {
    double total_funds = zem::sfs::kNoReal;
    int32_t gained_amount = 0;
    std::vector<CShare> shares;
};

struct SfsIngameCheev {
    int32_t player_index = 0;  // the player's user id
    std::vector<std::string> new_cheevs;
    std::vector<std::string> recent_cheevs;
};

struct SfsIngameSelectItem {
    int32_t player_index = 0;  // seat
    std::string item_name;
    bool item_permanent = false;
    int32_t item_id = 0;
};

struct SfsIngameNewPlayer {
    int32_t player_index = 0;
    CPlayer player;
};

struct SfsIngameSwitchSpect {
    int32_t player_index = 0;  // the local player's seat after the switch
    bool active = false;
    double game_coins = zem::sfs::kNoReal;
};

struct SfsIngameChat {
    int32_t uid = 0;
    std::string username;
    std::string mess;
};

struct SfsIngameExitUser {
    int32_t index = 0;   // seat
    bool robot = false;  // a house player takes the seat
};

struct SfsIngameStart {
    int32_t seconds = 0;                          // countdown to the deal
    std::vector<double> game_coins_update_index;  // seats
    std::vector<double> game_coins_update_value;  // chips
};

struct SfsIngameCancel {};

struct SfsIngameExperience {
    int32_t exp_value = 0;  // experience gained
    int32_t exp_level = 0;  // new level, 0 when none
    int32_t exp_bonus = 0;  // chips given for the level
};

struct SfsIngameStartProfile {
    std::vector<CProfileUpdateStart> profile_updates;
    bool spectator = false;
    int32_t zem = 0;
    int32_t exp_current = 0;
    int32_t exp_needed = 0;
};

struct SfsIngameEndProfile {
    std::vector<CProfileUpdateEnd> profile_updates;
    bool spectator = false;
    int32_t exp_current = 0;
    int32_t exp_needed = 0;
};

struct SfsIngamePlayerStart {
    int32_t turn = 0;  // the dealer's seat
    std::vector<CPlayerStart> player_updates;
    std::vector<std::string> cards;  // own hole cards, when dealt in
};

struct SfsIngameNextTurn {
    int32_t token = 0;  // echoed by the next action request
    int32_t turn = 0;   // seat to act
    int32_t seconds = 0;
};

struct SfsIngameDisplayGUI {
    bool my_turn = false;
    int32_t gui_but_1 = 0;
    int32_t gui_but_2 = 0;
    int32_t gui_but_3 = 0;
    double call_amount = zem::sfs::kNoReal;
    double bet_min = zem::sfs::kNoReal;
    double bet_max = zem::sfs::kNoReal;
};

struct SfsIngameAction {
    int32_t player_index = 0;  // the seat that acted
    double game_coins = zem::sfs::kNoReal;
    int32_t last_action = 0;
    double last_payment = zem::sfs::kNoReal;
    double current_bet = zem::sfs::kNoReal;
};

struct SfsIngameEndRound {
    std::vector<std::string> board;  // the newly shown board cards
    double pot = zem::sfs::kNoReal;
    std::vector<double> side_pots;
    int32_t dealer_index = 0;
};

struct SfsIngameEnd {
    int32_t seconds = 0;
    std::vector<CShowdown> showdowns;  // the main pot first, then one per side pot
    std::vector<CPlayer> players;
};

struct SfsIngameVipChance {
    int32_t chance = 0;     // percent
    int32_t hand_type = 0;  // a hand rank, or negative
};
