/*
 * Counts answered requests by status and renders them, with values registered as callbacks, as
 * Prometheus text. The callbacks run during render(), so whatever they read must still exist at
 * each scrape.
 */
#include "web/Metrics.h"

#include <cmath>
#include <sstream>

namespace zem::server {

void Metrics::countRequest(int status) {
    ++requests_[status];
    // A 503 counts in both figures, a 404 only under its code.
    if (status >= 500) ++errors_;
}

void Metrics::value(std::string name, std::string help, std::string type, std::function<double()> read) {
    values_.push_back({std::move(name), std::move(help), std::move(type), std::move(read)});
}

std::string Metrics::render() const {
    std::ostringstream out;
    out << "# HELP zem_http_requests_total Web requests answered, by status code.\n"
        << "# TYPE zem_http_requests_total counter\n";
    for (const auto& [code, n] : requests_) out << "zem_http_requests_total{code=\"" << code << "\"} " << n << "\n";
    out << "# HELP zem_http_errors_total Web requests that failed inside the server.\n"
        << "# TYPE zem_http_errors_total counter\n"
        << "zem_http_errors_total " << errors_ << "\n";
    for (const auto& v : values_) {
        // An entry without a callback shows as 0.
        double x = v.read ? v.read() : 0.0;
        out << "# HELP " << v.name << " " << v.help << "\n# TYPE " << v.name << " " << v.type << "\n" << v.name << " ";
        // Whole numbers are printed as integers, because the stream's default six digits would
        // turn 1234567 into 1.23457e+06. The bound keeps the cast in range.
        if (std::floor(x) == x && std::fabs(x) < 1e15) out << static_cast<long long>(x);
        else out << x;
        out << "\n";
    }
    return out.str();
}

WebResponse Metrics::handle(const WebRequest& request) const {
    if (request.method != "GET" && request.method != "HEAD") return WebResponse::text(405, "GET only\n");
    WebResponse r = WebResponse::text(200, render());
    r.contentType = "text/plain; version=0.0.4";
    return r;
}

}  // namespace zem::server
