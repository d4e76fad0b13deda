#pragma once
#include <cstdint>

namespace zem::server {

// How the table spaces its steps, in milliseconds. The client shows an action for one second,
// a new board two seconds more, and each showdown wave three seconds; the server never asks for
// the next action before the client can show it.
struct Pacing {
    int64_t countdownMs = 5000;    // hand-start countdown before the deal
    int turnSeconds = 15;          // time to act, counted from when the turn shows
    int64_t afterActionMs = 1000;  // a turn shows this long after the previous action
    int64_t afterRoundMs = 3000;   // ... or this long when new board cards came with it
    int64_t dealPerCardMs = 240;   // the deal animation, per card flown
    int64_t endBaseMs = 4500;      // from the end of a hand to the first showdown wave and then some
    int64_t perPotMs = 3000;       // one showdown wave
    int64_t graceMs = 800;         // slack for the network before a turn times out
    int64_t botMinMs = 900;        // simulated players think this long at least ...
    int64_t botMaxMs = 3200;       // ... and at most
    int64_t houseMs = 700;         // a house player thinks this long once its turn shows
    int64_t earlyMarginMs = 150;   // an action sent before its turn shows waits this much longer

    // No waiting at all: for simulations and tests of whole sessions.
    static Pacing none() {
        Pacing p;
        p.countdownMs = p.afterActionMs = p.afterRoundMs = p.dealPerCardMs = 0;
        p.endBaseMs = p.perPotMs = p.graceMs = p.botMinMs = p.botMaxMs = p.houseMs = p.earlyMarginMs = 0;
        return p;
    }
};

}  // namespace zem::server
