/*
 * Answers two POST routes with JSON about the signed-in player's hands. The path, the method and
 * the session are checked in that order, and the uid that the session proves goes on to the
 * route's method, which takes no uid from the form itself. Number fields are validated before the
 * store is queried, so a malformed one ends in a 400.
 */
#include "web/HistoryService.h"

#include "Integer.h"

#include "history/HandHistoryStore.h"
#include "web/CallerChecks.h"

#include <ctime>

namespace zem::server {

namespace {
// A whole number field in [low, high], its default when absent; nullopt when malformed.
std::optional<int64_t> numberField(const FormFields& f, const char* name, int64_t fallback, int64_t low, int64_t high) {
    // An empty field counts as absent: "limit=" gives the default page, not an error.
    if (!f.has(name) || f.get(name).empty()) return fallback;
    auto v = parseInteger(f.get(name));
    // Out of range is refused, not clamped: limit=0 ends in a 400.
    if (!v || *v < low || *v > high) return std::nullopt;
    return *v;
}

// Day 1 becomes 86400 seconds and so "1970-01-02". gmtime_r keeps the date in UTC, in step with
// the division by 86400 that days() uses for today.
std::string dateOf(int64_t day) {
    const std::time_t t = static_cast<std::time_t>(day * 86400);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}
}  // namespace

WebResponse HistoryService::handle(const WebRequest& request) {
    if (request.path != "/auth/history" && request.path != "/auth/history/days") return WebResponse::notFound();
    if (request.method != "POST") return WebResponse::text(405, "POST only\n");
    const auto uid = CallerChecks::sessionUid(request, accounts_, clock_());
    if (!uid) return WebResponse::json({{"status", "TOKEN_ERROR"}, {"err_code", "ACCOUNT_BAD_LOGIN"}}, 403);
    const FormFields f = request.formFields();
    return request.path == "/auth/history" ? hands(*uid, f) : days(*uid, f);
}

WebResponse HistoryService::hands(int64_t uid, const FormFields& f) {
    const auto before = numberField(f, "before", 0, 0, INT64_MAX);
    const auto limit = numberField(f, "limit", kDefaultPage, 1, HandHistoryStore::kMaxPage);
    if (!before || !limit) return WebResponse::json({{"status", "MALFORMED"}}, 400);
    const auto page = history_.hands(uid, *before, static_cast<int>(*limit));
    nlohmann::json list = nlohmann::json::array();
    for (const auto& text : page.records) {
        // With exceptions switched off, bad text comes back as a discarded value, so one record
        // cannot fail the whole page.
        auto record = nlohmann::json::parse(text, nullptr, false);
        if (!record.is_discarded()) list.push_back(std::move(record));  // a damaged copy is left out
    }
    nlohmann::json out = {{"status", "OK"}, {"hands", std::move(list)}};
    out["next"] = page.next > 0 ? nlohmann::json(page.next) : nlohmann::json();
    return WebResponse::json(out);
}

WebResponse HistoryService::days(int64_t uid, const FormFields& f) {
    const auto count = numberField(f, "days", kDefaultDays, 1, kMaxDays);
    if (!count) return WebResponse::json({{"status", "MALFORMED"}}, 400);
    const int64_t today = clock_() / 86400;
    nlohmann::json list = nlohmann::json::array();
    // Today is one of the days counted: with days=30 and today 20000 the range starts at 19971.
    for (const auto& d : history_.days(uid, today - *count + 1, today)) {
        nlohmann::json day = {{"date", dateOf(d.day)}, {"hands", d.hands}, {"net", d.net}};
        // A negative bankroll goes out as null, while 0 stays a number.
        day["bankroll"] = d.bankroll >= 0 ? nlohmann::json(d.bankroll) : nlohmann::json();
        list.push_back(std::move(day));
    }
    return WebResponse::json({{"status", "OK"}, {"days", std::move(list)}});
}

}  // namespace zem::server
