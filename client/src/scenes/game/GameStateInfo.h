#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "sfs/PlayerAction.h"
#include "sfs/records/CPlayer.h"
#include "sfs/records/CProfile.h"
#include "sfs/records/CRoom.h"

// What happened at a seat: a player sat down or was shown seated, stood up, has the turn, or
// acted (GameStateInfo::action).
enum class SeatChange { Join, Up, Turn, Action };

// The optional named values that go with a seat change given to the table.
struct GameStateInfo {
    int32_t position = 0;  // seat 1-10
    bool me = false;       // the seat is the local player's
    std::optional<CRoom> room;
    std::optional<CPlayer> cp;
    std::optional<double> bet;
    std::optional<double> my_game_coins;
    std::optional<bool> active;
    std::optional<bool> robot;
    std::optional<CProfile> other;
    std::optional<std::string> name;
    std::optional<std::string> avatar;
    std::optional<std::string> gift;
    std::optional<int32_t> timer;
    std::optional<PlayerAction> action;  // the action of a SeatChange::Action
    bool auxRobot = false;
};
