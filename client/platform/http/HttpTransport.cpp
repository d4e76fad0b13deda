/*
 * Handles reach their transport through a weak pointer, so once it is gone cancel() does nothing
 * and active() is false.
 */
#include "http/HttpTransport.h"

namespace zem {

HttpHandle& HttpHandle::operator=(HttpHandle&& other) noexcept {
    if (this != &other) {
        // Otherwise the request held so far would run on without a handle.
        cancel();
        owner_ = std::move(other.owner_);
        id_ = other.id_;
        other.owner_.reset();
    }
    return *this;
}

void HttpHandle::cancel() {
    if (auto t = owner_.lock()) (*t)->cancel(id_);
    owner_.reset();
}

bool HttpHandle::active() const {
    auto t = owner_.lock();
    return t && (*t)->isActive(id_);
}

}  // namespace zem
