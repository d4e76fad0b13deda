#pragma once
// Small hands written out by hand, as a table would record them.
#include "handhistory/HandRecord.h"

namespace zem::handhistory::test {

// Three players, stake 20. Seat 2 (button) raises, seat 5 (small blind, 60 chips) goes all-in,
// seat 7 (big blind) calls; seat 2 calls the all-in. On the flop seat 7 bets, seat 2 calls; turn
// and river are checked. Seat 5 wins the main pot with a pair of aces, seat 2 the side pot.
inline HandRecord sidePotHand() {
    HandRecord r;
    r.handId = 41;
    r.startedAt = 1767348000;
    r.table = {7, 1, "Table 7", 10, 20};
    r.button = 2;
    r.seats = {
        {2, 101, "Ann", false, 1000, {"Kd", "Kh"}, true, 1000 - 60 - 100 + 200},
        {5, 102, "Bob", true, 60, {"As", "Ac"}, true, 180},
        {7, 103, "Cy", false, 500, {"7c", "2d"}, true, 500 - 160},
    };
    r.blinds = {{5, BlindKind::Small, 10}, {7, BlindKind::Big, 20}};
    r.actions = {
        {Street::Preflop, 2, ActionKind::Raise, 50, 50, false}, {Street::Preflop, 5, ActionKind::Raise, 50, 60, true},
        {Street::Preflop, 7, ActionKind::Call, 40, 60, false},  {Street::Preflop, 2, ActionKind::Call, 10, 60, false},
        {Street::Flop, 7, ActionKind::Bet, 100, 100, false},    {Street::Flop, 2, ActionKind::Call, 100, 100, false},
        {Street::Turn, 7, ActionKind::Check, 0, 0, false},      {Street::Turn, 2, ActionKind::Check, 0, 0, false},
        {Street::River, 7, ActionKind::Check, 0, 0, false},     {Street::River, 2, ActionKind::Check, 0, 0, false},
    };
    r.board = {"3s", "8h", "Jc", "4d", "9s"};
    r.showdown = true;
    r.pots = {
        {180, {5, 7, 2}, {{5, 180, "One Pair", {"As", "Ac", "Jc", "9s", "8h"}}}},
        {200, {7, 2}, {{2, 200, "One Pair", {"Kd", "Kh", "Jc", "9s", "8h"}}}},
    };
    r.viewer = {101, 2, ViewerRole::Player};
    return r;
}

}  // namespace zem::handhistory::test
