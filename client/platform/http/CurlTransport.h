#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "http/HttpTransport.h"

namespace zem {

// The real transport: one libcurl multi handle, moved on by poll() once per frame.
// Certificates are checked; only http and https are spoken, redirects included.
class CurlTransport final : public HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;

    void cancel(uint64_t id) override;
    bool isActive(uint64_t id) const override;
    void poll() override;
    size_t activeCount() const override { return transfers_.size(); }

    // Sleeps until a socket is ready or timeoutMs passes; for idle loops and tests.
    void wait(int timeoutMs);
    void setUserAgent(std::string ua) { userAgent_ = std::move(ua); }

protected:
    uint64_t begin(HttpRequest request, HttpCallbacks callbacks) override;

private:
    struct Transfer;
    void finish(Transfer& t, int curlCode);

    void* multi_ = nullptr;
    uint64_t nextId_ = 1;
    std::string userAgent_ = "ZemPoker/1.0";
    std::unordered_map<uint64_t, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace zem
