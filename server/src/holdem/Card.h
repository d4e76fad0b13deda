#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zem::holdem {

// Card suits, in the order the table protocol numbers them (diamonds 1 ... clubs 4, minus one).
enum class Suit : uint8_t { Diamonds = 0, Hearts = 1, Spades = 2, Clubs = 3 };

// One playing card, stored as a number 0..51: (rank - 2) * 4 + suit.
// Ranks run 2..14 (jack 11, queen 12, king 13, ace 14).
class Card {
public:
    static constexpr int kCount = 52;

    constexpr Card() = default;
    constexpr explicit Card(uint8_t id) : id_(id) {}
    constexpr Card(int rank, Suit suit) : id_(static_cast<uint8_t>((rank - 2) * 4 + static_cast<int>(suit))) {}

    constexpr uint8_t id() const { return id_; }
    // 2..14, ace high.
    constexpr int rank() const { return id_ / 4 + 2; }
    constexpr Suit suit() const { return static_cast<Suit>(id_ % 4); }

    // Three-character code of the table protocol: "02H" .. "10S", "_JD", "_QC", "_KH", "_AS".
    std::string code() const;
    // Reads a three-character code; nullopt when it names no card.
    static std::optional<Card> fromCode(std::string_view code);

    friend constexpr bool operator==(Card a, Card b) = default;
    friend constexpr auto operator<=>(Card a, Card b) = default;

private:
    uint8_t id_ = 0;
};

}  // namespace zem::holdem
