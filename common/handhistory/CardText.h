#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zem::handhistory {

// Cards in a hand record are two characters, rank then suit: "As", "Td", "9c", "2h"
// (ranks 2-9, T, J, Q, K, A; suits c, d, h, s).
namespace CardText {

// A card as the record writes it.
bool valid(std::string_view card);
// The record's form of a table-protocol card code ("_AS", "10D", "02H"); nullopt when the code
// names no card.
std::optional<std::string> fromProtocol(std::string_view code);
// 2..14 (ace high) of a valid card; 0 otherwise.
int rank(std::string_view card);

}  // namespace CardText

}  // namespace zem::handhistory
