/*
 * Sends a report as a single POST: baseFields gives the standard fields, and address turns the
 * full list into the query.
 */
#include "scenes/popups/ReportSender.h"

#include "Settings.h"
#include "http/HttpClient.h"
#include "http/UrlEncoding.h"
#include "q/QServices.h"

std::string ReportSender::address(const Fields& fields) {
    std::string url = Settings::REPORT_LINK + "raporteaza";
    char sep = '?';
    for (const auto& [k, v] : fields) {
        // Fields uid=7 and room=3 give "?uid=7&room=3". Keys are added unencoded, so they must
        // already suit a query.
        url += sep + k + "=" + zem::UrlEncoding::encode(v);
        sep = '&';
    }
    return url;
}

ReportSender::Fields ReportSender::baseFields(const std::string& message) {
    return {{"uid", Settings::me ? Settings::me->uid : ""},
            {"room", Settings::ROOM_ID},
            {"message", message},
            {"game", "kessmarlow"}};
}

void ReportSender::send(const Fields& fields, std::string pngBody) {
    auto* http = QServices::http;
    // Without an HTTP service or a report link, the report is silently dropped.
    if (!http || Settings::REPORT_LINK.empty()) return;
    auto handle =
        http->postBinary(address(fields), std::move(pngBody), {{"Content-type", "application/octet-stream"}}, {});
    handle.release();
}
