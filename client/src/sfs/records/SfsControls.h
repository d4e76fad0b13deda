#pragma once
#include <cstdint>

// Table controls: replies that a game server sends only when it offers these controls. A
// server without them never sends them, and the table then shows none of them.

// A seat's time bank: the reserve of seconds that runs when the turn's clock has run out.
struct SfsTableTimeBank {
    int32_t seat = 0;      // server seat number 1-10
    int32_t seconds = 0;   // the reserve: left to its owner, or counting down from now when running
    bool running = false;  // the seat's turn clock ran out and the reserve counts down
};
