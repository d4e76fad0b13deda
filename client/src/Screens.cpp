/*
 * Keeps the one pointer to the installed screens without owning it; asking for them before an
 * install prints a message to stderr and aborts.
 */
#include "Screens.h"

#include <cstdio>
#include <cstdlib>

namespace {
Screens* installed_ = nullptr;
}  // namespace

Screens& Screens::current() {
    if (!installed_) {
        std::fprintf(stderr, "[core] no screens installed: install them before starting Core\n");
        std::abort();
    }
    return *installed_;
}

Screens* Screens::install(Screens* screens) {
    Screens* previous = installed_;
    installed_ = screens;
    return previous;
}

bool Screens::installed() { return installed_ != nullptr; }
