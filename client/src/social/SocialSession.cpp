/*
 * Keeps one plain pointer to the installed session without owning it. install returns the previous
 * one, so a caller can put it back afterwards.
 */
#include "social/SocialSession.h"

#include <cstdio>
#include <cstdlib>

namespace {
SocialSession* installed_ = nullptr;
}  // namespace

SocialSession& SocialSession::current() {
    if (!installed_) {
        std::fprintf(stderr, "[social] no session installed: install it before the services start\n");
        std::abort();
    }
    return *installed_;
}

SocialSession* SocialSession::install(SocialSession* session) {
    SocialSession* previous = installed_;
    installed_ = session;
    return previous;
}

bool SocialSession::installed() { return installed_ != nullptr; }
