/*
 * Takes player reports over HTTP and stores each as a database row, with any picture in a file
 * named after the row's id. Checks that need only the request run first, then the account and rate
 * queries, then the storage cap, and nothing is written until they all pass. The byte total is
 * read from the folder once at construction and then grows with each saved picture, so files
 * removed by hand free no room until the service is built again.
 */
#include "web/ReportService.h"

#include "Integer.h"

#include "db/Database.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <fstream>

namespace zem::server {

namespace {
bool isPng(const std::string& body) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // A bare signature with nothing after it is refused. Only these first bytes are checked, not
    // the picture's structure, and the explicit length 8 leaves out the literal's closing NUL.
    return body.size() > 8 && body.compare(0, 8, kSignature, 8) == 0;
}

bool toUid(const std::string& s, int64_t& out) {
    auto v = parseInteger(s);
    if (v) out = *v;
    return v.has_value();
}
}  // namespace

ReportService::ReportService(Database& db, std::string folder, Clock clock)
    : ReportService(db, std::move(folder), std::move(clock), Quota{}) {}

ReportService::ReportService(Database& db, std::string folder, Clock clock, Quota quota)
    : db_(db), folder_(std::move(folder)), clock_(std::move(clock)), quota_(quota) {
    std::error_code ec;
    // A folder that does not exist yet sets ec, so the loop does not run and the total stays 0;
    // the first picture creates the folder.
    for (auto it = std::filesystem::directory_iterator(folder_, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec)) storedBytes_ += it->file_size(ec);
}

WebResponse ReportService::handle(const WebRequest& request) {
    if (request.path != "/report/raporteaza") return WebResponse::notFound();
    if (request.method != "POST") return WebResponse::text(405, "POST only\n");
    if (request.body.size() > kMaxPicture) return WebResponse::text(413, "too large\n");
    if (!request.body.empty() && !isPng(request.body)) return WebResponse::text(415, "a PNG picture or nothing\n");
    FormFields q = request.queryFields();
    int64_t uid = 0;
    if (!toUid(q.get("uid"), uid)) return WebResponse::badRequest("uid");
    {
        auto known = db_.cached("SELECT 1 FROM accounts WHERE uid = ? AND kind <> 'sim'");
        known.bind(1, uid);
        if (!known.step()) return WebResponse::text(403, "unknown player\n");
    }
    const int64_t now = clock_();
    {
        auto recent = db_.cached("SELECT COUNT(*) FROM web_reports WHERE peer = ? AND at > ?");
        // The window slides: with a limit of 10, an eleventh report is refused until the oldest of
        // the ten is 3600 seconds old.
        recent.bind(1, request.peer).bind(2, now - 3600);
        if (recent.step() && recent.getInt(0) >= quota_.perAddressPerHour)
            return WebResponse::text(429, "too many reports; try again later\n");
    }
    // Filling the cap exactly is allowed. An empty body adds 0, so a report without a picture
    // still passes when the folder is exactly full.
    if (storedBytes_ + request.body.size() > quota_.maxStoredBytes) {
        std::fprintf(stderr, "report: the screenshot folder is full (%llu bytes); report refused\n",
                     static_cast<unsigned long long>(storedBytes_));
        return WebResponse::text(507, "no room for reports\n");
    }
    int64_t id = 0;
    {
        Transaction tx(db_);
        db_.cached(
               "INSERT INTO web_reports(uid, room, message, game, reported, category, picture, peer, at) "
               "VALUES (?, ?, ?, ?, ?, ?, '', ?, ?)")
            .bind(1, uid)
            .bind(2, q.get("room"))
            .bind(3, q.get("message"))
            .bind(4, q.get("game"))
            .bind(5, q.get("report"))
            .bind(6, q.get("category"))
            .bind(7, request.peer)
            .bind(8, now)
            .run();
        // The file name needs the id, so the row goes in with an empty picture and is updated once
        // the file is written. A failed write throws before the commit.
        id = db_.lastInsertId();
        if (!request.body.empty()) {
            // The file name is ours, never the caller's.
            const std::string name = std::to_string(id) + ".png";
            std::filesystem::create_directories(folder_);
            const std::string path = folder_ + "/" + name;
            {
                std::ofstream out(path, std::ios::binary | std::ios::trunc);
                out.write(request.body.data(), static_cast<std::streamsize>(request.body.size()));
                if (!out) throw std::runtime_error("cannot write a report picture");
            }
            db_.cached("UPDATE web_reports SET picture = ? WHERE id = ?").bind(1, name).bind(2, id).run();
            storedBytes_ += request.body.size();
        }
        tx.commit();
    }
    std::fprintf(stderr, "report: %lld from account %lld%s\n", static_cast<long long>(id), static_cast<long long>(uid),
                 request.body.empty() ? "" : " with a screenshot");
    return WebResponse::json({{"status", "ok"}, {"id", id}});
}

}  // namespace zem::server
