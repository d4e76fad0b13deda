/*
 * Starts one GET in the constructor and passes its outcome to the given callbacks; the handle kept
 * in request_ ties the request to the object's life.
 */
#include "q/file/QurlLoader.h"

#include <iostream>

#include "q/QServices.h"

QurlLoader::QurlLoader(std::string p, std::function<void(QurlLoader&)> onComplete,
                       std::function<void(double)> onProgress, std::function<void(const zem::HttpResponse&)> onError)
    : path(std::move(p)),
      onComplete_(std::move(onComplete)),
      onProgress_(std::move(onProgress)),
      onError_(std::move(onError)) {
    // Without a client no request starts and no callback runs; the log line is the only sign.
    if (!QServices::http) {
        std::cerr << "[Q] no HTTP client for " << path << "\n";
        return;
    }
    zem::HttpCallbacks cb;
    cb.onComplete = [this](const zem::HttpResponse& r) {
        // Stored first, so that the callback can read data from the loader it is given.
        data = r.body;
        if (onComplete_) onComplete_(*this);
    };
    cb.onError = [this](const zem::HttpResponse& r) {
        if (onError_) onError_(r);
    };
    if (onProgress_) {
        cb.onProgress = [this](int64_t loaded, int64_t total) {
            // A total of zero or less gives no fraction, so such reports are dropped; 50 of 200
            // gives 0.25.
            if (total > 0) onProgress_(double(loaded) / double(total));
        };
    }
    request_ = QServices::http->get(path, std::move(cb));
}
