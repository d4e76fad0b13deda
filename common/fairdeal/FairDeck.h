#pragma once
// The deterministic deck of a provably fair hand: from the server's seed and the players'
// seeds to the order of all 52 cards. server/README.md documents it with test vectors.
#include "fairdeal/Hash.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zem::fair {

inline constexpr int kCards = 52;
// Card ids 0..51 in dealing order. A card's id is (rank - 2) * 4 + suit, suits diamonds,
// hearts, spades, clubs: 0 is the two of diamonds, 51 the ace of clubs.
using DeckOrder = std::array<uint8_t, kCards>;

// Lower-case hexadecimal.
std::string toHex(std::span<const uint8_t> bytes);
// Exactly 64 hexadecimal digits (either case) to 32 bytes; nullopt for anything else.
std::optional<Digest> digestFromHex(std::string_view hex);

// What the server announces before the deal: SHA-256 of its seed.
Digest commitment(const Digest& serverSeed);
// The players' part: SHA-256 of their seeds concatenated in the given order (none: SHA-256 of
// nothing).
Digest mixSeeds(std::span<const Digest> playerSeeds);

// The generator behind the shuffle: HMAC-SHA-256 keyed with the server seed over the mix and a
// 32-bit big-endian block counter from 0, read as 32-bit big-endian words.
class DeckStream {
public:
    DeckStream(const Digest& serverSeed, const Digest& mix);
    uint32_t next();
    // Uniform in [0, bound) by rejection: words at or above the largest multiple of bound that
    // fits in 2^32 are drawn again.
    uint32_t below(uint32_t bound);
    uint32_t blocks() const { return counter_; }

private:
    void refill();

    Hmac hmac_;
    Digest mix_;
    Digest block_{};
    uint32_t counter_ = 0;
    size_t used_ = sizeof(Digest);
};

// Fisher-Yates from the last position down: position i takes the card at a position j drawn
// uniformly from 0..i. The deck starts in card-id order.
DeckOrder deriveDeck(const Digest& serverSeed, const Digest& mix);

// The table protocol's three-character codes: "02D" .. "10C", "_JD", "_QH", "_KS", "_AC".
std::string cardCode(uint8_t id);
// -1 when the text names no card.
int cardId(std::string_view code);

}  // namespace zem::fair
