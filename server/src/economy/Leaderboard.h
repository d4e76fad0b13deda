#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zem::server {

class Database;

// The rankings of the leaderboard: every account by bankroll (all time), or by the chips it won
// at the tables since a moment (the current month; an account without a hand then has 0). Ties
// go to the older account.
class Leaderboard {
public:
    struct Row {
        int64_t uid;
        int64_t spot;  // rank, from 1
        std::string name;
        std::string avatar;
        int64_t rating;
    };
    // The first rows of a ranking, and as many consecutive rows around the player's own row
    // (centred where the ranking allows; empty for an unknown player).
    struct Lists {
        std::vector<Row> top;
        std::vector<Row> around;
    };

    explicit Leaderboard(Database& db) : db_(db) {}

    // sinceSec 0 ranks by bankroll, above 0 by chips won since then.
    Lists lists(int64_t uid, int limit, int64_t sinceSec);
    // Midnight (UTC) of the first day of the month of `nowSec`.
    static int64_t monthStart(int64_t nowSec);
    // The index of the player's row in `rows`, or -1.
    static int64_t position(const std::vector<Row>& rows, int64_t uid);

private:
    Lists byFunds(int64_t uid, int limit);
    Lists byWinnings(int64_t uid, int limit, int64_t sinceSec);
    std::vector<Row> fundsRange(int64_t offset, int limit);
    Database& db_;
};

}  // namespace zem::server
