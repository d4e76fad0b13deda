#pragma once
#include "web/WebRequest.h"
#include "web/WebResponse.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace zem::server {

class Database;

// The report endpoint /report/raporteaza: the fields arrive in the query (uid, room, message,
// game, and for a player report: report, category); the body is the table's screenshot as a PNG
// or empty. Each report is a row of web_reports; a screenshot is kept as reports/<id>.png under
// the data folder. The uid must belong to a known account. A caller address may send a few
// reports an hour (429 beyond), and the kept screenshots have a total cap (507 beyond).
class ReportService {
public:
    static constexpr size_t kMaxPicture = 8 * 1024 * 1024;
    using Clock = std::function<int64_t()>;
    struct Quota {
        int perAddressPerHour = 10;              // reports one caller address may send in an hour
        uint64_t maxStoredBytes = 512ull << 20;  // all kept screenshots together
    };

    ReportService(Database& db, std::string folder, Clock clock);
    ReportService(Database& db, std::string folder, Clock clock, Quota quota);
    WebResponse handle(const WebRequest& request);

private:
    Database& db_;
    std::string folder_;
    Clock clock_;
    Quota quota_;
    uint64_t storedBytes_ = 0;  // of the pictures in the folder
};

}  // namespace zem::server
