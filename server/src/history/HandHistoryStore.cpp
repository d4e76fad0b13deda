/*
 * Saves finished hands as one JSON copy per viewer and reads them back as pages or as daily
 * totals. The hand's row supplies the id that ties the copies together and orders the pages.
 */
#include "history/HandHistoryStore.h"

#include "db/Database.h"
#include "handhistory/HandRecordJson.h"

#include <algorithm>

namespace zem::server {

namespace hh = zem::handhistory;

int64_t HandHistoryStore::store(const hh::HandRecord& full, const std::vector<hh::ViewerRecord>& viewers) {
    Transaction tx(db_);
    db_.cached("INSERT INTO hands(table_id, family, started_at) VALUES (?, ?, ?)")
        .bind(1, full.table.id)
        .bind(2, full.table.family)
        .bind(3, full.startedAt)
        .run();
    // Read before the inserts below, which may change the last insert id.
    const int64_t id = db_.lastInsertId();
    for (const auto& v : viewers) {
        hh::HandRecord copy = hh::viewedBy(full, v);
        copy.handId = id;
        db_.cached("INSERT INTO hand_views(uid, hand_id, seat, net, played_at, record) VALUES (?, ?, ?, ?, ?, ?)")
            .bind(1, v.uid)
            .bind(2, id)
            .bind(3, v.seat)
            .bind(4, copy.viewerNet())
            .bind(5, full.startedAt)
            .bind(6, hh::HandRecordJson::write(copy).dump())
            .run();
    }
    tx.commit();
    return id;
}

HandHistoryStore::Page HandHistoryStore::hands(int64_t uid, int64_t before, int limit) const {
    // A limit of 0 or less becomes 1.
    limit = std::clamp(limit, 1, kMaxPage);
    Page page;
    auto q = db_.cached(
        "SELECT hand_id, record FROM hand_views WHERE uid = ?1 AND (?2 <= 0 OR hand_id < ?2) "
        "ORDER BY hand_id DESC LIMIT ?3");
    // One row more than asked for shows whether another page follows, without a count query.
    q.bind(1, uid).bind(2, before).bind(3, limit + 1);
    int64_t last = 0;
    while (q.step()) {
        if (static_cast<int>(page.records.size()) == limit) {
            // The cursor is the last id kept, not the extra row's, because the query takes ids
            // strictly below it. With limit 2 and ids 9, 7, 4 the page holds 9 and 7 and next is
            // 7, so the following page starts at 4.
            page.next = last;
            break;
        }
        last = q.getInt(0);
        page.records.push_back(q.getText(1));
    }
    return page;
}

std::vector<HandHistoryStore::Day> HandHistoryStore::days(int64_t uid, int64_t fromDay, int64_t toDay) const {
    std::vector<Day> out;
    {
        // Integer division groups by UTC day; days without a played hand give no entry.
        auto q = db_.cached(
            "SELECT played_at / 86400 AS day, COUNT(*), SUM(net) FROM hand_views "
            "WHERE uid = ?1 AND seat > 0 AND played_at >= ?2 * 86400 AND played_at < (?3 + 1) * 86400 "
            "GROUP BY day ORDER BY day");
        q.bind(1, uid).bind(2, fromDay).bind(3, toDay);
        while (q.step()) out.push_back({q.getInt(0), q.getInt(1), q.getInt(2), -1});
    }
    for (auto& d : out) {
        // The newest ledger entry before the next midnight may be from an earlier day. With none,
        // bankroll stays -1.
        auto q = db_.cached("SELECT balance_after FROM ledger WHERE uid = ? AND at < ? ORDER BY id DESC LIMIT 1");
        q.bind(1, uid).bind(2, (d.day + 1) * 86400);
        if (q.step()) d.bankroll = q.getInt(0);
    }
    return out;
}

}  // namespace zem::server
