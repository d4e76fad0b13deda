#pragma once
#include "economy/Account.h"
#include "game/ChatFilter.h"
#include "game/TimeBank.h"

#include <memory>

namespace zem::server {

class MessageSink;
class Table;
class SimBrain;

// A player known to the game server: a connected person or a simulated player.
struct User {
    Account account;
    MessageSink* sink = nullptr;  // null for simulated players and after a disconnect
    Table* table = nullptr;       // the table joined (seated or watching), or none
    int seat = 0;                 // 1..10 when seated, 0 otherwise
    int64_t held = 0;             // chips a house player still plays for this user
    int joinWaiting = -1;         // the family a join waits in for those chips to come back
    int timeouts = 0;             // turns in a row left to the clock at the current seat
    TimeBank bank;                // seconds in reserve for slow turns, for the session
    bool online = false;          // logged in (simulated players count as online while playing)
    ChatFilter chat;
    std::shared_ptr<SimBrain> brain;  // set for simulated players

    bool simulated() const { return brain != nullptr; }
    // Chips on the table are part of the bankroll; this is what is left off the table.
    int64_t offTable() const;
};

}  // namespace zem::server
