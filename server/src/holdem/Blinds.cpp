#include "holdem/Blinds.h"

namespace zem::holdem {

namespace {
// The next seat with chips clockwise after `from` (-1 when none).
int nextIn(const std::array<Chips, kMaxSeats>& stacks, int from) {
    for (int step = 1; step <= kMaxSeats; ++step) {
        const int seat = (from + step) % kMaxSeats;
        if (stacks[seat] > 0) return seat;
    }
    return -1;
}

// `seat` lies strictly between `from` and `to`, going clockwise.
bool between(int from, int seat, int to) {
    const int a = (seat - from + kMaxSeats) % kMaxSeats;
    const int b = (to - from + kMaxSeats) % kMaxSeats;
    return a > 0 && a < b;
}
}  // namespace

BlindSeats nextBlinds(const BlindSeats& previous, const std::array<Chips, kMaxSeats>& stacks) {
    int players = 0;
    for (Chips c : stacks) players += c > 0 ? 1 : 0;
    BlindSeats b;
    if (players < 2) return b;
    if (!previous.valid()) {
        // The first hand: the button on the first seat dealt in, the blinds after it.
        b.button = nextIn(stacks, kMaxSeats - 1);
        b.smallBlind = players == 2 ? b.button : nextIn(stacks, b.button);
        b.bigBlind = nextIn(stacks, b.smallBlind);
        b.smallPosition = b.smallBlind;
        return b;
    }
    b.bigBlind = nextIn(stacks, previous.bigBlind);
    if (players == 2) {
        b.button = b.smallBlind = b.smallPosition = nextIn(stacks, b.bigBlind);
        return b;
    }
    b.smallPosition = previous.bigBlind;
    b.smallBlind = stacks[previous.bigBlind] > 0 ? previous.bigBlind : -1;
    if (between(b.bigBlind, previous.smallPosition, b.smallPosition)) {
        b.button = previous.smallPosition;
    } else {
        // Coming from heads-up (the last button is the new big blind): the button goes to the
        // player before the small blind.
        for (int step = 1; step < kMaxSeats && b.button < 0; ++step) {
            const int seat = (b.smallPosition - step + kMaxSeats) % kMaxSeats;
            if (stacks[seat] > 0 && seat != b.bigBlind) b.button = seat;
        }
    }
    return b;
}

}  // namespace zem::holdem
