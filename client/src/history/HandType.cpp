/*
 * Reduces five cards to a count per rank, a set of suits and the top of any run, then tests the
 * kinds from strongest to weakest, so the first match is the answer.
 */
#include "history/HandType.h"

#include <algorithm>
#include <array>
#include <set>

#include "handhistory/CardText.h"
#include "handhistory/HandNames.h"

namespace HandType {

int of(const std::vector<std::string>& five) {
    if (five.size() != 5) return -1;
    std::set<std::string> distinct(five.begin(), five.end());
    if (distinct.size() != 5) return -1;
    std::array<int, 15> count{};
    std::set<char> suits;
    for (const auto& c : five) {
        const int r = zem::handhistory::CardText::rank(c);
        if (r < 2) return -1;
        ++count[static_cast<size_t>(r)];
        suits.insert(c[1]);
    }
    const bool flush = suits.size() == 1;
    // Five ranks in a row, the ace also low (A-2-3-4-5); the top card tells a royal flush.
    int top = 0;
    // For A-2-3-4-5, hi = 14 fails at the missing king and hi = 5 reads 5, 4, 3, 2, 14, so top is
    // 5 and a suited one gives 8, not 9.
    for (int hi = 14; hi >= 5 && !top; --hi) {
        bool run = true;
        for (int k = 0; k < 5 && run; ++k) {
            const int r = hi - k == 1 ? 14 : hi - k;
            run = count[static_cast<size_t>(r)] == 1;
        }
        if (run) top = hi;
    }
    std::vector<int> groups;
    for (int c : count)
        if (c > 0) groups.push_back(c);
    // Largest group first: K-K-K-4-4 gives {3, 2}. Five distinct cards hold at most four of a
    // rank, so groups[1] exists wherever it is read.
    std::sort(groups.rbegin(), groups.rend());
    if (top && flush) return top == 14 ? 9 : 8;
    if (groups[0] == 4) return 7;
    if (groups[0] == 3 && groups[1] == 2) return 6;
    if (flush) return 5;
    if (top) return 4;
    if (groups[0] == 3) return 3;
    if (groups[0] == 2 && groups[1] == 2) return 2;
    if (groups[0] == 2) return 1;
    return 0;
}

std::string name(const std::vector<std::string>& five) { return zem::handhistory::handTypeName(of(five)); }

}  // namespace HandType
