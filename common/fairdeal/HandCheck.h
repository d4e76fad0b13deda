#pragma once
// Checks a hand that a player saw against the seeds revealed after it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zem::fair {

inline constexpr int kSeats = 10;

// What one player saw of a hand, and what it sent into it. Seats are numbered 1..10.
struct SeenHand {
    std::string announced;           // commitment announced before the players' seeds (empty: none seen)
    std::string committed;           // commitment of the deal notice, just before the cards
    std::vector<int64_t> mixedUids;  // whose seeds the deal notice said were mixed in, in order
    int button = 0;                  // the deal's button seat
    std::array<bool, kSeats> dealtIn{};
    struct Hole {
        int seat = 0;
        std::array<std::string, 2> cards;
    };
    std::vector<Hole> holes;         // its own hole cards and those shown at the showdown
    std::vector<std::string> board;  // board cards in the order they came (up to five)
    int64_t ownUid = 0;
    std::string ownSeed;  // the seed this player sent for the hand (empty: none)
};

// What the server revealed after the hand.
struct Reveal {
    std::string serverSeed;
    struct PlayerSeed {
        int64_t uid = 0;
        std::string seed;
    };
    std::vector<PlayerSeed> playerSeeds;
};

struct CheckResult {
    bool ok = false;
    std::string reason;  // for the log: what did not match
    int cardsChecked = 0;
};

// Where each dealt card sits in the deck: two cards to each seat dealt in, one seat after the
// other clockwise from the seat after the button, then the five board cards.
struct DealPositions {
    std::array<int, kSeats> firstHole{};  // deck position of the seat's first card, -1 when not dealt in
    int board = 0;                        // deck position of the first board card
};
DealPositions dealPositions(int button, const std::array<bool, kSeats>& dealtIn);

// The commitments match the seed, the seeds are the ones mixed in (this player's own among
// them), and every card seen is the card the derived deck puts there.
CheckResult checkHand(const SeenHand& seen, const Reveal& reveal);

}  // namespace zem::fair
