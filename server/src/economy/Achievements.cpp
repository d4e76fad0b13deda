/*
 * Works out which achievement codes an account has newly earned and what sharing a code pays. One
 * check compares running counters with rising milestones, the other looks at the hole cards and
 * the best hand of a single deal. Both only read the account and return codes not yet in its
 * cheevz list; adding them there is left to the caller.
 */
#include "economy/Achievements.h"

#include "economy/Account.h"

#include <algorithm>
#include <array>

namespace zem::server {

namespace {
// The prefix must be two characters, as reached() recognises held codes by a length of three.
// Milestones must rise, because counting stops at the first one not met.
struct Family {
    const char* prefix;
    std::vector<int64_t> milestones;
};

enum Counter { kGames, kWins, kInARow, kChips, kPot, kKnockouts, kAllins, kInvites, kRankWins };

struct CountingFamily {
    Family family;
    Counter counter;
    int handType = 0;  // for kRankWins
};

// Built once on first use. reached() has room for 32 families and 32 tiers in each, so the table
// must stay within that.
const std::vector<CountingFamily>& families() {
    static const std::vector<CountingFamily> all = {
        {{"PL", {200, 500, 1000, 2000, 5000, 10000}}, kGames},
        {{"WN", {40, 100, 200, 400, 1000, 2000}}, kWins},
        {{"CS", {3, 5, 7, 10, 12, 15}}, kInARow},
        {{"CR", {25000, 50000, 250000, 500000, 2500000, 5000000}}, kChips},
        {{"PT", {5000, 10000, 50000, 100000, 500000, 1000000}}, kPot},
        {{"WP", {3, 6, 9}}, kKnockouts},
        {{"AI", {20, 50, 100, 200, 500, 1000}}, kAllins},
        {{"IV", {5, 10, 15, 20, 25, 30}}, kInvites},
        {{"OP", {20, 50, 100, 200, 500}}, kRankWins, 1},
        {{"TP", {16, 40, 80, 160, 400}}, kRankWins, 2},
        {{"TK", {14, 35, 70, 140, 350}}, kRankWins, 3},
        {{"ST", {12, 30, 60, 120, 300}}, kRankWins, 4},
        {{"FL", {10, 25, 50, 100, 250}}, kRankWins, 5},
        {{"FH", {8, 20, 40, 80, 200}}, kRankWins, 6},
        {{"FK", {4, 10, 20, 40, 100}}, kRankWins, 7},
        {{"SF", {2, 5, 10, 20, 50}}, kRankWins, 8},
        {{"RL", {1, 2, 5, 10, 25}}, kRankWins, 9},
    };
    return all;
}

// Most counters come from the account, but the pot is passed in for this hand. kInARow uses the
// current streak and kChips the current bankroll, so both can fall again. Hand types run from 1 to
// 9 and index rank_wins from 0, so type 9 reads element 8.
int64_t value(const Account& a, const CountingFamily& f, int64_t potWon) {
    switch (f.counter) {
        case kGames: return a.games;
        case kWins: return a.wins;
        case kInARow: return a.wins_consec;
        case kChips: return a.total_funds;
        case kPot: return potWon;
        case kKnockouts: return a.knockouts;
        case kAllins: return a.allins;
        case kInvites: return a.invites;
        case kRankWins: return a.rank_wins[static_cast<size_t>(f.handType - 1)];
    }
    return 0;
}

// A code is the family's prefix and one character: the tier counted from 1, except for wipe-outs
// (WP3, WP6, WP9), whose character is the milestone itself.
char tierChar(const CountingFamily& f, size_t tier) {
    if (f.counter == kKnockouts) return static_cast<char>('0' + f.family.milestones[tier]);
    return static_cast<char>('1' + tier);
}
// The third tier of "PL" (index 2, 1000 games) gives "PL3".
std::string code(const CountingFamily& f, size_t tier) { return std::string(f.family.prefix) + tierChar(f, tier); }

// Special hands by hole cards (ranks high first; 14 is the ace).
struct HoleCode {
    int high, low;
    const char* code;
};
// Matched on both ranks exactly, with suits ignored. HD6, HDE and HDF are missing here because
// they depend on the best hand; special() adds them.
constexpr HoleCode kHoleCodes[] = {
    {14, 14, "HD1"}, {13, 13, "HD2"}, {12, 12, "HD3"}, {11, 11, "HD4"}, {14, 13, "HD5"}, {14, 12, "HD7"},
    {8, 8, "HD8"},   {6, 6, "HD9"},   {2, 2, "HDA"},   {7, 2, "HDB"},   {3, 3, "HDC"},   {4, 4, "HDD"},
};
}  // namespace

bool Achievements::has(const Account& a, const std::string& c) {
    return std::find(a.cheevz.begin(), a.cheevz.end(), c) != a.cheevz.end();
}

// Several tiers can be returned at once. With 120 wins the "WN" family passes 40 and 100, so
// passed is 2; if WN1 is held, only WN2 is returned. The result follows the order of the table,
// lower tiers first.
std::vector<std::string> Achievements::reached(const Account& a, int64_t potWon) {
    std::vector<std::string> out;
    const auto& all = families();
    // Tiers passed per family; most settlements pass none that are not held already, and the
    // check runs for every seat of every hand, so the held codes are read once into bits.
    std::array<size_t, 32> passed{};
    bool any = false;
    for (size_t f = 0; f < all.size(); ++f) {
        const int64_t v = value(a, all[f], potWon);
        const auto& m = all[f].family.milestones;
        while (passed[f] < m.size() && v >= m[passed[f]]) ++passed[f];
        any = any || passed[f] > 0;
    }
    if (!any) return out;
    std::array<uint32_t, 32> held{};  // bit k: the family's tier k is earned
    // Turns each held code back into a tier by comparing its last character with tierChar, so WP6
    // sets bit 1. Codes of no counting family, such as HD1, match no prefix and set nothing.
    for (const std::string& c : a.cheevz) {
        if (c.size() != 3) continue;
        for (size_t f = 0; f < all.size(); ++f) {
            if (c[0] != all[f].family.prefix[0] || c[1] != all[f].family.prefix[1]) continue;
            const auto& m = all[f].family.milestones;
            for (size_t k = 0; k < m.size(); ++k)
                if (tierChar(all[f], k) == c[2]) held[f] |= 1u << k;
            break;
        }
    }
    for (size_t f = 0; f < all.size(); ++f)
        for (size_t k = 0; k < passed[f]; ++k)
            if (!(held[f] & (1u << k))) out.push_back(code(all[f], k));
    return out;
}

// Hole card codes do not depend on the outcome of the hand. With best.rank at 0 only those are
// returned, and the cards in best are not looked at.
std::vector<std::string> Achievements::special(const Account& a, const std::array<holdem::Card, 2>& hole,
                                               const holdem::BestHand& best) {
    std::vector<std::string> out;
    auto add = [&](const char* c) {
        if (!has(a, c)) out.push_back(c);
    };
    int high = std::max(hole[0].rank(), hole[1].rank());
    int low = std::min(hole[0].rank(), hole[1].rank());
    for (const auto& h : kHoleCodes)
        if (h.high == high && h.low == low) add(h.code);
    if (best.rank == 0) return out;
    std::vector<int> ranks;
    for (const auto& c : best.cards) ranks.push_back(c.rank());
    // Sorting allows the whole-list comparisons below. The ace counts as 14 even in the lowest
    // straight, which therefore reads 2, 3, 4, 5, 14.
    std::sort(ranks.begin(), ranks.end());
    auto count = [&](int r) { return std::count(ranks.begin(), ranks.end(), r); };
    if (best.category == holdem::HandCategory::TwoPair && count(14) == 2 && count(8) == 2) add("HD6");
    bool straight =
        best.category == holdem::HandCategory::Straight || best.category == holdem::HandCategory::StraightFlush;
    if (straight && ranks == std::vector<int>{2, 3, 4, 5, 14}) add("HDE");
    if (straight && ranks == std::vector<int>{10, 11, 12, 13, 14}) add("HDF");
    return out;
}

// Walks the list from its end, as the latest code is stored last, and gives five at most, newest
// first.
std::vector<std::string> Achievements::recent(const Account& a) {
    std::vector<std::string> out;
    for (auto it = a.cheevz.rbegin(); it != a.cheevz.rend() && out.size() < 5; ++it) out.push_back(*it);
    return out;
}

// The order of the tests matters. HD codes pay a flat 1000, though HD1 would also fit the last
// test. WP codes end in the milestone, so dividing by 3 gives the tier: WP6 pays 1000, not 3000.
// Others pay 500 per tier, so PL4 gives 2000, and anything unrecognised pays 500.
int64_t Achievements::shareBonus(const std::string& c) {
    if (c.size() == 3 && c.compare(0, 2, "HD") == 0) return 1000;
    if (c.size() == 3 && c.compare(0, 2, "WP") == 0) return 500LL * (c[2] - '0') / 3;
    if (c.size() == 3 && c[2] >= '1' && c[2] <= '6') return 500LL * (c[2] - '0');
    return 500;
}

}  // namespace zem::server
