#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fairdeal/HandCheck.h"
#include "sfs/records/SfsFair.h"

// Follows the hands of the table as this client sees them, for the check against the seeds the
// server reveals after each one: the commitments, the seeds mixed in, the deal, the board and
// the hands shown. Only a hand followed from its deal notice is checked.
class FairWatch {
public:
    void setOwnUid(int64_t uid) { ownUid_ = uid; }
    // A new table, or the table joined again: nothing seen so far counts.
    void reset();

    // MF01. Returns the seed to send for the coming deal when `seated` (the same one again for
    // a commitment already answered), else empty.
    std::string announce(const std::string& commitment, bool seated);
    // MF02: a hand begins.
    void dealNotice(const std::string& commitment, std::vector<int64_t> uids);
    // MG01: the button, the seats dealt in and this player's hole cards (none while watching).
    void deal(int button, const std::vector<int>& seats, const std::vector<std::string>& hole, int ownSeat);
    // Board cards as they come (flop, turn, river), then MG10's five places (empty: not dealt).
    void board(const std::string& card);
    void endBoard(const std::vector<std::string>& five);
    // A hand shown at the showdown.
    void shown(int seat, const std::string& first, const std::string& second);
    // MF03: the check of the hand followed, or nullopt when none was.
    std::optional<SfsIngameFairCheck> reveal(const zem::fair::Reveal& reveal);

    // A fresh random seed as 64 hexadecimal digits; empty when the system gives no randomness.
    static std::string randomSeed();

private:
    zem::fair::SeenHand hand_;
    bool noticed_ = false;  // the deal notice of the hand came
    bool dealt_ = false;    // ... and its deal
    std::string announced_, ownSeed_;
    int64_t ownUid_ = 0;
};
