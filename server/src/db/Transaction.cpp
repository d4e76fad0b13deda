#include "db/Transaction.h"

#include "db/Database.h"

namespace zem::server {

Transaction::Transaction(Database& db) : db_(db), nested_(db.absorbing()) {
    if (nested_) {
        db_.exec("SAVEPOINT tx");
        return;
    }
    db_.commitBatch();  // what came before is stored first, and this one stands on its own
    db_.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (!done_) {
        try {
            if (nested_) {
                db_.exec("ROLLBACK TO tx");
                db_.exec("RELEASE tx");
            } else {
                db_.exec("ROLLBACK");
            }
        } catch (...) {
        }
    }
}

void Transaction::commit() {
    db_.exec(nested_ ? "RELEASE tx" : "COMMIT");
    done_ = true;
}

}  // namespace zem::server
