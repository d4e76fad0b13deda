#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sfs/records/CProfile.h"

// One room family of the lobby.
struct CRoomType {
    int32_t stake = 0;
    double tax = zem::sfs::kNoReal;  // chips needed to sit: stake times the tax multiplier
    std::string name;
    int32_t players = 0;
};

// The table joined.
struct CRoom {
    int32_t room_id = 0;
    int32_t room_state = 0;  // ST_ROOM_*
    int32_t counter = 0;
    int32_t stake = 0;
    int32_t token = 0;
    double tax = zem::sfs::kNoReal;
    int32_t game_state = 0;  // ST_GAME_*
    int32_t turn = 0;
    int32_t dealer_index = 0;
    std::vector<std::string> cards;  // the board
    double pot = zem::sfs::kNoReal;
    std::vector<double> side_pots;
};
