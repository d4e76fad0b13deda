/*
 * Picks one route per request by path prefix, guards its handler with the body limit and an
 * exception barrier, and then shows request and reply to the observers. find makes the choice for
 * handle and for bodyLimit, so the limit announced before reading a body is the one enforced
 * later.
 */
#include "web/WebRouter.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace zem::server {

void WebRouter::route(std::string prefix, Handler handler, size_t bodyLimit) {
    routes_.push_back({std::move(prefix), std::move(handler), bodyLimit});
}

const WebRouter::Route* WebRouter::find(const std::string& path) const {
    const Route* best = nullptr;
    for (const auto& r : routes_) {
        // A prefix ending in '/' also matches without it: "/auth/" takes "/auth" but not "/authx".
        // A prefix without the slash, such as "/metrics", takes "/metricsx" too.
        bool match = path.compare(0, r.prefix.size(), r.prefix) == 0 ||
                     (r.prefix.size() > 1 && r.prefix.back() == '/' && path == r.prefix.substr(0, r.prefix.size() - 1));
        // The strict comparison means that of two equal prefixes the one registered first wins.
        if (match && (!best || r.prefix.size() > best->prefix.size())) best = &r;
    }
    return best;
}

size_t WebRouter::bodyLimit(const std::string& path) const {
    const Route* r = find(path);
    return r ? r->bodyLimit : kDefaultBodyLimit;
}

size_t WebRouter::maxBodyLimit() const {
    size_t n = kDefaultBodyLimit;
    for (const auto& r : routes_) n = std::max(n, r.bodyLimit);
    return n;
}

WebResponse WebRouter::handle(const WebRequest& request) const {
    WebResponse response;
    const Route* r = find(request.path);
    if (!r) {
        response = WebResponse::notFound();
    } else if (request.method == "OPTIONS") {
        // A browser's preflight before a post whose body is not a form (the report's picture).
        response = WebResponse::text(204, "");
        response.headers = {{"Access-Control-Allow-Methods", "GET, HEAD, POST, OPTIONS"},
                            {"Access-Control-Allow-Headers", "Content-Type"},
                            {"Access-Control-Max-Age", "600"}};
    } else if (request.body.size() > r->bodyLimit) {
        // A body of exactly the limit is still accepted.
        response = WebResponse::text(413, "too large\n");
    } else {
        try {
            response = r->handler(request);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "web: %s %s failed: %s\n", request.method.c_str(), r->prefix.c_str(), e.what());
            response = WebResponse::text(500, "internal error\n");
        }
    }
    // Observers also see the 404, 413 and 500 replies. They run outside the try block, so an
    // exception from one reaches the caller of handle.
    for (const auto& o : observers_) o(request, response);
    return response;
}

}  // namespace zem::server
