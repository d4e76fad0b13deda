/*
 * Builds an HttpRequest for each kind of call and passes it through send() to the transport. The
 * caller must keep the returned handle, since destroying it cancels the request unless it was
 * released.
 */
#include "http/HttpClient.h"

#include "http/UrlEncoding.h"

namespace zem {

HttpHandle HttpClient::get(const std::string& url, HttpCallbacks callbacks) {
    HttpRequest r;
    r.url = url;
    r.timeoutMs = timeoutMs_;
    return send(std::move(r), std::move(callbacks));
}

HttpHandle HttpClient::sendForm(const std::string& url, const FieldList& fields, HttpCallbacks callbacks,
                                const std::string& method) {
    HttpRequest r;
    r.timeoutMs = timeoutMs_;
    if (method == "GET") {
        // Field a=1 turns "p" into "p?a=1"; the request keeps its default method, GET, and has no
        // body.
        r.url = UrlEncoding::appendQuery(url, fields);
    } else {
        r.method = method;
        r.url = url;
        r.body = UrlEncoding::encodeFields(fields);
        r.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    }
    return send(std::move(r), std::move(callbacks));
}

HttpHandle HttpClient::postBinary(const std::string& url, std::string body, const FieldList& headers,
                                  HttpCallbacks callbacks) {
    HttpRequest r;
    r.method = "POST";
    r.url = url;
    r.body = std::move(body);
    // Headers go out as given; no Content-Type is added here.
    r.headers = headers;
    r.timeoutMs = timeoutMs_;
    return send(std::move(r), std::move(callbacks));
}

HttpHandle HttpClient::send(HttpRequest request, HttpCallbacks callbacks) {
    return transport_.start(std::move(request), std::move(callbacks));
}

}  // namespace zem
