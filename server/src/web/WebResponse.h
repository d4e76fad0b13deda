/*
 * A plain value that handlers fill in and return, with helpers for the common replies. Extra
 * headers are a list rather than a map, so their order and repeated names are kept.
 */
#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace zem::server {

// One HTTP reply of the web services.
struct WebResponse {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // extra header lines

    static WebResponse text(int status, std::string body) {
        WebResponse r;
        r.status = status;
        r.body = std::move(body);
        return r;
    }
    static WebResponse json(const nlohmann::json& j, int status = 200) {
        WebResponse r;
        r.status = status;
        r.contentType = "application/json";
        // By default dump throws on invalid UTF-8. The replace handler writes U+FFFD for bad
        // bytes, so odd text in a reply does not become an exception.
        r.body = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return r;
    }
    static WebResponse notFound() { return text(404, "not found\n"); }
    static WebResponse badRequest(const std::string& why) { return text(400, why + "\n"); }
};

}  // namespace zem::server
