/*
 * Queues callbacks while a hand's end is showing or about to, and runs them in order on paid().
 */
#include "scenes/game/ShowdownPaid.h"

void ShowdownPaid::then(std::function<void()> fn, bool endComing) {
    if (!fn) return;
    if (showing_ || endComing) waiting_.push_back(std::move(fn));
    else fn();
}

void ShowdownPaid::paid() {
    showing_ = false;
    // The list is emptied first, so a callback may call then() without changing the list being
    // walked.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& fn : waiting) fn();
}
