#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sfs/records/CProfile.h"

// One pot's outcome.
struct CShowdown {
    std::vector<int32_t> winners;  // seats
    int32_t players = 0;           // players who reached the showdown for this pot
    double pot = zem::sfs::kNoReal;
};

// One shareable bonus.
struct CShare {
    std::string share_code;
    int32_t bonus_money = 0;
    int32_t bonus_id = 0;
};

// One leaderboard row.
struct CLeader {
    int32_t spot = 0;
    std::string name;
    std::string avatar;
    double rating = zem::sfs::kNoReal;
    bool its_me = false;
};
