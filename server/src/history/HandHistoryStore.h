#pragma once
#include "handhistory/HandRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zem::server {

class Database;

// The hands kept for the players who played or watched them: each viewer's copy holds only
// what that viewer may see (handhistory::viewedBy). The ledger is not touched.
class HandHistoryStore {
public:
    static constexpr int kMaxPage = 50;

    explicit HandHistoryStore(Database& db) : db_(db) {}

    // Stores one hand for each viewer in one transaction, under a new hand id (also written into
    // each copy); returns the id.
    int64_t store(const handhistory::HandRecord& full, const std::vector<handhistory::ViewerRecord>& viewers);

    struct Page {
        std::vector<std::string> records;  // JSON texts, newest first
        int64_t next = 0;                  // `before` for the following page; 0 when this was the last
    };
    // The player's hands with ids below `before` (0: from the newest), at most `limit` (1..kMaxPage).
    Page hands(int64_t uid, int64_t before, int limit) const;

    struct Day {
        int64_t day = 0;        // days since 1970-01-01 (UTC)
        int64_t hands = 0;      // hands played (watched ones do not count)
        int64_t net = 0;        // chips won or lost at the tables that day
        int64_t bankroll = -1;  // the bankroll at the end of the day (from the ledger), -1 unknown
    };
    // The days in [fromDay, toDay] on which the player played, oldest first.
    std::vector<Day> days(int64_t uid, int64_t fromDay, int64_t toDay) const;

private:
    Database& db_;
};

}  // namespace zem::server
