#include "economy/Leaderboard.h"

#include "db/Database.h"

#include <algorithm>
#include <ctime>

namespace zem::server {

namespace {
// ?1 is the start of the month ranking, or 0 for the bankroll ranking.
const std::string kRanked =
    "WITH base AS (SELECT a.uid, a.username, a.avatar, CASE WHEN ?1 > 0 THEN "
    "COALESCE((SELECT SUM(l.amount) FROM ledger l WHERE l.uid = a.uid AND l.reason = 'hand' AND l.at >= ?1), 0) "
    "ELSE p.total_funds END AS rating FROM accounts a JOIN profiles p ON p.uid = a.uid), "
    "ranked AS (SELECT uid, username, avatar, rating, ROW_NUMBER() OVER (ORDER BY rating DESC, uid) AS spot "
    "FROM base) ";
}  // namespace

std::vector<Leaderboard::Row> Leaderboard::range(int64_t first, int64_t last, int64_t sinceSec) {
    std::vector<Row> rows;
    auto q = db_.cached(kRanked + "SELECT uid, spot, username, avatar, rating FROM ranked "
                                  "WHERE spot BETWEEN ?2 AND ?3 ORDER BY spot");
    q.bind(1, sinceSec).bind(2, first).bind(3, last);
    while (q.step()) rows.push_back({q.getInt(0), q.getInt(1), q.getText(2), q.getText(3), q.getInt(4)});
    return rows;
}

std::vector<Leaderboard::Row> Leaderboard::top(int limit, int64_t sinceSec) {
    if (limit <= 0) return {};
    return range(1, limit, sinceSec);
}

std::vector<Leaderboard::Row> Leaderboard::around(int64_t uid, int limit, int64_t sinceSec) {
    if (limit <= 0) return {};
    int64_t spot = 0, total = 0;
    {
        auto q = db_.cached(kRanked + "SELECT (SELECT spot FROM ranked WHERE uid = ?2), (SELECT COUNT(*) FROM ranked)");
        q.bind(1, sinceSec).bind(2, uid);
        if (!q.step() || q.isNull(0)) return {};
        spot = q.getInt(0);
        total = q.getInt(1);
    }
    int64_t first = std::max<int64_t>(1, spot - limit / 2);
    int64_t last = first + limit - 1;
    if (last > total) {
        last = total;
        first = std::max<int64_t>(1, last - limit + 1);
    }
    return range(first, last, sinceSec);
}

int64_t Leaderboard::monthStart(int64_t nowSec) {
    std::time_t t = static_cast<std::time_t>(nowSec);
    std::tm tm{};
    gmtime_r(&t, &tm);
    tm.tm_mday = 1;
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    return static_cast<int64_t>(timegm(&tm));
}

int64_t Leaderboard::position(const std::vector<Row>& rows, int64_t uid) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].uid == uid) return static_cast<int64_t>(i);
    return -1;
}

}  // namespace zem::server
