#pragma once
#include "game/HandObserver.h"
#include "game/Pacing.h"

#include <random>

namespace zem::holdem {
class Rng;
}

namespace zem::server {

class AccountStore;
class Catalog;
class Scheduler;
class Table;
struct User;

// What a table tells the lobby it belongs to. The game server implements it; a table that
// cannot reach it does not compile.
class TableEvents {
public:
    virtual ~TableEvents() = default;
    // A seat was taken or freed.
    virtual void seatsChanged(Table& table) = 0;
    // A hand was settled and the table is quiet.
    virtual void handEnded(Table& table) = 0;
    // A simulated player at the table has run dry.
    virtual void refill(User& user) = 0;
    // A house player's seat let go of the chips it held for the user.
    virtual void heldReleased(User& user) = 0;
};

// What every table shares: storage, time, the data catalogue, randomness and the lobby it
// reports to.
struct GameContext {
    AccountStore& store;
    Scheduler& scheduler;
    const Catalog& catalog;
    holdem::Rng& deckRng;    // shuffles real deals
    std::mt19937_64 simRng;  // timing, house-player choices and equity seeds (not secret)
    Pacing pacing;

    TableEvents& lobby;
    HandObserver* handObserver = nullptr;  // told of every hand (the hand histories)
};

}  // namespace zem::server
