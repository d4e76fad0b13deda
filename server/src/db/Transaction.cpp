/*
 * Takes SQLite's write lock at the start and rolls back on destruction unless COMMIT succeeded.
 * SQLite refuses a BEGIN inside a transaction, so these objects can't be nested on one connection.
 */
#include "db/Transaction.h"

#include "db/Database.h"

namespace zem::server {

Transaction::Transaction(Database& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    if (!done_) {
        try {
            db_.exec("ROLLBACK");
        } catch (...) {
        }
    }
}

void Transaction::commit() {
    db_.exec("COMMIT");
    done_ = true;
}

}  // namespace zem::server
