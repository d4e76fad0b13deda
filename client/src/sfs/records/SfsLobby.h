#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sfs/records/CPlayer.h"
#include "sfs/records/CProfile.h"
#include "sfs/records/CRoom.h"

// Message records of the lobby: a family's player count, the own displayed item, the table joined.

struct SfsLobbyUpdateFamily {
    int32_t family = 0;  // position in the lobby list, from 0
    int32_t players = 0;
};

struct SfsLobbySelectItem {
    std::string item_name;  // picture
    bool item_permanent = false;
    int32_t item_id = 0;
};

struct SfsLobbyJoinGame {
    int32_t my_index = 0;  // own seat, 0 when watching
    bool active = false;
    double game_coins = zem::sfs::kNoReal;
    std::vector<CPlayer> players;
    CRoom room;
    std::vector<std::string> reconnect_cards;  // own hole cards, only when rejoining a hand
};
