/*
 * Turns seeds into a reproducible deck: the players' seeds are hashed into one mix, the server
 * seed keys an HMAC stream over that mix, and the stream's words drive the shuffle. The card-code
 * functions translate between the ids in the deck and the table's text codes. checkHand derives
 * the deck again from revealed seeds, so a change to a byte order, a loop direction or the draw
 * rule here makes the same seeds give another deck.
 */
#include "fairdeal/FairDeck.h"

#include <utility>
#include <vector>

namespace zem::fair {

namespace {
// Indexed by rank - 2. Together with the order of kSuits this fixes the card ids, so reordering
// either table changes which card an id means.
constexpr const char* kRanks[13] = {"02", "03", "04", "05", "06", "07", "08", "09", "10", "_J", "_Q", "_K", "_A"};
constexpr char kSuits[4] = {'D', 'H', 'S', 'C'};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string toHex(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s;
    s.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        s += kDigits[b >> 4];
        s += kDigits[b & 15];
    }
    return s;
}

std::optional<Digest> digestFromHex(std::string_view hex) {
    Digest d{};
    // Checked before the loop, which reads up to hex[63] without further tests.
    if (hex.size() != d.size() * 2) return std::nullopt;
    for (size_t i = 0; i < d.size(); ++i) {
        const int hi = hexDigit(hex[2 * i]), lo = hexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        d[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return d;
}

Digest commitment(const Digest& serverSeed) { return sha256(serverSeed); }

Digest mixSeeds(std::span<const Digest> playerSeeds) {
    std::vector<uint8_t> all;
    all.reserve(playerSeeds.size() * sizeof(Digest));
    for (const Digest& s : playerSeeds) all.insert(all.end(), s.begin(), s.end());
    return sha256(all);
}

DeckStream::DeckStream(const Digest& serverSeed, const Digest& mix) : hmac_(serverSeed), mix_(mix) {}

void DeckStream::refill() {
    std::array<uint8_t, sizeof(Digest) + 4> message{};
    std::copy(mix_.begin(), mix_.end(), message.begin());
    for (int i = 0; i < 4; ++i) message[sizeof(Digest) + i] = static_cast<uint8_t>(counter_ >> (24 - 8 * i));
    block_ = hmac_.mac(message);
    ++counter_;
    used_ = 0;
}

uint32_t DeckStream::next() {
    // used_ starts at the block size, so the first call fills the block. A block is 32 bytes,
    // eight words, so used_ lands exactly on the size again.
    if (used_ == block_.size()) refill();
    uint32_t w = 0;
    for (int i = 0; i < 4; ++i) w = (w << 8) | block_[used_++];
    return w;
}

// `bound` must not be zero, as it is a divisor here. For 52, 2^32 leaves a remainder of 48, so
// words from 4294967248 up are drawn again.
uint32_t DeckStream::below(uint32_t bound) {
    // 2^32 mod bound words at the top are refused so that every residue is equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % bound);
    for (;;) {
        const uint32_t w = next();
        if (w < limit) return w % bound;
    }
}

DeckOrder deriveDeck(const Digest& serverSeed, const Digest& mix) {
    DeckOrder deck{};
    for (int i = 0; i < kCards; ++i) deck[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    DeckStream stream(serverSeed, mix);
    for (uint32_t i = kCards - 1; i > 0; --i) std::swap(deck[i], deck[stream.below(i + 1)]);
    return deck;
}

std::string cardCode(uint8_t id) {
    if (id >= kCards) return {};
    // Id 51 gives rank index 12 and suit index 3, hence "_AC".
    std::string s = kRanks[id / 4];
    s += kSuits[id % 4];
    return s;
}

int cardId(std::string_view code) {
    if (code.size() != 3) return -1;
    for (int r = 0; r < 13; ++r) {
        if (code.substr(0, 2) != kRanks[r]) continue;
        for (int s = 0; s < 4; ++s)
            if (code[2] == kSuits[s]) return r * 4 + s;
    }
    return -1;
}

}  // namespace zem::fair
