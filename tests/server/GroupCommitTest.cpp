// Settlements and the database: hands among house players nobody watches share a commit; a
// hand a connected player plays is stored before the player hears its end; a crash leaves the
// books whole, with everything stored that had been committed.
#include "ServerFixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace zemtest {
namespace {

namespace fs = std::filesystem;

int64_t one(Database& db, const std::string& sql) {
    auto q = db.prepare(sql);
    return q.step() ? q.getInt(0) : -1;
}
int64_t handRows(Database& db) { return one(db, "SELECT COUNT(*) FROM ledger WHERE reason = 'hand'"); }

// A game server on a database file, without pacing; `reader` is a second connection that sees
// only what is committed.
class GroupCommit : public ::testing::Test {
protected:
    GroupCommit() : path(fs::path(::testing::TempDir()) / ("group-commit-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~GroupCommit() override { fs::remove_all(path); }

    struct Server {
        explicit Server(const fs::path& dir) : db((dir / "zem.sqlite").string()), deckRng(77) {
            Migrations::apply(db);
            game = std::make_unique<GameServer>(db, scheduler, deckRng, Catalog::builtIn(), Pacing::none(), 5);
        }
        void playUntil(int64_t hands) {
            while (game->handsPlayed() < hands && scheduler.runNext()) {
            }
        }
        Database db;
        ManualScheduler scheduler;
        zem::holdem::SeededRng deckRng;
        std::unique_ptr<GameServer> game;
    };

    fs::path path;
};

// On the hand's end, what the books say of the player, read through the second connection.
class CheckingSink : public MessageSink {
public:
    CheckingSink(Database& reader, const std::shared_ptr<User>* user) : reader_(reader), user_(user) {}
    void send(const Reply& r) override {
        if (r.code() != "MG10" || !*user_) return;
        ++ends;
        const int64_t uid = (*user_)->account.uid;
        const std::string where = " WHERE uid = " + std::to_string(uid);
        if (one(reader_, "SELECT total_funds FROM profiles" + where) != (*user_)->account.total_funds ||
            one(reader_, "SELECT COALESCE(SUM(amount), 0) FROM ledger" + where) != (*user_)->account.total_funds)
            ++unstored;
    }
    void logout() override {}
    int ends = 0, unstored = 0;

private:
    Database& reader_;
    const std::shared_ptr<User>* user_;
};

TEST_F(GroupCommit, HandsOfHousePlayersAloneShareACommit) {
    Server s(path);
    Database reader((path / "zem.sqlite").string());
    s.game->seatSimulatedTables(3, 2, 6);
    s.playUntil(40);
    // Forty hands of house players: written, but not yet committed one by one.
    const int64_t written = handRows(s.db);
    ASSERT_GT(written, 40);
    EXPECT_LT(handRows(reader), written);
    s.game->commitPending();
    EXPECT_EQ(handRows(reader), written);
}

TEST_F(GroupCommit, APlayersHandIsStoredBeforeItsEndIsSent) {
    Server s(path);
    Database reader((path / "zem.sqlite").string());
    std::shared_ptr<User> me;
    CheckingSink sink(reader, &me);
    s.game->seatSimulatedTables(kGuestFamily, 1, 3);
    auto login = s.game->login(&sink, "appZem", "0%0%0%kessmarlow%4");
    ASSERT_TRUE(login.user);
    me = login.user;
    s.game->welcome(me);
    s.game->request(me, "R004", {});
    ASSERT_EQ(me->table->family(), kGuestFamily);
    // The player lets every turn run out; the hands go on around it.
    while (sink.ends < 3 && s.scheduler.nowMs() < 30 * 60 * 1000 && s.scheduler.runNext()) {
    }
    EXPECT_GE(sink.ends, 3);
    EXPECT_EQ(sink.unstored, 0);
}

TEST_F(GroupCommit, ACrashLeavesTheBooksWholeAndKeepsWhatWasCommitted) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        int64_t committed = -1;
        {
            // No destructor runs in this block's scope: the process ends as in a crash.
            auto* s = new Server(path);
            s->game->seatSimulatedTables(3, 3, 6);
            s->playUntil(100);
            s->game->commitPending();
            committed = handRows(s->db);
            s->playUntil(150);  // fewer than a batch: these stay uncommitted
        }
        (void)!write(fds[1], &committed, sizeof committed);
        _exit(0);
    }
    close(fds[1]);
    int64_t committed = -1;
    ASSERT_EQ(read(fds[0], &committed, sizeof committed), static_cast<ssize_t>(sizeof committed));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_GT(committed, 100);

    Database db((path / "zem.sqlite").string());
    // What was committed is there (a transaction of its own, such as a house player's refill,
    // commits the batch before it too), and no hand is there in part.
    EXPECT_GE(handRows(db), committed);
    AccountStore store(db);
    EXPECT_EQ(store.sumFunds(), store.sumLedger());
}

}  // namespace
}  // namespace zemtest
