#pragma once
#include "web/WebRequest.h"
#include "web/WebResponse.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace zem::server {

// Hands each request to the service whose path prefix matches it best. A service that throws
// answers 500; nothing of the failure goes to the caller.
class WebRouter {
public:
    using Handler = std::function<WebResponse(const WebRequest&)>;
    using Observer = std::function<void(const WebRequest&, const WebResponse&)>;
    static constexpr size_t kDefaultBodyLimit = 64 * 1024;

    // `prefix` is a path start such as "/auth/"; the longest matching prefix wins.
    void route(std::string prefix, Handler handler, size_t bodyLimit = kDefaultBodyLimit);
    bool handles(const std::string& path) const { return find(path) != nullptr; }
    // The largest request body accepted for the path (known before the body is read).
    size_t bodyLimit(const std::string& path) const;
    // The largest body any route accepts.
    size_t maxBodyLimit() const;
    WebResponse handle(const WebRequest& request) const;
    // Told about every request and its reply (request counts for the metrics).
    void observe(Observer o) { observers_.push_back(std::move(o)); }

private:
    struct Route {
        std::string prefix;
        Handler handler;
        size_t bodyLimit;
    };
    const Route* find(const std::string& path) const;
    std::vector<Route> routes_;
    std::vector<Observer> observers_;
};

}  // namespace zem::server
