/*
 * Ranks accounts by bankroll or by chips won since a moment and cuts two slices from the ranking:
 * its top and a window around one player. lists() picks the path: byFunds() lets the database sort
 * and count, while byWinnings() loads and sorts the accounts in memory. Both break ties by the
 * lower uid and use windowStart() to place the window.
 */
#include "economy/Leaderboard.h"

#include "db/Database.h"

#include <algorithm>
#include <ctime>

namespace zem::server {

namespace {
// The first row of a window of `limit` rows around `spot` in a ranking of `total` rows.
int64_t windowStart(int64_t spot, int limit, int64_t total) {
    // For spot 50, limit 10 and 52 rows the window would start at 45 and overrun the end, so it
    // moves back to 43 and covers 43 to 52. A ranking shorter than the limit starts at 1.
    int64_t first = std::max<int64_t>(1, spot - limit / 2);
    if (first + limit - 1 > total) first = std::max<int64_t>(1, total - limit + 1);
    return first;
}
}  // namespace

Leaderboard::Lists Leaderboard::lists(int64_t uid, int limit, int64_t sinceSec) {
    if (limit <= 0) return {};
    return sinceSec > 0 ? byWinnings(uid, limit, sinceSec) : byFunds(uid, limit);
}

std::vector<Leaderboard::Row> Leaderboard::fundsRange(int64_t offset, int limit) {
    std::vector<Row> rows;
    auto q = db_.cached(
        "SELECT p.uid, a.username, a.avatar, p.total_funds FROM profiles p JOIN accounts a ON a.uid = p.uid "
        "ORDER BY p.total_funds DESC, p.uid LIMIT ? OFFSET ?");
    q.bind(1, limit).bind(2, offset);
    while (q.step())
        rows.push_back(
            {q.getInt(0), offset + static_cast<int64_t>(rows.size()) + 1, q.getText(1), q.getText(2), q.getInt(3)});
    return rows;
}

Leaderboard::Lists Leaderboard::byFunds(int64_t uid, int limit) {
    Lists out;
    out.top = fundsRange(0, limit);
    // The player's rank is the count of richer profiles, plus equal ones with a lower uid, plus
    // one. This must match the ORDER BY of fundsRange(), or the window would miss the player's
    // row.
    auto q = db_.cached(
        "SELECT (SELECT COUNT(*) FROM profiles WHERE total_funds > me.total_funds) + "
        "(SELECT COUNT(*) FROM profiles WHERE total_funds = me.total_funds AND uid < me.uid) + 1, "
        "(SELECT COUNT(*) FROM profiles) FROM profiles me WHERE me.uid = ?");
    q.bind(1, uid);
    if (!q.step()) return out;
    const int64_t spot = q.getInt(0), total = q.getInt(1);
    // windowStart() counts rows from 1, OFFSET from 0.
    out.around = fundsRange(windowStart(spot, limit, total) - 1, limit);
    return out;
}

Leaderboard::Lists Leaderboard::byWinnings(int64_t uid, int limit, int64_t sinceSec) {
    // One pass over the period's hand results; the ranking is sorted here.
    std::vector<Row> all;
    auto q = db_.cached(
        "SELECT a.uid, a.username, a.avatar, COALESCE(w.amount, 0) FROM accounts a LEFT JOIN "
        "(SELECT uid, SUM(amount) AS amount FROM ledger WHERE at >= ? AND reason = 'hand' GROUP BY uid) w "
        "ON w.uid = a.uid");
    q.bind(1, sinceSec);
    while (q.step()) all.push_back({q.getInt(0), 0, q.getText(1), q.getText(2), q.getInt(3)});
    std::sort(all.begin(), all.end(),
              [](const Row& x, const Row& y) { return x.rating != y.rating ? x.rating > y.rating : x.uid < y.uid; });
    for (size_t i = 0; i < all.size(); ++i) all[i].spot = static_cast<int64_t>(i) + 1;
    Lists out;
    auto slice = [&](int64_t first) {
        // Both ends are clamped to the list, so a ranking shorter than the limit gives fewer rows.
        auto begin = all.begin() + std::min<int64_t>(first - 1, static_cast<int64_t>(all.size()));
        auto end = begin + std::min<int64_t>(limit, all.end() - begin);
        return std::vector<Row>(begin, end);
    };
    out.top = slice(1);
    auto me = std::find_if(all.begin(), all.end(), [&](const Row& r) { return r.uid == uid; });
    if (me != all.end()) out.around = slice(windowStart(me->spot, limit, static_cast<int64_t>(all.size())));
    return out;
}

int64_t Leaderboard::monthStart(int64_t nowSec) {
    std::time_t t = static_cast<std::time_t>(nowSec);
    std::tm tm{};
    gmtime_r(&t, &tm);
    tm.tm_mday = 1;
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    // timegm() reads the fields as UTC, matching gmtime_r(); mktime() would apply the server's
    // local zone.
    return static_cast<int64_t>(timegm(&tm));
}

int64_t Leaderboard::position(const std::vector<Row>& rows, int64_t uid) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].uid == uid) return static_cast<int64_t>(i);
    return -1;
}

}  // namespace zem::server
