#pragma once
#include <string>
#include <vector>

// The kind of a five-card poker hand, numbered as the table protocol numbers hand ranks: 0 high
// card, 1 one pair, 2 two pair, 3 three of a kind, 4 straight, 5 flush, 6 full house, 7 four of a
// kind, 8 straight flush, 9 royal flush.
namespace HandType {

// The kind of five cards in the hand record's form ("As", "Td"); -1 when they are not five
// distinct valid cards.
int of(const std::vector<std::string>& five);
// Its English name ("Two Pair"), as hand records and their export name hands; empty for -1.
std::string name(const std::vector<std::string>& five);

}  // namespace HandType
