/*
 * Answers requests from a table of prepared replies instead of a network. begin() records the
 * request and leaves it pending, and poll() looks up its reply and runs the callbacks, so the
 * caller sees the same delayed delivery as with a real transport.
 */
#include "http/FakeTransport.h"

namespace zem {

void FakeTransport::reply(const std::string& url, HttpResponse response) {
    // Whatever ok the caller passed is overwritten: a reply succeeds only with no error text and a
    // status below 400.
    response.ok = response.error.empty() && response.status < 400;
    if (response.status >= 400 && response.error.empty())
        response.error = "HTTP status " + std::to_string(response.status);
    canned_[url] = std::move(response);
}

void FakeTransport::replyText(const std::string& url, std::string body, int status) {
    HttpResponse r;
    r.status = status;
    r.body = std::move(body);
    reply(url, std::move(r));
}

void FakeTransport::fail(const std::string& url, std::string error) {
    HttpResponse r;
    r.error = std::move(error);
    // Stored with ok false and status 0, like a connection that never got an answer.
    canned_[url] = std::move(r);
}

uint64_t FakeTransport::begin(HttpRequest request, HttpCallbacks callbacks) {
    uint64_t id = nextId_++;
    // Copied before the move below, so the record outlasts the request's completion or
    // cancellation.
    requests_.push_back(request);
    pending_.emplace(id, Pending{std::move(request), std::move(callbacks)});
    return id;
}

void FakeTransport::cancel(uint64_t id) { pending_.erase(id); }

bool FakeTransport::isActive(uint64_t id) const { return pending_.count(id) != 0; }

HttpResponse FakeTransport::answerFor(const std::string& url) const {
    auto it = canned_.find(url);
    // For "/list?page=2" this second search uses "/list". Without a question mark, substr keeps
    // the whole address and the search simply misses again.
    if (it == canned_.end()) it = canned_.find(url.substr(0, url.find('?')));
    HttpResponse r;
    if (it != canned_.end()) {
        r = it->second;
    } else {
        r.error = "no canned reply";
    }
    r.effectiveUrl = url;
    return r;
}

void FakeTransport::poll() {
    if (held_) return;
    // Only what was pending when the poll began; requests started by callbacks wait for the next.
    std::vector<uint64_t> ids;
    for (auto& [id, p] : pending_) ids.push_back(id);
    for (uint64_t id : ids) {
        auto it = pending_.find(id);
        // An earlier callback in this same poll may have cancelled this request.
        if (it == pending_.end()) continue;
        Pending p = std::move(it->second);
        // Taken out before its callbacks run, so inside them isActive() is already false and the
        // map may be changed freely.
        pending_.erase(it);
        HttpResponse r = answerFor(p.request.url);
        if (p.callbacks.onProgress && r.ok) {
            auto n = static_cast<int64_t>(r.body.size());
            // Progress comes once, with the full size as both numbers: a 5-byte body reports 5 of
            // 5.
            p.callbacks.onProgress(n, n);
        }
        if (r.ok) {
            if (p.callbacks.onComplete) p.callbacks.onComplete(r);
        } else if (p.callbacks.onError) {
            p.callbacks.onError(r);
        }
    }
}

}  // namespace zem
