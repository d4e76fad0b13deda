#pragma once
#include "holdem/Hand.h"

#include <array>
#include <cstdint>

namespace zem::server {

struct Account;

// What one settled hand adds to a player's statistics and experience.
class HandStats {
public:
    static constexpr int kExpPlayed = 10;  // experience for every hand dealt in
    static constexpr int kExpWon = 10;     // and more for a hand won
    // Multiplies every experience gain (zem-server --xp-scale): quick levels for tests and demos.
    static inline int expScale = 1;

    // Per seat, the players it knocked out: a seat that lost its last chip counts once for each
    // winner of the last pot it could still win.
    static std::array<int, holdem::kMaxSeats> knockouts(const holdem::Hand& h);
    // Counts the hand for the account that played `seat` (hands, wins, runs, the best hand,
    // all-ins, knockouts, wins by hand rank) and adds its experience; levels reached are noted
    // in the pending fields. Returns the chips due for those levels (0 for none).
    static int64_t record(Account& a, const holdem::Hand& h, int seat, int knockouts);
};

}  // namespace zem::server
