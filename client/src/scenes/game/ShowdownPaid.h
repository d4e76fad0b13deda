#pragma once
#include <functional>
#include <vector>

// What waits for a hand's pots to be paid at the table: the bankroll the hand brings shows in the
// top bar after the showdown's cards and chips, never before them.
class ShowdownPaid {
public:
    // Runs fn at once, or once the end being shown (or, with endComing, the end about to be shown)
    // has been paid.
    void then(std::function<void()> fn, bool endComing);
    // A hand's end is being shown: what comes meanwhile waits for paid().
    void showing() { showing_ = true; }
    // The pots are paid (or the hand is gone): what waited runs, in order.
    void paid();
    bool holding() const { return showing_ || !waiting_.empty(); }

private:
    bool showing_ = false;
    std::vector<std::function<void()>> waiting_;
};
