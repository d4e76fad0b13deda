/*
 * Looks the name up by hand type, so the table must keep the order of the numbers handCategory
 * returns; its -1 gives an empty string.
 */
#include "handhistory/HandNames.h"

#include <array>

namespace zem::handhistory {

std::string handTypeName(int type) {
    static constexpr std::array<const char*, 10> kNames = {
        "High Card", "One Pair",   "Two Pair",       "Three of a Kind", "Straight",
        "Flush",     "Full House", "Four of a Kind", "Straight Flush",  "Royal Flush"};
    if (type < 0 || type >= static_cast<int>(kNames.size())) return {};
    return kNames[static_cast<size_t>(type)];
}

}  // namespace zem::handhistory
