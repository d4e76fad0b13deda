#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "http/HttpClient.h"
#include "q/file/QFileLoaderProperties.h"
#include "time/TimerService.h"

// The request options of a QFileLoader. With vars the request is a form (POST unless method
// says "GET"); dataFormat "text" delivers the reply as text, otherwise it is decoded as
// URL-encoded variables.
struct QFileLoaderRequest {
    std::optional<zem::FieldList> vars;
    std::string method = "POST";
    std::string dataFormat;
};

// GET or form request with up to maxRetries attempts, retryDelay ms apart. Every form carries
// an "id" field first: the time in ms, unless vars give an "id" of their own. Destroying the
// loader cancels it.
class QFileLoader {
public:
    QFileLoader(std::string path, QFileLoaderProperties properties, QFileLoaderRequest request = {},
                bool startNow = true);
    QFileLoader(const QFileLoader&) = delete;
    QFileLoader& operator=(const QFileLoader&) = delete;

    // Cancels whatever runs and makes an attempt at once.
    void start();
    // Drops the running attempt's events and a pending retry.
    void cancel();

    QFileLoaderProperties fileLoaderProperties;
    std::string path;
    QFileLoaderRequest userProperties;
    std::string data;          // the reply text
    zem::FieldList variables;  // the reply decoded as variables, without "text" format
    std::optional<zem::HttpResponse> error;
    int32_t bytesLoaded = 0;
    int32_t bytesTotal = 0;
    int32_t maxRetries = 5;
    int32_t retryDelay = 3000;
    int32_t numRetries() const { return failures_ + 1; }

private:
    void attempt();
    zem::HttpRequest buildRequest() const;
    void onReply(const zem::HttpResponse& r);
    void onFailure(const zem::HttpResponse& r);

    int32_t failures_ = 0;
    zem::HttpHandle request_;
    zem::TimerHandle retry_;
};
