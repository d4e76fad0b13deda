// The HTTP transport in the browser: the same CurlTransport over the page's own requests
// (emscripten_fetch). The browser finishes requests between frames; those calls only note what
// happened, and poll() runs the callbacks from the main loop (CurlTransportReports.cpp).
// The browser follows redirects and decompresses by itself; it sets its own user agent.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "http/CurlTransport.h"

namespace zem {

struct CurlTransport::Transfer final : TransferState {
    emscripten_fetch_t* fetch = nullptr;  // until the browser is done with it
    std::chrono::steady_clock::time_point started;

    ~Transfer() override {
        if (fetch) {
            // Closing a request in flight aborts it and calls its error handler at once: the
            // handler sees no transfer and does nothing.
            fetch->userData = nullptr;
            emscripten_fetch_close(fetch);
        }
    }

    static Transfer* of(emscripten_fetch_t* f) { return static_cast<Transfer*>(f->userData); }

    // The browser's calls; a transfer already let go of has left no user data.
    static void onSuccess(emscripten_fetch_t* f) {
        if (Transfer* t = of(f)) t->finish(f, true);
    }
    static void onError(emscripten_fetch_t* f) {
        if (Transfer* t = of(f)) t->finish(f, false);
    }
    static void onProgress(emscripten_fetch_t* f) {
        if (Transfer* t = of(f)) {
            t->now = static_cast<int64_t>(f->dataOffset + f->numBytes);
            t->total = static_cast<int64_t>(f->totalBytes);
        }
    }

    void finish(emscripten_fetch_t* f, bool success) {
        HttpResponse& r = response;
        r.status = f->status;
        r.effectiveUrl = request.url;
        if (f->data && f->numBytes > 0) r.body.assign(f->data, static_cast<size_t>(f->numBytes));
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
        r.timedOut = !success && r.status == 0 && request.timeoutMs > 0 && elapsed >= request.timeoutMs;
        if (success) {
            r.ok = true;
        } else if (r.status >= 400) {
            r.error = "HTTP status " + std::to_string(r.status);
        } else if (r.timedOut) {
            r.error = "timed out after " + std::to_string(elapsed) + " ms";
        } else {
            // The browser says no more than this about a failed connection (or a refused cross-origin answer).
            r.error = "request failed";
        }
        done = true;
        fetch = nullptr;
        f->userData = nullptr;
        emscripten_fetch_close(f);
    }
};

// The browser has no multi handle: the page's request queue plays its part.
CurlTransport::CurlTransport() { multi_ = nullptr; }

CurlTransport::~CurlTransport() { transfers_.clear(); }

uint64_t CurlTransport::begin(HttpRequest request, HttpCallbacks callbacks) {
    auto t = std::make_unique<Transfer>();
    t->id = nextId_++;
    t->request = std::move(request);
    t->callbacks = std::move(callbacks);
    t->started = std::chrono::steady_clock::now();
    const HttpRequest& r = t->request;

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, r.method.c_str(), sizeof attr.requestMethod - 1);
    attr.requestMethod[sizeof attr.requestMethod - 1] = '\0';
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = r.timeoutMs > 0 ? static_cast<unsigned long>(r.timeoutMs) : 0;
    attr.onsuccess = Transfer::onSuccess;
    attr.onerror = Transfer::onError;
    attr.onprogress = Transfer::onProgress;
    attr.userData = t.get();
    // Name, value, ..., end: copied by emscripten_fetch. The body is not copied: it lives in the transfer.
    std::vector<const char*> headers;
    for (const auto& [name, value] : r.headers) {
        headers.push_back(name.c_str());
        headers.push_back(value.c_str());
    }
    headers.push_back(nullptr);
    attr.requestHeaders = headers.data();
    if (!r.body.empty()) {
        attr.requestData = r.body.data();
        attr.requestDataSize = r.body.size();
    }
    uint64_t id = t->id;
    Transfer* raw = t.get();
    transfers_.emplace(id, std::move(t));
    emscripten_fetch_t* f = emscripten_fetch(&attr, r.url.c_str());
    // A request the browser refuses outright may already have finished inside that call.
    if (!raw->done) raw->fetch = f;
    return id;
}

void CurlTransport::cancel(uint64_t id) { transfers_.erase(id); }

bool CurlTransport::isActive(uint64_t id) const { return transfers_.count(id) != 0; }

// Finishing happens in Transfer::finish, inside the browser's call.
void CurlTransport::finish(Transfer&, int) {}

void CurlTransport::poll() {
    if (!transfers_.empty()) report();
}

// The browser cannot be waited on: it delivers only once the page's code has returned.
void CurlTransport::wait(int) {}

}  // namespace zem
