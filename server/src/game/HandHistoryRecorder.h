#pragma once
#include "game/HandObserver.h"
#include "game/HandRecordBuilder.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zem::server {

class HandHistoryStore;
class Scheduler;

// Keeps the hand histories of the people at the tables. A hand is written down only when a
// person is dealt in or watches it from the deal (hands among house players alone cost a glance
// at the seats); when it is stored, each person dealt in gets it with their own cards, and each
// person who watched it from the deal to the end gets what the table showed.
class HandHistoryRecorder final : public HandObserver {
public:
    HandHistoryRecorder(HandHistoryStore& store, Scheduler& clock) : store_(store), clock_(clock) {}

    void handDealt(const Table& table) override;
    void actionTaken(const Table& table, const holdem::ActionOutcome& outcome) override;
    void handSettled(const Table& table) override;
    void handCalledOff(const Table& table) override;

    // Hands being written down now (for tests).
    size_t running() const { return running_.size(); }

private:
    struct Running {
        HandRecordBuilder builder;
        std::vector<int64_t> people;    // persons dealt in, by seat index (0: none)
        std::vector<int64_t> watchers;  // persons watching at the deal
    };
    HandHistoryStore& store_;
    Scheduler& clock_;
    std::unordered_map<const Table*, Running> running_;
};

}  // namespace zem::server
