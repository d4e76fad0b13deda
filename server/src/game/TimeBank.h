#pragma once
#include <cstdint>

namespace zem::server {

// A person's reserve of seconds for slow turns. When the turn's clock runs out the reserve
// starts; only when it is used up does the time-out act. It refills slowly with the hands dealt
// in and is kept for the whole session, across tables.
struct TimeBank {
    static constexpr int kStartSeconds = 15;      // what a new session starts with
    static constexpr int kCapSeconds = 30;        // the most it holds
    static constexpr int kRefillSeconds = 5;      // added ...
    static constexpr int kRefillEveryHands = 10;  // ... every this many hands dealt in

    int seconds = kStartSeconds;
    int handsToRefill = kRefillEveryHands;

    // A hand dealt in; true when it refilled the reserve.
    bool handDealt();
    // Takes what a turn used of the reserve, counted in started seconds.
    void spend(int64_t ms);
};

}  // namespace zem::server
