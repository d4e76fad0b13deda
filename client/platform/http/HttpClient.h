#pragma once
#include <string>

#include "http/HttpTransport.h"

namespace zem {

// The calls the application makes: GET, form requests, binary POST. Runs over any transport.
class HttpClient {
public:
    explicit HttpClient(HttpTransport& transport) : transport_(transport) {}

    // GET; the reply body is the text or the bytes.
    [[nodiscard]] HttpHandle get(const std::string& url, HttpCallbacks callbacks);
    // A form: "POST" sends the fields URL-encoded in the body, in the order given; "GET" appends
    // them to the address's query.
    [[nodiscard]] HttpHandle sendForm(const std::string& url, const FieldList& fields, HttpCallbacks callbacks,
                                      const std::string& method = "POST");
    // POST of raw bytes with the given headers (e.g. "Content-type: application/octet-stream").
    [[nodiscard]] HttpHandle postBinary(const std::string& url, std::string body, const FieldList& headers,
                                        HttpCallbacks callbacks);
    // Any request as it stands (its own time-out).
    [[nodiscard]] HttpHandle send(HttpRequest request, HttpCallbacks callbacks);

    // Once per frame.
    void poll() { transport_.poll(); }
    HttpTransport& transport() { return transport_; }
    // Applied to requests made through the calls above.
    void setTimeoutMs(long ms) { timeoutMs_ = ms; }

private:
    HttpTransport& transport_;
    long timeoutMs_ = 30000;
};

}  // namespace zem
