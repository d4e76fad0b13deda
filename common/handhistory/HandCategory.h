#pragma once
#include <string>
#include <vector>

namespace zem::handhistory {

// The hand type of the best five of 5 to 7 cards in the record's notation, numbered as the table
// protocol numbers them (0 high card ... 8 straight flush, 9 royal flush); -1 when the cards are
// not 5 to 7 distinct valid cards. For naming a hand shown down (the winner is known from the
// record, never worked out here).
int handCategory(const std::vector<std::string>& cards);

}  // namespace zem::handhistory
