#pragma once
#include "handhistory/HandRecord.h"
#include "holdem/Hand.h"

#include <array>
#include <string>

namespace zem::server {

// Writes down a table's hand as it is played, as a hand record holding every hole card. What a
// player may see of it is handhistory::viewedBy(record(), viewer).
class HandRecordBuilder {
public:
    // Who sat at a seat when the hand was dealt.
    struct Player {
        int64_t uid = 0;
        std::string name;
        bool house = false;
    };

    // After the deal: seats, stacks, blinds and hole cards.
    void start(const holdem::Hand& hand, const std::array<Player, holdem::kMaxSeats>& players,
               handhistory::TableInfo table, int64_t handId, int64_t startedAt);
    // After each accepted action, with the hand as the action left it.
    void action(const holdem::Hand& hand, const holdem::ActionOutcome& outcome);
    // After the hand ended: the board, the showdown, the pots and the final stacks.
    void finish(const holdem::Hand& hand);

    const handhistory::HandRecord& record() const { return record_; }

    static std::string cardText(holdem::Card c);

private:
    handhistory::HandRecord record_;
    holdem::Street street_ = holdem::Street::Preflop;
    holdem::Chips level_ = 0;  // the bet to match on the street before the next action
};

}  // namespace zem::server
