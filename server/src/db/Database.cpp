#include "db/Database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace zem::server {

Database::Database(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : "open failed";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("open database: " + msg);
    }
    sqlite3_busy_timeout(db_, 2000);
    if (path != ":memory:") exec("PRAGMA journal_mode=WAL");
    // Every commit is on disk before it is reported done: chips, purchases and the ledger live
    // here, and in WAL mode NORMAL can lose the last commits to an OS crash or a power cut.
    exec("PRAGMA synchronous=FULL");
    exec("PRAGMA foreign_keys=ON");
}

Database::~Database() {
    try {
        commitBatch();
    } catch (...) {
    }
    cache_.clear();
    sqlite3_close(db_);
}

Database::Use Database::cached(const std::string& sql) {
    auto it = cache_.find(sql);
    // The map holds pointers, so a Use stays valid while other texts are added.
    if (it == cache_.end()) it = cache_.emplace(sql, std::make_unique<Statement>(db_, sql)).first;
    it->second->reset();
    return Use(*it->second);
}

void Database::exec(std::string_view sql) {
    // A string_view need not end in a NUL, which sqlite3_exec needs. The text may hold several
    // statements; the migration steps rely on that.
    std::string s(sql);
    char* err = nullptr;
    if (sqlite3_exec(db_, s.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "exec failed";
        sqlite3_free(err);
        throw std::runtime_error("exec: " + msg);
    }
}

void Database::beginBatch(Batch& owner) {
    if (batch_) return;
    exec("BEGIN IMMEDIATE");
    batch_ = &owner;
}

void Database::commitBatch() {
    if (!batch_) return;
    Batch* owner = batch_;
    batch_ = nullptr;
    try {
        exec("COMMIT");
    } catch (...) {
        try {
            exec("ROLLBACK");
        } catch (...) {
        }
        owner->batchEnded(false);
        throw;
    }
    owner->batchEnded(true);
}

int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

}  // namespace zem::server
