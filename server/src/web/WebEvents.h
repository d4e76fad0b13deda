#pragma once
#include <cstdint>
#include <string>

namespace zem::server {

class Database;

// Social events kept for inspection: app events, shares, feed posts, invites, page hooks.
class WebEvents {
public:
    static void record(Database& db, const std::string& kind, const std::string& uid, const std::string& name,
                       const std::string& data, int64_t nowSec);
    static int64_t count(Database& db, const std::string& kind);
};

}  // namespace zem::server
