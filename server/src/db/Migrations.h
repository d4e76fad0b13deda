#pragma once

namespace zem::server {

class Database;

// Brings the schema up to the newest version; each step runs in its own transaction.
class Migrations {
public:
    // Returns the schema version after migrating.
    static int apply(Database& db);
    static int latest();
};

}  // namespace zem::server
