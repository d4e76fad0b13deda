#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zem::server {

// One value bound to or read from a statement.
using DbValue = std::variant<std::nullptr_t, int64_t, double, std::string>;

// A prepared statement; every outside value travels through bind, never through the SQL text.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, int64_t v);
    Statement& bind(int index, int v) { return bind(index, static_cast<int64_t>(v)); }
    Statement& bind(int index, double v);
    Statement& bind(int index, std::string_view v);
    Statement& bindNull(int index);
    // Advances one row; false when done.
    bool step();
    // Runs to completion.
    void run();
    void reset();

    int64_t getInt(int col) const;
    double getDouble(int col) const;
    std::string getText(int col) const;
    bool isNull(int col) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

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

private:
    sqlite3* db_ = nullptr;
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

// Begins a transaction and rolls it back unless committed.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();

private:
    Database& db_;
    bool done_ = false;
};

}  // namespace zem::server
