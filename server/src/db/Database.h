#pragma once
#include "db/Statement.h"
#include "db/Transaction.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace zem::server {

// The SQLite database in WAL mode; errors surface as std::runtime_error.
class Database {
public:
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void exec(std::string_view sql);
    Statement prepare(std::string_view sql) { return Statement(db_, sql); }
    class Use;
    // A statement prepared once and kept; the returned use resets it when it goes, so that no
    // read stays open. Not for nested use of the same text.
    Use cached(const std::string& sql);
    int64_t lastInsertId() const;
    sqlite3* handle() const { return db_; }

    // Group commit: one transaction left open across several units of work that nobody has been
    // told of yet. Whoever opens it hears how it ended; any other transaction commits it first.
    class Batch {
    public:
        virtual ~Batch() = default;
        // The batch's work is stored (true) or was rolled back because the commit failed.
        virtual void batchEnded(bool committed) = 0;
    };
    // Opens the batch transaction unless one is open.
    void beginBatch(Batch& owner);
    bool inBatch() const { return batch_ != nullptr; }
    // Commits the open batch, if any. A failed commit rolls the batch back, tells its owner and
    // throws.
    void commitBatch();
    // While on and a batch is open, a Transaction is a savepoint inside the batch.
    void absorbIntoBatch(bool on) { absorb_ = on; }
    bool absorbing() const { return absorb_ && batch_; }

private:
    sqlite3* db_ = nullptr;
    Batch* batch_ = nullptr;
    bool absorb_ = false;
    std::map<std::string, std::unique_ptr<Statement>> cache_;
};

// One use of a cached statement.
class Database::Use {
public:
    explicit Use(Statement& s) : s_(&s) {}
    ~Use() {
        if (s_) s_->reset();
    }
    Use(Use&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    Use& operator=(Use&&) = delete;

    template <class T>
    Use& bind(int index, T v) {
        s_->bind(index, v);
        return *this;
    }
    bool step() { return s_->step(); }
    void run() { s_->run(); }
    int64_t getInt(int col) const { return s_->getInt(col); }
    double getDouble(int col) const { return s_->getDouble(col); }
    std::string getText(int col) const { return s_->getText(col); }
    bool isNull(int col) const { return s_->isNull(col); }

private:
    Statement* s_;
};

}  // namespace zem::server
