#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zem {

// Ordered name/value pairs: form fields, headers.
using FieldList = std::vector<std::pair<std::string, std::string>>;

// One HTTP request as the transports take it. The body is raw bytes.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    FieldList headers;
    std::string body;
    // Whole transfer, and connection set-up; 0 means no limit.
    long timeoutMs = 30000;
    long connectTimeoutMs = 10000;
    // Redirects followed (http and https only).
    int maxRedirects = 10;
};

// What came back. ok is true only for a finished transfer with a status below 400; anything
// else (no connection, time-out, HTTP error status) is an input/output failure described by
// error, with status and body kept when the server answered.
struct HttpResponse {
    bool ok = false;
    int status = 0;
    std::string body;
    std::string error;
    bool timedOut = false;
    // The address that answered, after redirects.
    std::string effectiveUrl;

    const std::string& text() const { return body; }
    std::vector<uint8_t> bytes() const { return {body.begin(), body.end()}; }
};

// Callbacks of one request. onComplete runs for a success, onError for a failure; exactly one of
// them runs once, unless the request is cancelled first. onProgress gets bytes received so far
// and the expected total (0 when the server did not say).
struct HttpCallbacks {
    std::function<void(const HttpResponse&)> onComplete;
    std::function<void(const HttpResponse&)> onError;
    std::function<void(int64_t loaded, int64_t total)> onProgress;
};

}  // namespace zem
