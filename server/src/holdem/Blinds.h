#pragma once
#include "holdem/Hand.h"

namespace zem::holdem {

// Dead-button blinds.
//
// The big blind moves on to the next seat dealt in, so that nobody posts it twice in a row and
// nobody skips it. The small blind is posted by the last hand's big blind (none when that player
// is gone: a dead small blind), and the button moves to where the small blind was (a dead
// button when that seat is empty). Heads-up the button posts the small blind and acts first
// before the flop; the big blind still moves on, so when a table goes heads-up the player who
// just posted the big blind does not post it again. New players are dealt in at once, wherever
// they sit, and post only the blinds their seat comes to.
//
// `previous` is the last hand's (an invalid BlindSeats for a table's first hand); seats whose
// stack is 0 are not dealt in. Invalid when fewer than two seats are.
BlindSeats nextBlinds(const BlindSeats& previous, const std::array<Chips, kMaxSeats>& stacks);

}  // namespace zem::holdem
