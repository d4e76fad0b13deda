/*
 * Works out who knocked out whom in a settled hand and books the hand on one player's account.
 * Both methods read the hand's result, so the hand must be settled first. The knockouts are
 * computed once for all seats, and the caller passes each seat's count to record(), which changes
 * the account in memory.
 */
#include "economy/HandStats.h"

#include "economy/Account.h"

#include <algorithm>

namespace zem::server {

std::array<int, holdem::kMaxSeats> HandStats::knockouts(const holdem::Hand& h) {
    std::array<int, holdem::kMaxSeats> out{};
    const auto& pots = h.result().pots;
    for (int s = 0; s < holdem::kMaxSeats; ++s) {
        const auto& hs = h.seat(s);
        // Only a seat that began the hand with chips and ended it with none was knocked out.
        if (!hs.dealtIn || hs.startStack <= 0 || hs.stack > 0) continue;
        // Searches from the last pot back to the first one the seat was eligible for. A seat
        // eligible for pot 0 but not pot 1 passes over pot 1, and if two players split pot 0, each
        // is credited with one knockout.
        for (auto it = pots.rbegin(); it != pots.rend(); ++it) {
            if (std::find(it->eligible.begin(), it->eligible.end(), s) == it->eligible.end()) continue;
            for (int w : it->winners)
                if (w != s) ++out[static_cast<size_t>(w)];
            break;
        }
    }
    return out;
}

int64_t HandStats::record(Account& a, const holdem::Hand& h, int seat, int knockouts) {
    const auto& res = h.result();
    const auto& hs = h.seat(seat);
    const bool won = res.won[static_cast<size_t>(seat)] > 0;
    ++a.games;
    if (hs.allIn) ++a.allins;
    a.knockouts += knockouts;
    int gain = kExpPlayed * expScale;
    if (won) {
        ++a.wins;
        ++a.wins_consec;
        a.record_consec = std::max(a.record_consec, a.wins_consec);
        gain += kExpWon * expScale;
    } else {
        a.wins_consec = 0;
    }
    const auto& best = res.best[static_cast<size_t>(seat)];
    if (won && best.rank > 0) {
        int type = holdem::HandEvaluator::handType(best.rank);
        if (type >= 1 && type <= 9) ++a.rank_wins[static_cast<size_t>(type - 1)];
    }
    // The best hand is recorded even when the hand was lost, unlike the wins by rank above.
    if (best.rank > 0 && static_cast<int64_t>(best.rank) > a.best_hand_value) {
        a.best_hand_value = best.rank;
        a.best_hand.clear();
        for (const auto& c : best.cards) a.best_hand += c.code();
    }
    a.pending_exp += gain;
    a.exp_current += gain;
    int64_t bonus = 0;
    // One gain can cross several levels. The need is subtracted before the level rises, so the
    // amount taken is the one just compared; the bonuses add up, while pending_level keeps only
    // the last level.
    while (a.exp_current >= a.expNeeded()) {
        a.exp_current -= a.expNeeded();
        ++a.exp_level;
        a.pending_level = a.exp_level;
        bonus += Account::levelBonus(a.exp_level);
    }
    a.pending_bonus += static_cast<int>(bonus);
    return bonus;
}

}  // namespace zem::server
