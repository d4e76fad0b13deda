#pragma once
#include "game/HandObserver.h"
#include "game/Pacing.h"

#include <functional>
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

// What every table shares: storage, time, the data catalogue, randomness and the hooks back
// into the lobby.
struct GameContext {
    AccountStore& store;
    Scheduler& scheduler;
    const Catalog& catalog;
    holdem::Rng& deckRng;    // shuffles real deals
    std::mt19937_64 simRng;  // timing, house-player choices and equity seeds (not secret)
    Pacing pacing;

    std::function<void(Table&)> seatsChanged;  // a seat was taken or freed
    std::function<void(Table&)> handEnded;     // a hand was settled and the table is quiet
    std::function<void(User&)> refill;         // a simulated player at the table has run dry
    HandObserver* handObserver = nullptr;      // told of every hand (the hand histories)
};

}  // namespace zem::server
