#pragma once
#include <cstdint>
#include <memory>

#include "http/HttpRequest.h"

namespace zem {

class HttpTransport;

// Move-only handle to a request in flight; cancels it when destroyed unless released.
// Safe to outlive the transport.
class HttpHandle {
public:
    HttpHandle() = default;
    HttpHandle(HttpHandle&&) noexcept = default;
    HttpHandle& operator=(HttpHandle&& other) noexcept;
    HttpHandle(const HttpHandle&) = delete;
    HttpHandle& operator=(const HttpHandle&) = delete;
    ~HttpHandle() { cancel(); }

    // No callback of the request runs after this.
    void cancel();
    // Started and not yet finished or cancelled.
    bool active() const;
    // Lets the request run to its end on its own.
    void release() { owner_.reset(); }
    uint64_t id() const { return id_; }

private:
    friend class HttpTransport;
    HttpHandle(std::weak_ptr<HttpTransport*> owner, uint64_t id) : owner_(std::move(owner)), id_(id) {}
    std::weak_ptr<HttpTransport*> owner_;
    uint64_t id_ = 0;
};

// Carries requests. Polled once per frame from the main loop; callbacks run inside poll(),
// never inside start() or cancel(). No call blocks.
class HttpTransport {
public:
    HttpTransport() : self_(std::make_shared<HttpTransport*>(this)) {}
    virtual ~HttpTransport() = default;
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    [[nodiscard]] HttpHandle start(HttpRequest request, HttpCallbacks callbacks) {
        return HttpHandle(self_, begin(std::move(request), std::move(callbacks)));
    }
    // Drops a request; its callbacks are not called. Unknown ids are ignored.
    virtual void cancel(uint64_t id) = 0;
    virtual bool isActive(uint64_t id) const = 0;
    // Moves transfers on and runs the callbacks of what progressed or finished.
    virtual void poll() = 0;
    // Requests started and not yet finished.
    virtual size_t activeCount() const = 0;

protected:
    // Queues a request and gives its id (never 0).
    virtual uint64_t begin(HttpRequest request, HttpCallbacks callbacks) = 0;

private:
    std::shared_ptr<HttpTransport*> self_;
};

}  // namespace zem
