#pragma once
#include "holdem/Card.h"
#include "holdem/HandEvaluator.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zem::server {

struct Account;

// Achievements earned from a player's statistics and hands; each code is earned once.
class Achievements {
public:
    static constexpr const char* kWelcome = "WCM";

    // The codes of the counting families (hands played, wins, wins in a row, chips held, pot
    // size, wipe-outs, all-ins, invitations, wins by hand rank) that the account has reached and
    // not yet earned, given the chips it won in the hand just settled.
    static std::vector<std::string> reached(const Account& a, int64_t potWon);
    // The special-hand codes of a won hand not yet earned: the hole cards, and the best five
    // cards when the hand went to a showdown (rank 0 otherwise).
    static std::vector<std::string> special(const Account& a, const std::array<holdem::Card, 2>& hole,
                                            const holdem::BestHand& best);
    // The latest earned codes, newest first, at most five.
    static std::vector<std::string> recent(const Account& a);
    static bool has(const Account& a, const std::string& code);

    // Chips paid once for sharing a new achievement, and for sharing a level-up.
    static int64_t shareBonus(const std::string& code);
    static int64_t levelShareBonus(int level) { return 100LL * level; }
};

}  // namespace zem::server
