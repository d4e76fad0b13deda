/*
 * Brings a database's schema up to the newest version this build knows. The steps are SQL texts in
 * order, and a one-row table holds how many of them have been applied, so a new database runs them
 * all and an older one only the rest. Each step and its new version number are stored together,
 * which lets an interrupted upgrade go on from the last finished step.
 */
#include "db/Migrations.h"

#include "db/Database.h"

#include <array>

namespace zem::server {

namespace {
// Each entry moves the schema one version forward. Never edit a published step; add a new one.
constexpr std::array<const char*, 5> kSteps = {
    R"SQL(
CREATE TABLE accounts (
  uid INTEGER PRIMARY KEY,
  kind TEXT NOT NULL,               -- 'guest', 'user' or 'sim'
  username TEXT NOT NULL,
  email TEXT NOT NULL DEFAULT '',
  password_hash TEXT NOT NULL DEFAULT '',
  avatar TEXT NOT NULL DEFAULT '',
  banned INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL
);
CREATE TABLE sessions (
  token_hash TEXT PRIMARY KEY,
  uid INTEGER NOT NULL REFERENCES accounts(uid),
  expires_at INTEGER NOT NULL
);
CREATE INDEX sessions_uid ON sessions(uid);
CREATE TABLE profiles (
  uid INTEGER PRIMARY KEY REFERENCES accounts(uid),
  total_funds INTEGER NOT NULL DEFAULT 0,
  zem INTEGER NOT NULL DEFAULT 0,
  premium INTEGER NOT NULL DEFAULT 0,
  exp_total INTEGER NOT NULL DEFAULT 0,
  exp_level INTEGER NOT NULL DEFAULT 1,
  pending_exp INTEGER NOT NULL DEFAULT 0,
  record_coins INTEGER NOT NULL DEFAULT 0,
  games INTEGER NOT NULL DEFAULT 0,
  wins INTEGER NOT NULL DEFAULT 0,
  wins_consec INTEGER NOT NULL DEFAULT 0,
  record_consec INTEGER NOT NULL DEFAULT 0,
  shop_item TEXT NOT NULL DEFAULT '',
  best_hand TEXT NOT NULL DEFAULT '',
  best_hand_value INTEGER NOT NULL DEFAULT 0,
  join_date TEXT NOT NULL DEFAULT '',
  daily_bonus_day INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE inventory (
  uid INTEGER NOT NULL REFERENCES accounts(uid),
  item_id INTEGER NOT NULL,
  permanent INTEGER NOT NULL,
  count INTEGER NOT NULL DEFAULT 1,
  PRIMARY KEY (uid, item_id)
);
CREATE TABLE gifts (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  uid INTEGER NOT NULL REFERENCES accounts(uid),
  picture TEXT NOT NULL,
  at INTEGER NOT NULL
);
CREATE TABLE achievements (
  uid INTEGER NOT NULL REFERENCES accounts(uid),
  code TEXT NOT NULL,
  earned_at INTEGER NOT NULL,
  PRIMARY KEY (uid, code)
);
CREATE TABLE ledger (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  uid INTEGER NOT NULL REFERENCES accounts(uid),
  amount INTEGER NOT NULL,
  reason TEXT NOT NULL,
  balance_after INTEGER NOT NULL,
  at INTEGER NOT NULL
);
CREATE INDEX ledger_uid ON ledger(uid);
)SQL",
    // Counters behind the achievement families, and share offers.
    R"SQL(
ALTER TABLE profiles ADD COLUMN allins INTEGER NOT NULL DEFAULT 0;
ALTER TABLE profiles ADD COLUMN knockouts INTEGER NOT NULL DEFAULT 0;
ALTER TABLE profiles ADD COLUMN invites INTEGER NOT NULL DEFAULT 0;
ALTER TABLE profiles ADD COLUMN rank_wins TEXT NOT NULL DEFAULT '';  -- wins by hand type 1..9, comma-separated
CREATE TABLE share_offers (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  uid INTEGER NOT NULL REFERENCES accounts(uid),
  code TEXT NOT NULL,
  bonus INTEGER NOT NULL,
  created_at INTEGER NOT NULL,
  claimed_at INTEGER,
  UNIQUE (uid, code)
);
CREATE INDEX ledger_at ON ledger(at);
)SQL",
    // The bankroll ranking of the leaderboard.
    R"SQL(
CREATE INDEX profiles_funds ON profiles(total_funds DESC, uid);
)SQL",
    // Accounts made before their first zone session (registration, Facebook sign-in, the hosting
    // page's guests) are greeted at that session.
    R"SQL(
ALTER TABLE accounts ADD COLUMN welcome_pending INTEGER NOT NULL DEFAULT 0;
)SQL",
    // Hand histories: one row per hand, and one copy of the record per person who played or
    // watched it, holding only what that person may see.
    R"SQL(
CREATE TABLE hands (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  table_id INTEGER NOT NULL,
  family INTEGER NOT NULL,
  started_at INTEGER NOT NULL
);
CREATE TABLE hand_views (
  uid INTEGER NOT NULL REFERENCES accounts(uid),
  hand_id INTEGER NOT NULL REFERENCES hands(id),
  seat INTEGER NOT NULL,        -- 1..10 when dealt in, 0 for a watcher
  net INTEGER NOT NULL,         -- chips won or lost in the hand (0 for a watcher)
  played_at INTEGER NOT NULL,   -- when the hand was dealt
  record TEXT NOT NULL,         -- the hand record in its JSON form, as this person may see it
  PRIMARY KEY (uid, hand_id)
) WITHOUT ROWID;
CREATE INDEX hand_views_played ON hand_views(uid, played_at);
)SQL",
};
}  // namespace

// The version equals the number of steps, so adding a step raises it. The array's size is written
// out in its type and has to grow with the entry: a larger size without a new text would leave a
// null pointer that still counts as a step.
int Migrations::latest() { return static_cast<int>(kSteps.size()); }

// Can be called at every start, since an up-to-date database passes through without running a
// step. A failing statement throws out of here; steps committed before it stay applied.
int Migrations::apply(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    int version = 0;
    {
        // The inner block ends the query before the first step opens its transaction. A missing
        // row means a new database, and the row inserted here is the one that the UPDATE below
        // relies on, as that changes rows but never adds one.
        auto q = db.prepare("SELECT version FROM schema_version LIMIT 1");
        if (q.step()) version = static_cast<int>(q.getInt(0));
        else db.exec("INSERT INTO schema_version(version) VALUES (0)");
    }
    // The stored version is also the index of the next step: with 3 stored, kSteps[3] and
    // kSteps[4] run, and the version becomes 4 and then 5.
    for (int v = version; v < latest(); ++v) {
        // One transaction covers the step and its number. If the tables were changed but the
        // number was not, the next start would repeat the step and fail on a CREATE TABLE or ADD
        // COLUMN that is already there.
        Transaction tx(db);
        db.exec(kSteps[static_cast<size_t>(v)]);
        db.prepare("UPDATE schema_version SET version = ?").bind(1, v + 1).run();
        tx.commit();
    }
    return latest();
}

}  // namespace zem::server
