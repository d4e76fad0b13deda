/*
 * Appends social events to the web_events table and counts them by kind; the table must already
 * have been created by the web schema.
 */
#include "web/WebEvents.h"

#include "db/Database.h"

namespace zem::server {

void WebEvents::record(Database& db, const std::string& kind, const std::string& uid, const std::string& name,
                       const std::string& data, int64_t nowSec) {
    Transaction tx(db);
    db.cached("INSERT INTO web_events(kind, uid, name, data, at) VALUES (?, ?, ?, ?, ?)")
        .bind(1, kind)
        .bind(2, uid)
        .bind(3, name)
        .bind(4, data)
        .bind(5, nowSec)
        .run();
    tx.commit();
}

int64_t WebEvents::count(Database& db, const std::string& kind) {
    auto q = db.cached("SELECT COUNT(*) FROM web_events WHERE kind = ?");
    q.bind(1, kind);
    // COUNT(*) yields one row even when nothing matches, so an unknown kind gives 0.
    q.step();
    return q.getInt(0);
}

}  // namespace zem::server
