// Speed of the leaderboard reply's four lists (R016) over many accounts and ledger rows.
#include "db/Database.h"
#include "db/Migrations.h"
#include "db/Transaction.h"
#include "economy/Leaderboard.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace zem::server;

// A fixed time instead of the system clock keeps the ledger dates and the month boundary the same
// in every run.
constexpr int64_t kNow = 1'700'000'000;

// `accounts` accounts with 20 hand results each, half of them this month.
void fill(Database& db, int accounts) {
    // The constant seed gives every run the same funds, amounts and dates.
    std::mt19937_64 rng(5);
    // One transaction covers all the inserts, 22,000 of them for 1000 accounts, instead of a
    // commit for each row.
    Transaction tx(db);
    for (int uid = 1; uid <= accounts; ++uid) {
        db.cached("INSERT INTO accounts(uid, kind, username, created_at) VALUES (?, 'user', ?, 0)")
            .bind(1, uid)
            .bind(2, "player" + std::to_string(uid))
            .run();
        db.cached("INSERT INTO profiles(uid, total_funds) VALUES (?, ?)")
            .bind(1, uid)
            .bind(2, static_cast<int64_t>(rng() % 1'000'000))
            .run();
        // Amounts run from -1000 to 1000; the cast to signed comes before the subtraction so that
        // a remainder of 0 gives -1000. Dates reach back from kNow to one second short of 60 days.
        for (int k = 0; k < 20; ++k)
            db.cached("INSERT INTO ledger(uid, amount, reason, balance_after, at) VALUES (?, ?, 'hand', 0, ?)")
                .bind(1, uid)
                .bind(2, static_cast<int64_t>(rng() % 2001) - 1000)
                .bind(3, kNow - static_cast<int64_t>(rng() % (60LL * 86400)))
                .run();
    }
    tx.commit();
}

void BM_LeaderboardReply(benchmark::State& state) {
    Database db(":memory:");
    Migrations::apply(db);
    const int accounts = static_cast<int>(state.range(0));
    fill(db, accounts);
    Leaderboard board(db);
    const int64_t month = Leaderboard::monthStart(kNow);
    int64_t uid = accounts / 2;
    for (auto _ : state) {
        // Both calls ask for the same uid and differ only in the start time: 0 takes in the whole
        // ledger, month only the rows since the month began.
        auto all = board.lists(uid, 10, 0);
        auto thisMonth = board.lists(uid, 10, month);
        benchmark::DoNotOptimize(all.top.size() + all.around.size() + thisMonth.top.size() + thisMonth.around.size());
        // Moves to the next account so that one player's position is not measured over and over.
        // With 1000 accounts it goes 500, 501, up to 1000, then back to 1, and so stays within the
        // uids that fill() inserted.
        uid = uid % accounts + 1;
    }
}
BENCHMARK(BM_LeaderboardReply)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
