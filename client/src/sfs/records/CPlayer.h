#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sfs/records/CProfile.h"

// One seated player.
struct CPlayer {
    int32_t index = 0;  // seat 1 to 10
    bool active = false;
    double game_coins = zem::sfs::kNoReal;
    double bet = zem::sfs::kNoReal;
    int32_t last_action = 0;
    CProfile profile;
    std::vector<std::string> cards;
    // Seven flags (two hole cards, then five board cards); non-zero marks a winning card.
    std::vector<int32_t> endgame_hand;
};

// A seat's chips and forced bet at the deal.
struct CPlayerStart {
    int32_t index = 0;
    double game_coins = zem::sfs::kNoReal;
    double initial_payment = zem::sfs::kNoReal;
};

// A seat's profile figures as a hand starts.
struct CProfileUpdateStart {
    int32_t index = 0;
    double total_funds = zem::sfs::kNoReal;
    double coins = zem::sfs::kNoReal;
    int32_t games = 0;
    int32_t exp_level = 0;
};

// A seat's profile figures as a hand ends.
struct CProfileUpdateEnd {
    int32_t index = 0;
    double total_funds = zem::sfs::kNoReal;
    double coins = zem::sfs::kNoReal;
    double record_coins = zem::sfs::kNoReal;
    int32_t wins = 0;
    int32_t wins_in_a_row = 0;
    int32_t record_wins_in_a_row = 0;
    int32_t exp_level = 0;
    std::vector<std::string> best_hand;
};
