/*
 * Bundles the optional handlers and two switches a loader is given, all public and changeable
 * after construction.
 */
#pragma once
#include <functional>

// Declared only, since QFileLoader.h includes this header and a full include back would be
// circular.
class QFileLoader;

// Callbacks and switches of a QFileLoader.
struct QFileLoaderProperties {
    using Callback = std::function<void(QFileLoader&)>;

    // retry comes before bytes here but after it among the members; both are bool, so swapped
    // arguments still compile.
    QFileLoaderProperties(Callback complete = nullptr, Callback progress = nullptr, Callback error = nullptr,
                          Callback failedRetry = nullptr, bool retry = true, bool bytes = false)
        : onComplete(std::move(complete)),
          onProgress(std::move(progress)),
          onError(std::move(error)),
          onFailedRetry(std::move(failedRetry)),
          calculateBytes(bytes),
          retryOnError(retry) {}

    Callback onComplete;
    Callback onProgress;
    Callback onError;
    Callback onFailedRetry;
    bool calculateBytes;
    bool retryOnError;
};
