#pragma once

namespace zem::server {

class Database;

// Begins a transaction and rolls it back unless committed. Inside a batch that absorbs
// transactions (see Database::absorbIntoBatch) it is a savepoint, stored with the batch.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();

private:
    Database& db_;
    bool nested_;
    bool done_ = false;
};

}  // namespace zem::server
