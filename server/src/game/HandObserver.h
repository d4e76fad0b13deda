#pragma once
#include "holdem/Action.h"

namespace zem::server {

class Table;

// Told of each hand a table plays, in order: the deal, every accepted action, then the end
// (stored or called off). The table's hand() holds the hand in each call. Implementations do not
// throw: the table goes on whatever they do.
class HandObserver {
public:
    virtual ~HandObserver() = default;
    virtual void handDealt(const Table& table) = 0;
    virtual void actionTaken(const Table& table, const holdem::ActionOutcome& outcome) = 0;
    // The hand's chips are settled and stored.
    virtual void handSettled(const Table& table) = 0;
    // The hand ended without a settlement (a shutdown, a failed store): nothing of it counts.
    virtual void handCalledOff(const Table& table) = 0;
};

}  // namespace zem::server
