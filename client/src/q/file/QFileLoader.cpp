/*
 * Sends one HTTP request, stores its outcome in the loader's public fields and passes the loader
 * itself to the configured callbacks. attempt builds and sends the request; onReply ends a
 * successful load, while onFailure may schedule another attempt. The request and the pending retry
 * are held as handles, which cancel uses to stop both.
 */
#include "q/file/QFileLoader.h"

#include <iostream>

#include "http/UrlEncoding.h"
#include "q/QServices.h"

QFileLoader::QFileLoader(std::string p, QFileLoaderProperties properties, QFileLoaderRequest request, bool startNow)
    : fileLoaderProperties(std::move(properties)), path(std::move(p)), userProperties(std::move(request)) {
    // A progress callback forces byte counting; calculateBytes without a callback still updates
    // the counts.
    if (fileLoaderProperties.onProgress) fileLoaderProperties.calculateBytes = true;
    if (startNow) attempt();
}

void QFileLoader::start() {
    // Drops the running request and any waiting retry first, so that a restart does not overlap
    // them.
    cancel();
    attempt();
}

void QFileLoader::cancel() {
    request_.cancel();
    retry_.cancel();
}

zem::HttpRequest QFileLoader::buildRequest() const {
    // Taken anew for each attempt, so a retry carries the current time as its id.
    const std::string stamp = std::to_string(QServices::wallClockMs());
    zem::HttpRequest req;
    if (userProperties.vars) {
        zem::FieldList fields{{"id", stamp}};
        for (const auto& [name, value] : *userProperties.vars) {
            // A caller's own id replaces the timestamp in the first field, so id is sent once.
            if (name == "id") fields.front().second = value;
            else fields.emplace_back(name, value);
        }
        // Any method other than exactly "GET" is sent as a POST with a form body.
        req.method = userProperties.method == "GET" ? "GET" : "POST";
        if (req.method == "GET") {
            req.url = zem::UrlEncoding::appendQuery(path, fields);
        } else {
            req.url = path;
            req.body = zem::UrlEncoding::encodeFields(fields);
            req.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        }
    } else {
        // An address that already has a query gets the id as one more field.
        req.url = zem::UrlEncoding::appendQuery(path, {{"id", stamp}});
    }
    return req;
}

void QFileLoader::attempt() {
    retry_.cancel();
    if (!QServices::http) {
        std::cerr << "[Q] no HTTP client for " << path << "\n";
        return;
    }
    zem::HttpCallbacks cb;
    cb.onComplete = [this](const zem::HttpResponse& r) { onReply(r); };
    cb.onError = [this](const zem::HttpResponse& r) { onFailure(r); };
    if (fileLoaderProperties.onProgress || fileLoaderProperties.calculateBytes) {
        cb.onProgress = [this](int64_t loaded, int64_t total) {
            bytesLoaded = static_cast<int32_t>(loaded);
            bytesTotal = static_cast<int32_t>(total);
            if (fileLoaderProperties.onProgress) fileLoaderProperties.onProgress(*this);
        };
    }
    request_ = QServices::http->send(buildRequest(), std::move(cb));
}

void QFileLoader::onReply(const zem::HttpResponse& r) {
    data = r.body;
    // The raw body stays in data either way; only the decoding into variables depends on the
    // format.
    if (userProperties.dataFormat != "text") variables = zem::UrlEncoding::decodeFields(r.body);
    if (fileLoaderProperties.onComplete) fileLoaderProperties.onComplete(*this);
}

void QFileLoader::onFailure(const zem::HttpResponse& r) {
    error = r;
    // Runs on every failure, including those that will be retried.
    if (fileLoaderProperties.onError) fileLoaderProperties.onError(*this);
    if (!fileLoaderProperties.retryOnError) return;
    ++failures_;
    // With maxRetries 3 and a count starting at 0, failures one and two schedule another attempt
    // and the third calls onFailedRetry, so the limit counts attempts, the first included.
    if (failures_ < maxRetries) {
        if (QServices::timers) retry_ = QServices::timers->callLater(retryDelay, [this] { attempt(); });
    } else if (fileLoaderProperties.onFailedRetry) {
        fileLoaderProperties.onFailedRetry(*this);
    }
}
