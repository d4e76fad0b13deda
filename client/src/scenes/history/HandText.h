#pragma once
#include <cstddef>
#include <string>

#include "handhistory/HandRecord.h"
#include "handhistory/Replay.h"

// The history screen's words for a hand: amounts, times, the winning hand's name and what each
// step of a replay shows, in the player's language.
namespace HandText {

using zem::handhistory::Chips;

// "$1,050".
std::string money(Chips amount);
// "+$1,050", "-$500", "$0".
std::string signedMoney(Chips amount);
// The start in local time: "2027-01-02 14:05".
std::string when(int64_t secondsSince1970);
// The room's name and the start: "Diamond Club · 2027-01-02 14:05".
std::string title(const zem::handhistory::HandRecord& hand);
// The name of the hand that won the main pot ("Full House"), or the text for a hand won without
// a showdown.
std::string winningHand(const zem::handhistory::HandRecord& hand);
// "12 / 30".
std::string stepCount(size_t step, size_t steps);
// What a step of the replay shows: "Ann raises to $300", "The flop", "Ann wins $2,050 with Three
// of a Kind".
std::string step(const zem::handhistory::HandRecord& hand, const zem::handhistory::TableState& state);
// A text with "%name", "%amount", "%hand" and "%path" filled in.
std::string fill(std::string text, const std::string& name, const std::string& amount, const std::string& hand = {},
                 const std::string& path = {});

}  // namespace HandText
