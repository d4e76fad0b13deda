#pragma once
#include "web/WebRequest.h"
#include "web/WebResponse.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zem::server {

// The server's figures in the Prometheus text format: web requests by status code, errors, and
// values read when scraped (connections, tables, hands).
class Metrics {
public:
    void countRequest(int status);
    // A value read at each scrape; `type` is "gauge" or "counter".
    void value(std::string name, std::string help, std::string type, std::function<double()> read);
    std::string render() const;
    WebResponse handle(const WebRequest& request) const;

private:
    struct Value {
        std::string name, help, type;
        std::function<double()> read;
    };
    std::map<int, uint64_t> requests_;
    uint64_t errors_ = 0;
    std::vector<Value> values_;
};

}  // namespace zem::server
