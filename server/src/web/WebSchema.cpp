/*
 * Creates and upgrades the web tables by running an ordered list of SQL steps. The number stored
 * in web_schema_version says how many steps a database has already had, so it is also the index of
 * the next one to run. Applying the schema again to an up-to-date database changes nothing, which
 * lets it run at every start.
 */
#include "web/WebSchema.h"

#include "db/Database.h"

#include <array>

namespace zem::server {

namespace {
// Each entry moves the web tables one version forward. Never edit a published step; add one.
constexpr std::array<const char*, 2> kSteps = {
    R"SQL(
CREATE TABLE web_logins (
  uid INTEGER PRIMARY KEY REFERENCES accounts(uid),
  username_key TEXT NOT NULL UNIQUE,   -- the user name folded to lower case
  email_key TEXT NOT NULL UNIQUE,      -- the e-mail address folded to lower case
  password_hash TEXT NOT NULL
);
CREATE TABLE web_facebook (
  fb_id TEXT PRIMARY KEY,
  uid INTEGER NOT NULL UNIQUE REFERENCES accounts(uid),
  profile TEXT NOT NULL DEFAULT ''
);
CREATE TABLE web_resets (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  uid INTEGER NOT NULL REFERENCES accounts(uid),
  token_hash TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  expires_at INTEGER NOT NULL
);
CREATE TABLE web_reports (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  uid INTEGER NOT NULL,
  room TEXT NOT NULL,
  message TEXT NOT NULL,
  game TEXT NOT NULL,
  reported TEXT NOT NULL,
  category TEXT NOT NULL,
  picture TEXT NOT NULL,               -- file name under reports/, empty without a screenshot
  peer TEXT NOT NULL,
  at INTEGER NOT NULL
);
CREATE TABLE web_orders (
  order_id TEXT PRIMARY KEY,
  uid INTEGER NOT NULL,
  product_id TEXT NOT NULL,
  offer_id INTEGER NOT NULL,
  source TEXT NOT NULL,                -- 'android', 'ios' or 'page'
  chips INTEGER NOT NULL,
  zem INTEGER NOT NULL,
  at INTEGER NOT NULL
);
CREATE TABLE web_events (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  kind TEXT NOT NULL,                  -- 'fb_app_event', 'fb_share', 'fb_feed', 'fb_invite', 'page_share', ...
  uid TEXT NOT NULL,
  name TEXT NOT NULL,
  data TEXT NOT NULL,
  at INTEGER NOT NULL
);
CREATE TABLE web_fb_tokens (
  token_hash TEXT PRIMARY KEY,
  fb_id TEXT NOT NULL,
  permissions TEXT NOT NULL,
  expires_at INTEGER NOT NULL
);
CREATE TABLE web_store_purchases (
  purchase_token TEXT PRIMARY KEY,
  account TEXT NOT NULL,
  product_id TEXT NOT NULL,
  order_id TEXT NOT NULL UNIQUE,
  purchase_data TEXT NOT NULL,
  signature TEXT NOT NULL,
  consumed INTEGER NOT NULL DEFAULT 0,
  at INTEGER NOT NULL
);
)SQL",
    // The report quota counts a caller's recent reports.
    R"SQL(
CREATE INDEX web_reports_by_peer ON web_reports(peer, at);
)SQL",
};
}  // namespace

// The version is the length of the list, so appending a step raises it without another edit.
int WebSchema::latest() { return static_cast<int>(kSteps.size()); }

int WebSchema::apply(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS web_schema_version (version INTEGER NOT NULL)");
    int version = 0;
    {
        // A database without a version row starts at 0 and gets its row here, because the UPDATE
        // below changes an existing row and would not create one. The inner scope ends this query
        // before the steps begin altering tables.
        auto q = db.prepare("SELECT version FROM web_schema_version LIMIT 1");
        if (q.step()) version = static_cast<int>(q.getInt(0));
        else db.exec("INSERT INTO web_schema_version(version) VALUES (0)");
    }
    // Step v takes the tables from version v to v + 1. A database at version 1 skips the table
    // definitions and runs only kSteps[1], the index on web_reports; a new one runs both in order.
    for (int v = version; v < latest(); ++v) {
        // One transaction for each step commits its tables together with the new number. Were they
        // separate, an interruption between them would make the next start repeat CREATE TABLE on
        // tables that exist, which fails.
        Transaction tx(db);
        db.exec(kSteps[static_cast<size_t>(v)]);
        db.prepare("UPDATE web_schema_version SET version = ?").bind(1, v + 1).run();
        tx.commit();
    }
    return latest();
}

}  // namespace zem::server
