/*
 * Checks and ranks two-character record cards and translates protocol codes into them, so "_QH"
 * becomes "Qh". Both rank and fromProtocol use positions in kRanks, so its characters must stay in
 * ascending order.
 */
#include "handhistory/CardText.h"

namespace zem::handhistory::CardText {

namespace {
constexpr std::string_view kRanks = "23456789TJQKA";
constexpr std::string_view kSuits = "cdhs";
}  // namespace

bool valid(std::string_view card) {
    return card.size() == 2 && kRanks.find(card[0]) != std::string_view::npos &&
           kSuits.find(card[1]) != std::string_view::npos;
}

int rank(std::string_view card) {
    if (!valid(card)) return 0;
    // "T" is at index 8, which gives 10.
    return static_cast<int>(kRanks.find(card[0])) + 2;
}

std::optional<std::string> fromProtocol(std::string_view code) {
    if (code.size() != 3) return std::nullopt;
    static constexpr std::string_view kProtocolRanks[13] = {"02", "03", "04", "05", "06", "07", "08",
                                                            "09", "10", "_J", "_Q", "_K", "_A"};
    // Paired by position with kRecordSuits below; the two must keep the same suit order.
    static constexpr std::string_view kProtocolSuits = "DHSC";
    static constexpr std::string_view kRecordSuits = "dhsc";
    for (size_t r = 0; r < 13; ++r) {
        if (code.substr(0, 2) != kProtocolRanks[r]) continue;
        const size_t s = kProtocolSuits.find(code[2]);
        // No other rank entry can match the same two characters, so a bad suit ends the search.
        if (s == std::string_view::npos) return std::nullopt;
        return std::string{kRanks[r], kRecordSuits[s]};
    }
    return std::nullopt;
}

}  // namespace zem::handhistory::CardText
