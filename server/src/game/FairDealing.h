#pragma once
#include "fairdeal/FairDeck.h"
#include "holdem/Deck.h"
#include "zone/Reply.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zem::holdem {
class Rng;
}

namespace zem::server {

// The provably fair deal of one table. Before the players are asked for their seeds the table
// commits to a fresh server seed for the next hand (MF01); the players' seeds that come in
// (RF01) are mixed into the deck; the deal notice (MF02) repeats the commitment and names the
// mixed seeds; after the hand the seed and the players' seeds are revealed (MF03).
class FairDealing {
public:
    // At most this many players' seeds go into one deck (one per seat, and some to spare for
    // seats that changed hands during the countdown).
    static constexpr size_t kMaxPlayerSeeds = 16;

    // `rng` gives the server seeds: the system's generator for real deals.
    explicit FairDealing(holdem::Rng& rng) : rng_(rng) {}

    // MF01: the commitment to the next hand's seed, drawn now unless one is still unused.
    Reply commitment();
    // A seated player's seed for the next hand (64 hexadecimal digits); a later one from the
    // same player replaces it. False when it is refused (malformed, no commitment out, full).
    bool addPlayerSeed(int64_t uid, std::string_view hex);
    // The deck of the next hand, from its seed and the players' seeds so far.
    holdem::Deck deck();
    // The hand is dealt from that deck: the seeds now belong to it.
    void startHand();
    // MF02, the deal notice of the hand being played.
    Reply dealNotice() const;
    // After the hand's end: its seeds are done with. MF03 when `wanted` (somebody listens) and
    // a hand was dealt since the last end.
    std::optional<Reply> endHand(bool wanted);
    // The running hand was called off: its seeds are dropped unrevealed.
    void dropHand() { current_.reset(); }

private:
    struct Seeds {
        fair::Digest server{};
        std::vector<std::pair<int64_t, fair::Digest>> players;
        fair::Digest mix() const;
    };
    void ensurePending();

    holdem::Rng& rng_;
    std::optional<Seeds> pending_;  // committed for the next hand
    std::optional<Seeds> current_;  // of the hand being played
};

}  // namespace zem::server
