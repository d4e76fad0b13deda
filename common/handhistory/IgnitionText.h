#pragma once
#include "handhistory/HandRecord.h"

#include <map>
#include <string>
#include <vector>

namespace zem::handhistory {

// Hand records as the text hand histories of the Ignition / Bovada family, which poker tracking
// tools import:
//
//   Ignition Hand #4120 TBL#7 HOLDEM No Limit - 2027-01-02 10:00:00
//   Seat 2: Dealer ($1000 in chips)
//   Seat 5: Small Blind [ME] ($60 in chips)
//   ...
//   *** HOLE CARDS ***  /  *** FLOP *** [3s 8h Jc]  /  ...  /  *** SUMMARY ***
//
// Players are named by their position, as the format does: Dealer, Small Blind, Big Blind, then
// UTG, UTG+1, ... clockwise; the record's owner is marked [ME]. Chips are written as whole
// dollars without thousands separators, times in UTC. Only the hole cards the record knows are
// written. The format names nine positions: a tenth player dealt in is written as UTG+6, which
// readers of the format do not know.
namespace IgnitionText {

// One hand, its lines ended by line feeds but the last.
std::string hand(const HandRecord& record);
// Several hands, as a file holds them: each followed by a blank line.
std::string hands(const std::vector<HandRecord>& records);
// The position name of each seat dealt in.
std::map<int, std::string> positions(const HandRecord& record);

}  // namespace IgnitionText

}  // namespace zem::handhistory
