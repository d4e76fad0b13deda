#pragma once
#include <map>
#include <string>
#include <vector>

#include "http/HttpTransport.h"

namespace zem {

// The test transport: records every request and answers from canned replies on the next poll().
// A reply is found by the exact address first, then by the address without its query.
// Unmatched requests fail with "no canned reply".
class FakeTransport final : public HttpTransport {
public:
    // Every request to url gets this reply (until replaced).
    void reply(const std::string& url, HttpResponse response);
    void replyText(const std::string& url, std::string body, int status = 200);
    // Every request to url fails as an input/output error.
    void fail(const std::string& url, std::string error = "connection refused");
    // While held, requests stay pending (for cancel and in-flight tests).
    void hold(bool on) { held_ = on; }

    const std::vector<HttpRequest>& requests() const { return requests_; }
    const HttpRequest* last() const { return requests_.empty() ? nullptr : &requests_.back(); }
    void clearRequests() { requests_.clear(); }

    void cancel(uint64_t id) override;
    bool isActive(uint64_t id) const override;
    void poll() override;
    size_t activeCount() const override { return pending_.size(); }

protected:
    uint64_t begin(HttpRequest request, HttpCallbacks callbacks) override;

private:
    struct Pending {
        HttpRequest request;
        HttpCallbacks callbacks;
    };
    HttpResponse answerFor(const std::string& url) const;

    std::map<std::string, HttpResponse> canned_;
    std::map<uint64_t, Pending> pending_;
    std::vector<HttpRequest> requests_;
    uint64_t nextId_ = 1;
    bool held_ = false;
};

}  // namespace zem
