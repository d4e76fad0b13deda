// The part of CurlTransport both targets share: running the callbacks of what the transfers did.
#include "http/CurlTransport.h"

#include <vector>

namespace zem {

void CurlTransport::report() {
    std::vector<uint64_t> progressed, finished;
    for (auto& [id, t] : transfers_) {
        // The last progress of a transfer comes before its end.
        if (t->now != t->reportedNow || t->total != t->reportedTotal) progressed.push_back(id);
        if (t->done) finished.push_back(id);
    }
    for (uint64_t id : progressed) {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) continue;
        TransferState& t = *it->second;
        t.reportedNow = t.now;
        t.reportedTotal = t.total;
        if (t.callbacks.onProgress) t.callbacks.onProgress(t.now, t.total);
    }
    for (uint64_t id : finished) {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) continue;
        std::unique_ptr<TransferState> t = std::move(it->second);
        transfers_.erase(it);
        const HttpResponse& r = t->response;
        if (r.ok) {
            if (t->callbacks.onComplete) t->callbacks.onComplete(r);
        } else if (t->callbacks.onError) {
            t->callbacks.onError(r);
        }
    }
}

}  // namespace zem
