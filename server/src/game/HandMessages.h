#pragma once
#include "holdem/Hand.h"
#include "zone/Reply.h"

#include <string>

namespace zem::server {

struct Account;
class Table;
struct User;

// Builds the value lists of the table replies from the table and its hand.
class HandMessages {
public:
    // The public profile block of a player, in the order the client reads it.
    static void profile(Reply& r, const Account& a);
    // Button codes and amounts for the seat to act.
    static void buttons(Reply& r, const holdem::Hand& hand);
    // Pot and side pots: the main pot, then s and the s side pots.
    static void pots(Reply& r, const holdem::Hand& hand);

    static Reply newPlayer(const Table& t, int index);                               // M008
    static Reply join(const Table& t, const User& viewer, bool rejoin);              // M009
    static Reply switchSpect(const Table& t, int seatNumber);                        // M016
    static Reply exitUser(int seatNumber, bool robot);                               // M011
    static Reply deal(const Table& t, const User& viewer);                           // MG01
    static Reply firstTurn(const Table& t, int seconds);                             // MG02
    static Reply flop(const Table& t, const holdem::ActionOutcome& o, int seconds);  // MG03
    static Reply turn(const Table& t, const holdem::ActionOutcome& o, int seconds);  // MG04
    static Reply end(const Table& t, const holdem::ActionOutcome& o);                // MG10
    static Reply startProfiles(const Table& t, const User& viewer);                  // M014
    static Reply endProfiles(const Table& t, const User& viewer);                    // M015
    // MG05: the seat's chance to win against the players still in, and its hand rank so far.
    static Reply chance(const holdem::Hand& hand, int index, uint64_t seed);
    static std::string bestHandText(const holdem::BestHand& b);
};

}  // namespace zem::server
