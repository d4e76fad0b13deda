/*
 * Holds a single text download: construction starts it, data receives the body on success, and the
 * callbacks report progress, completion or failure.
 */
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "http/HttpClient.h"

// One GET of a text document, no retries. Destroying the loader cancels it.
class QurlLoader {
public:
    QurlLoader(std::string path, std::function<void(QurlLoader&)> onComplete,
               std::function<void(double fraction)> onProgress = nullptr,
               std::function<void(const zem::HttpResponse& error)> onError = nullptr);
    // The request's callbacks capture this, so the object must keep its address; deleting the
    // copies also rules out moves.
    QurlLoader(const QurlLoader&) = delete;
    QurlLoader& operator=(const QurlLoader&) = delete;

    std::string path;
    std::string data;

private:
    std::function<void(QurlLoader&)> onComplete_;
    std::function<void(double)> onProgress_;
    std::function<void(const zem::HttpResponse&)> onError_;
    zem::HttpHandle request_;
};
