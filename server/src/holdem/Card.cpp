/*
 * Converts cards to and from their protocol codes through two lookup tables, whose order must
 * match the rank and suit numbering.
 */
#include "holdem/Card.h"

namespace zem::holdem {

namespace {
constexpr const char* kRanks[13] = {"02", "03", "04", "05", "06", "07", "08", "09", "10", "_J", "_Q", "_K", "_A"};
constexpr char kSuits[4] = {'D', 'H', 'S', 'C'};
}  // namespace

std::string Card::code() const {
    // Ranks start at 2, so an ace (14) reads entry 12.
    std::string s = kRanks[rank() - 2];
    s += kSuits[static_cast<int>(suit())];
    return s;
}

std::optional<Card> Card::fromCode(std::string_view code) {
    // Checked first so that code[2] below stays in range.
    if (code.size() != 3) return std::nullopt;
    int rank = -1;
    for (int r = 0; r < 13; ++r)
        if (code.substr(0, 2) == kRanks[r]) rank = r + 2;
    int suit = -1;
    for (int s = 0; s < 4; ++s)
        if (code[2] == kSuits[s]) suit = s;
    if (rank < 0 || suit < 0) return std::nullopt;
    return Card(rank, static_cast<Suit>(suit));
}

}  // namespace zem::holdem
