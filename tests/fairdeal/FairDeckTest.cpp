// The deck derivation against vectors computed independently from its written description,
// the hashes against their published vectors, and the shuffle's fairness.
#include "FairDeckStats.h"
#include "fairdeal/FairDeck.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace zem::fair;

namespace {

// A bad string is reported here with its text, and the test then goes on with an all-zero digest,
// because a fatal ASSERT cannot be used in a function that returns a value.
Digest hex(const std::string& h) {
    auto d = digestFromHex(h);
    EXPECT_TRUE(d) << h;
    return d.value_or(Digest{});
}

// Joins the codes in deal order with one space between them, the form in which the vectors write a
// deck, so a mismatch prints as two readable lists.
std::string codes(const DeckOrder& deck) {
    std::string s;
    for (uint8_t id : deck) s += (s.empty() ? "" : " ") + cardCode(id);
    return s;
}

// The span views the string without copying it. A temporary made from a literal lives only to the
// end of the full expression, which is long enough for a call that hashes at once.
std::span<const uint8_t> bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// The hex fields are compared as text with what toHex writes, so they must be in lower case. The
// players stand in mixing order, and an empty list is a valid case.
struct Vector {
    const char* server;
    std::vector<const char*> players;
    const char* commitment;
    const char* mix;
    const char* deck;
};

// The same vectors as server/README.md.
const Vector kVectors[] = {
    {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     {},
     "630dcd2966c4336691125448bbb25b4ff412a49c732db2c8abc1b8581bd710dd",
     "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
     "06C _KS _KD 03D _QC 09C _AH _QD 06D 10S 06S 03C _JH 07D _QH _QS 02S _AS 04H 10C 08H 07S 08C 05S 03S 08D "
     "_KH 07C 02H 06H 03H _JS 08S 02D _AC 05C 05H 04S 10D _JD 02C 09D 09S 04D _KC 05D 09H 07H _AD _JC 10H 04C"},
    {"ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
     {"1111111111111111111111111111111111111111111111111111111111111111",
      "2222222222222222222222222222222222222222222222222222222222222222"},
     "af9613760f72635fbdb44a5a0a63c39f12af30f950a6ee5c971be188e89c4051",
     "5189c77d29fe5d546a045ec46986852785fea5c13ac7da9c115ff5fb6edf817c",
     "07H 10C 04S _AH 07C 04C 09D 10D 08D 02H 09H _KS _AC 10H 06H 04H _KH _AS _KD 05C _JD 08H 02D _KC 10S _JC "
     "03S 09S 07D 02C 07S _QC _JS 05S _JH 05H 04D 08S 06S 03C 08C 06D 02S _AD _QH 03D 05D _QS 09C 03H 06C _QD"},
};

}  // namespace

TEST(FairDeck, HashesMatchTheirPublishedVectors) {
    // FIPS 180-2 "abc" and RFC 4231 test case 2.
    EXPECT_EQ(toHex(sha256(bytes("abc"))), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The key's temporary string is gone after this statement, so Hmac must have finished with the
    // span when its constructor returns.
    Hmac jefe(bytes("Jefe"));
    EXPECT_EQ(toHex(jefe.mac(bytes("what do ya want for nothing?"))),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // The key stays set for the next message.
    EXPECT_EQ(toHex(jefe.mac(bytes("what do ya want for nothing?"))),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(FairDeck, SeedsGiveTheDocumentedDecks) {
    for (const auto& v : kVectors) {
        std::vector<Digest> players;
        for (const char* p : v.players) players.push_back(hex(p));
        const Digest server = hex(v.server);
        // The commitment depends on the server seed alone and the mix on the player seeds alone.
        // Checked before the deck, they show which step of the derivation went wrong.
        EXPECT_EQ(toHex(commitment(server)), v.commitment);
        EXPECT_EQ(toHex(mixSeeds(players)), v.mix);
        EXPECT_EQ(codes(deriveDeck(server, mixSeeds(players))), v.deck);
    }
}

TEST(FairDeck, EveryInputChangesTheDeck) {
    const Digest server = hex(kVectors[1].server);
    // The second vector is used because it has two player seeds, which the reordered and the
    // dropped cases need.
    const Digest a = hex(kVectors[1].players[0]), b = hex(kVectors[1].players[1]);
    const DeckOrder base = deriveDeck(server, mixSeeds(std::vector{a, b}));
    Digest otherServer = server;
    // One bit is flipped in the last byte here and one in the first byte of a player seed below,
    // so a derivation that skipped either end would be caught.
    otherServer[31] ^= 1;
    Digest otherA = a;
    otherA[0] ^= 0x80;
    EXPECT_NE(deriveDeck(otherServer, mixSeeds(std::vector{a, b})), base);
    EXPECT_NE(deriveDeck(server, mixSeeds(std::vector{otherA, b})), base);
    EXPECT_NE(deriveDeck(server, mixSeeds(std::vector{b, a})), base) << "the order of the seeds counts";
    EXPECT_NE(deriveDeck(server, mixSeeds(std::vector{a})), base) << "a dropped seed counts";
    // The set drops duplicates, so 52 entries mean that no card is dealt twice.
    std::set<uint8_t> all(base.begin(), base.end());
    EXPECT_EQ(all.size(), 52u);
}

TEST(FairDeck, HexAndCardCodesReadOnlyWhatTheyWrite) {
    const Digest d = hex(kVectors[0].server);
    EXPECT_EQ(digestFromHex(toHex(d)), d);
    EXPECT_EQ(digestFromHex("000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F"), d);
    // In turn: empty, too short, a digit that is not hex, one byte too many, and a leading space
    // at the right length, which a lenient number parser would skip.
    for (const char* bad : {"", "00", "zz0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
                            "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f00",
                            " 00102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"})
        EXPECT_FALSE(digestFromHex(bad)) << bad;
    // The round trip alone would also pass with the cards numbered in another order, so the two
    // ends are pinned below.
    for (int id = 0; id < kCards; ++id) EXPECT_EQ(cardId(cardCode(static_cast<uint8_t>(id))), id);
    EXPECT_EQ(cardCode(0), "02D");
    EXPECT_EQ(cardCode(51), "_AC");
    for (const char* bad : {"", "AS", "_AX", "11H", "_as", "02DD"}) EXPECT_EQ(cardId(bad), -1) << bad;
}

// Rejection sampling: with a bound of 3 * 2^30, taking the word modulo the bound without
// rejecting would put half of the draws below 2^30 instead of a third.
TEST(FairDeck, DrawsBelowABoundAreUnbiased) {
    // The seeds are fixed, so the draws are the same on every run and the tolerance below cannot
    // fail by chance now and then.
    DeckStream stream(hex(kVectors[0].server), hex(kVectors[0].mix));
    constexpr uint32_t kBound = 3u << 30;
    constexpr int kDraws = 30000;
    int low = 0;
    for (int i = 0; i < kDraws; ++i) {
        const uint32_t v = stream.below(kBound);
        ASSERT_LT(v, kBound);
        low += v < (1u << 30) ? 1 : 0;
    }
    // The standard deviation of this share is about 0.0027, so 0.015 leaves more than five of
    // them, while the biased share of a half would be off by 0.167.
    EXPECT_NEAR(low / double(kDraws), 1.0 / 3.0, 0.015);
}

// The quick fairness check of the derivation (the long run takes a million decks): it passes,
// and the same count over as many decks rejects the naive shuffle fed by the same words.
TEST(FairDeck, CardPositionsFitTheUniformDistribution) {
    // Each card is expected about 1154 times in each position (60000 / 52).
    constexpr uint64_t kDecks = 60000;
    const auto fair = fairdeckFit(kDecks, 1);
    EXPECT_GT(fair.p, 0.01) << "statistic " << fair.statistic;
    uint64_t n = 0;
    const auto naive = zem::holdem::test::shuffleFit(kDecks, [&](std::array<zem::holdem::Card, 52>& c) {
        DeckStream s(seedNumber(n++, 2), Digest{});
        // Each swap picks from all 52 places, giving 52^52 equally likely paths, which cannot
        // divide evenly among 52! orders. With three cards it would be 27 paths for 6 orders.
        for (uint32_t i = 0; i < 52; ++i) std::swap(c[i], c[s.below(52)]);
    });
    EXPECT_LT(naive.p, 1e-6) << "statistic " << naive.statistic;
}
