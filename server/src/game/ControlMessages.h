#pragma once
#include "zone/Reply.h"

#include <cstdint>

namespace zem::server {

// Replies of the table controls: extensions that a client which does not know them ignores.
class ControlMessages {
public:
    // MK01: a seat's time bank. `running`: the seat's turn clock ran out and the reserve counts
    // down from `seconds` now; otherwise the reserve its owner has left.
    static Reply timeBank(int seatNumber, int seconds, bool running);
};

}  // namespace zem::server
