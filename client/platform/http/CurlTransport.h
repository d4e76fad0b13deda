#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "http/HttpTransport.h"

namespace zem {

// The real transport: one libcurl multi handle, moved on by poll() once per frame.
// Certificates are checked; only http and https are spoken, redirects included. In the browser
// the page's own requests (fetch) carry it: CurlTransport.cpp and CurlTransportWeb.cpp move the
// transfers on, CurlTransportReports.cpp runs the callbacks for both.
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
    // What both targets keep of a request: its callbacks, its progress and, once done, the answer.
    struct TransferState {
        virtual ~TransferState() = default;
        uint64_t id = 0;
        HttpRequest request;
        HttpCallbacks callbacks;
        int64_t now = 0, total = 0;
        int64_t reportedNow = -1, reportedTotal = -1;
        bool done = false;
        HttpResponse response;
    };
    struct Transfer;  // the target's: a TransferState with its curl or fetch handle
    void finish(Transfer& t, int curlCode);
    // Notes which transfers progressed and which are done, then runs their callbacks, which may
    // start or cancel requests; a finished transfer is dropped before its callback runs.
    void report();

    void* multi_ = nullptr;
    uint64_t nextId_ = 1;
    std::string userAgent_ = "ZemPoker/1.0";
    std::unordered_map<uint64_t, std::unique_ptr<TransferState>> transfers_;
};

}  // namespace zem
