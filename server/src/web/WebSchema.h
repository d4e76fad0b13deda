#pragma once

namespace zem::server {

class Database;

// The tables of the web services (logins, Facebook links, reset requests, reports, credited
// orders, recorded social events, development store purchases), kept in their own version row
// apart from the game's schema.
class WebSchema {
public:
    // Brings the tables up to the latest version; returns it.
    static int apply(Database& db);
    static int latest();
};

}  // namespace zem::server
