#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One player as the table knows it; also the local player's record (Settings::me). When the
// local player sits, the seat holds that very record, so the table's writes are the local state.
struct Player {
    std::string uid;         // decimal user id; "0" for a robot, negative for a guest
    std::string name;        // user name from the profile
    std::string playerName;  // the name shown on the seat
    std::string avatar;      // address of the avatar picture
    int32_t position = -1;   // seat index 0-9 while seated, -1 otherwise
    bool sit = false;
    bool active = false;  // plays in the running hand
    bool robot = false;   // the seat is played by the server
    int32_t bet = 0;      // bet in the current betting round
    double my_game_coins = 0;
    double my_total_funds = 0;
    double my_coins = 0;
    double record_coins = 0;
    int32_t my_zem = 0;
    int32_t level = 0;
    double levelID = 1;     // level band: 1 + level / 10, rounded down
    double prog_level = 0;  // progress towards the next level, 0-1
    int32_t exp = 0;        // the last experience gain shown on the seat
    std::string gift;       // item picture in the gift slot; empty for the default picture
    std::string since;      // date of joining
    int32_t hands_played = 0;
    int32_t hands_won = 0;
    std::vector<std::string> best_hand;
    std::vector<std::string> achievements;
    std::vector<std::string> achievements_recent;
    std::vector<int32_t> lastHand;  // the seven marks of the last showdown
    bool premium = false;
    bool banned = false;
    bool first_time = false;
    std::string email;
    std::string share_name;
};
