/*
 * Writes a hand down while it is played and files it once it settles, with at most one open record
 * per table in running_. handDealt decides who may have the hand and opens the record, actionTaken
 * appends to it, and handSettled stores it while handCalledOff just drops it. The later calls
 * ignore a table without a record, which is how hands with no person present pass through.
 */
#include "game/HandHistoryRecorder.h"

#include "game/Scheduler.h"
#include "game/Table.h"
#include "game/User.h"
#include "history/HandHistoryStore.h"

#include <algorithm>
#include <cstdio>

namespace zem::server {

namespace hh = zem::handhistory;

void HandHistoryRecorder::handDealt(const Table& table) {
    // Drops a record left from an earlier hand. emplace below does not replace an existing key,
    // and the early return would otherwise leave the old record collecting this hand's actions.
    running_.erase(&table);
    const auto& hand = *table.hand();
    std::vector<int64_t> people(holdem::kMaxSeats, 0);
    std::vector<int64_t> watchers;
    bool anyone = false;
    for (int i = 0; i < holdem::kMaxSeats; ++i) {
        const Seat& s = table.seat(i);
        // A seat run by a house player is left out although it has an owner; if that owner is
        // among the members, the next loop lists them as a watcher.
        if (!hand.seat(i).dealtIn || !s.occupied() || s.house || s.owner->simulated()) continue;
        people[static_cast<size_t>(i)] = s.owner->account.uid;
        anyone = true;
    }
    // Everybody else there watches, seated or not (a seat taken too late for this deal).
    for (const auto& m : table.members()) {
        if (m->simulated() || std::find(people.begin(), people.end(), m->account.uid) != people.end()) continue;
        watchers.push_back(m->account.uid);
        anyone = true;
    }
    if (!anyone) return;
    std::array<HandRecordBuilder::Player, holdem::kMaxSeats> players;
    for (int i = 0; i < holdem::kMaxSeats; ++i) {
        const Seat& s = table.seat(i);
        if (!s.occupied()) continue;
        players[static_cast<size_t>(i)] = {s.owner->account.uid, s.owner->account.username,
                                           s.house || s.owner->simulated()};
    }
    Running r;
    hh::TableInfo info;
    info.id = table.id();
    info.family = table.family();
    r.builder.start(hand, players, info, 0, clock_.wallSeconds());
    r.people = std::move(people);
    r.watchers = std::move(watchers);
    running_.emplace(&table, std::move(r));
}

void HandHistoryRecorder::actionTaken(const Table& table, const holdem::ActionOutcome& outcome) {
    auto it = running_.find(&table);
    if (it != running_.end()) it->second.builder.action(*table.hand(), outcome);
}

void HandHistoryRecorder::handSettled(const Table& table) {
    auto it = running_.find(&table);
    if (it == running_.end()) return;
    // Taken out of the map before storing, so a failed store leaves nothing behind. The move has
    // to precede erase, which invalidates the iterator.
    Running r = std::move(it->second);
    running_.erase(it);
    std::vector<hh::ViewerRecord> viewers;
    // Whoever was dealt in gets the hand even after leaving the table; seat index 0 is stored as
    // seat 1.
    for (int i = 0; i < holdem::kMaxSeats; ++i)
        if (int64_t uid = r.people[static_cast<size_t>(i)]) viewers.push_back({uid, i + 1, hh::ViewerRole::Player});
    // A watcher who is still there and did not sit down meanwhile.
    for (const auto& m : table.members())
        if (!m->simulated() && std::find(r.watchers.begin(), r.watchers.end(), m->account.uid) != r.watchers.end() &&
            std::none_of(viewers.begin(), viewers.end(), [&](const auto& v) { return v.uid == m->account.uid; }))
            viewers.push_back({m->account.uid, 0, hh::ViewerRole::Watcher});
    if (viewers.empty()) return;
    try {
        store_.store(r.builder.record(), viewers);
    } catch (const std::exception& e) {
        // The hand itself is settled; only its history is missing.
        std::fprintf(stderr, "table %d: a hand history was not stored: %s\n", table.id(), e.what());
    }
}

void HandHistoryRecorder::handCalledOff(const Table& table) { running_.erase(&table); }

}  // namespace zem::server
