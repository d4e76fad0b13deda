/*
 * Runs HTTP requests over one libcurl multi handle without blocking the caller. begin() sets up an
 * easy handle and adds it to the multi handle, poll() lets libcurl move data, and finish() turns
 * each ended transfer into a response. Callbacks run only afterwards, in report(), once libcurl's
 * message queue has been drained. The done flag tells whether an easy handle is still attached to
 * the multi handle, and cancel() and the destructor rely on it to detach before freeing.
 */
#include "http/CurlTransport.h"

#include <curl/curl.h>

#include <cstdio>
#include <mutex>

namespace zem {

// Owns what libcurl points into during a request, so it must stay at one address until the easy
// handle is freed. The header list goes after the handle because libcurl does not copy it.
struct CurlTransport::Transfer final : TransferState {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string received;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() override {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

// libcurl may call this many times per reply, so chunks are appended. Returning a number other
// than the bytes offered would make libcurl abort the transfer with a write error.
size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* received = static_cast<std::string*>(user);
    received->append(data, size * count);
    return size * count;
}

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlTransport::CurlTransport() {
    globalInit();
    multi_ = curl_multi_init();
}

CurlTransport::~CurlTransport() {
    // Handles still attached are detached first, then freed with their transfers, and the multi
    // handle goes last. No callback runs for requests dropped here.
    for (auto& [id, t] : transfers_)
        if (!t->done) curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<Transfer&>(*t).easy);
    transfers_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

uint64_t CurlTransport::begin(HttpRequest request, HttpCallbacks callbacks) {
    auto t = std::make_unique<Transfer>();
    t->id = nextId_++;
    t->request = std::move(request);
    t->callbacks = std::move(callbacks);
    CURL* e = curl_easy_init();
    t->easy = e;
    // Refers to the request inside the transfer, not the moved-from parameter: the body pointer
    // given to libcurl below is not copied and must last as long as the transfer.
    const HttpRequest& r = t->request;

    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(r.maxRedirects));
    // Keeps libcurl from using signals for time-outs, which would affect the whole process and is
    // unsuitable with several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // This machine's own servers are never reached through a configured proxy.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, r.timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, r.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, userAgent_.c_str());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->received);
    // Lets poll() get from a bare easy handle back to its transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());

    // The progress callback writes into the transfer; poll() reports changes after perform.
    curl_xferinfo_callback progress = [](void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t,
                                         curl_off_t) -> int {
        auto* tr = static_cast<Transfer*>(user);
        tr->now = dlNow;
        tr->total = dlTotal;
        return 0;
    };
    // libcurl leaves the progress callback uncalled unless this is switched off.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());

    if (r.method == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (r.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        // The explicit size lets a body contain zero bytes; without it libcurl would measure the
        // data with strlen.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    } else {
        // This replaces only the method word, so a body, if there is one, has to be attached
        // separately.
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        if (!r.body.empty()) {
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        }
    }
    for (const auto& [name, value] : r.headers)
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    // No "Expect: 100-continue" round trip before larger bodies.
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    // Read before the move below, which leaves t null. Moving the unique_ptr does not move the
    // Transfer, so the pointers held by libcurl stay valid.
    uint64_t id = t->id;
    curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
    transfers_.emplace(id, std::move(t));
    return id;
}

void CurlTransport::cancel(uint64_t id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    // A finished transfer was already detached by poll() and may only be waiting for its callback;
    // erasing it here means report() no longer finds it.
    if (!it->second->done)
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<Transfer&>(*it->second).easy);
    transfers_.erase(it);
}

bool CurlTransport::isActive(uint64_t id) const { return transfers_.count(id) != 0; }

void CurlTransport::finish(Transfer& t, int curlCode) {
    HttpResponse& r = t.response;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    char* url = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &url);
    r.status = static_cast<int>(status);
    // The address belongs to the easy handle, so it is copied into the response.
    r.effectiveUrl = url ? url : "";
    r.body = std::move(t.received);
    r.timedOut = curlCode == CURLE_OPERATION_TIMEDOUT;
    if (curlCode != CURLE_OK) {
        // The error buffer is more specific but may be left empty; the general text for the code
        // then stands in.
        r.error = t.errorText[0] ? t.errorText : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    } else if (status >= 400) {
        r.error = "HTTP status " + std::to_string(status);
    }
    // A 404 that arrives whole has CURLE_OK but ends as not ok with "HTTP status 404" and its body
    // kept. With maxRedirects 0, a 302 is not followed and counts as ok.
    r.ok = curlCode == CURLE_OK && status < 400;
    t.done = true;
}

void CurlTransport::poll() {
    if (transfers_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);

    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        // The result is copied out first, because removing the handle invalidates msg.
        int code = msg->data.result;
        curl_multi_remove_handle(multi, msg->easy_handle);
        finish(*t, code);
    }
    // Runs after the loop, so callbacks that start or cancel requests do not change the multi
    // handle while its messages are being read.
    report();
}

// Only sleeps; received data and callbacks still need a poll() afterwards. With no transfers it
// returns at once rather than sitting out the time-out.
void CurlTransport::wait(int timeoutMs) {
    if (transfers_.empty()) return;
    int fds = 0;
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, timeoutMs, &fds);
}

}  // namespace zem
