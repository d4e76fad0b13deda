/*
 * Looks up seats and results in a hand record, reduces a record to what one viewer may see, and
 * gives enumeration values their text names.
 */
#include "handhistory/HandRecord.h"

namespace zem::handhistory {

// The pointer leads into `seats` and is good only until that vector changes; null when the seat
// was not dealt in.
const SeatRecord* HandRecord::seat(int number) const {
    for (const auto& s : seats)
        if (s.seat == number) return &s;
    return nullptr;
}

Chips HandRecord::net(int seatNumber) const {
    const SeatRecord* s = seat(seatNumber);
    // A stack going from 1000 to 1500 gives 500; an unknown seat gives 0.
    return s ? s->endStack - s->stack : 0;
}

HandRecord viewedBy(const HandRecord& full, const ViewerRecord& viewer) {
    HandRecord r = full;
    r.viewer = viewer;
    for (auto& s : r.seats) {
        // Seat and account must both match, so a seat number alone does not reveal cards.
        const bool own = viewer.role == ViewerRole::Player && viewer.seat == s.seat && s.uid == viewer.uid;
        if (!own && !s.shown) s.cards.clear();
    }
    return r;
}

const char* streetName(Street s) {
    switch (s) {
        case Street::Preflop: return "preflop";
        case Street::Flop: return "flop";
        case Street::Turn: return "turn";
        case Street::River: return "river";
    }
    return "preflop";
}

const char* actionName(ActionKind k) {
    switch (k) {
        case ActionKind::Fold: return "fold";
        case ActionKind::Check: return "check";
        case ActionKind::Call: return "call";
        case ActionKind::Bet: return "bet";
        case ActionKind::Raise: return "raise";
    }
    return "fold";
}

}  // namespace zem::handhistory
