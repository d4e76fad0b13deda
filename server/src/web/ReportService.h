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
// the data folder. The uid must belong to a known account.
class ReportService {
public:
    static constexpr size_t kMaxPicture = 8 * 1024 * 1024;
    using Clock = std::function<int64_t()>;

    ReportService(Database& db, std::string folder, Clock clock);
    WebResponse handle(const WebRequest& request);

private:
    Database& db_;
    std::string folder_;
    Clock clock_;
};

}  // namespace zem::server
