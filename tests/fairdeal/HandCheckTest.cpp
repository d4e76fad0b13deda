// The client's check of a hand it saw: the honest hand passes, and each thing a dishonest or
// broken server could change fails with a reason.
#include "fairdeal/FairDeck.h"
#include "fairdeal/HandCheck.h"
#include "fairdeal/HandProof.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace zem::fair;

namespace {

const std::string kServer(64, 'f');
const std::string kSeed7(64, '1');
const std::string kSeed9(64, '2');
const std::string kCommitment = "af9613760f72635fbdb44a5a0a63c39f12af30f950a6ee5c971be188e89c4051";

// The second vector of the README dealt at a table with seats 1, 3, 5 and 8 in and the button on
// 3: seat 5 gets the first two cards (07H 10C), seat 8 the next (04S _AH), then seat 1 (07C 04C)
// and seat 3 (09D 10D); the board is 08D 02H 09H _KS _AC.
SeenHand honestHand() {
    SeenHand s;
    s.announced = s.committed = kCommitment;
    s.mixedUids = {7, 9};
    s.button = 3;
    for (int seat : {1, 3, 5, 8}) s.dealtIn[static_cast<size_t>(seat - 1)] = true;
    s.holes = {{3, {"09D", "10D"}}, {5, {"07H", "10C"}}};
    s.board = {"08D", "02H", "09H", "_KS", "_AC"};
    s.ownUid = 7;
    s.ownSeed = kSeed7;
    return s;
}

Reveal honestReveal() { return {kServer, {{7, kSeed7}, {9, kSeed9}}}; }

}  // namespace

TEST(HandCheck, TheHonestHandVerifiesEveryCardSeen) {
    const CheckResult r = checkHand(honestHand(), honestReveal());
    EXPECT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.cardsChecked, 9);

    // A watcher of a hand won before the flop saw no card, and only the commitment is checked.
    SeenHand watcher = honestHand();
    watcher.holes.clear();
    watcher.board.clear();
    watcher.ownUid = 0;
    watcher.ownSeed.clear();
    EXPECT_TRUE(checkHand(watcher, honestReveal()).ok);
}

TEST(HandCheck, PositionsFollowTheSeatsClockwiseFromTheButton) {
    std::array<bool, kSeats> in{};
    for (int seat : {1, 3, 5, 8}) in[static_cast<size_t>(seat - 1)] = true;
    const DealPositions p = dealPositions(3, in);
    EXPECT_EQ(p.firstHole[4], 0);
    EXPECT_EQ(p.firstHole[7], 2);
    EXPECT_EQ(p.firstHole[0], 4);
    EXPECT_EQ(p.firstHole[2], 6);
    EXPECT_EQ(p.firstHole[1], -1);
    EXPECT_EQ(p.board, 8);
    // A dead button on an empty seat: the first seat after it is dealt first.
    EXPECT_EQ(dealPositions(2, in).firstHole[2], 0);
    EXPECT_EQ(dealPositions(10, in).firstHole[0], 0);
}

TEST(HandCheck, AnyChangedSeedCardOrCommitmentFails) {
    struct Case {
        const char* what;
        std::function<void(SeenHand&, Reveal&)> change;
    };
    const Case cases[] = {
        {"another server seed", [](SeenHand&, Reveal& r) { r.serverSeed[63] = 'e'; }},
        {"a server seed that is no hex", [](SeenHand&, Reveal& r) { r.serverSeed = "secret"; }},
        {"a wrong commitment at the deal", [](SeenHand& s, Reveal&) { s.committed[0] = '0'; }},
        {"no commitment before the deal", [](SeenHand& s, Reveal&) { s.committed.clear(); }},
        {"a commitment changed after the seeds", [](SeenHand& s, Reveal&) { s.announced[5] = '0'; }},
        {"another player's seed", [](SeenHand&, Reveal& r) { r.playerSeeds[1].seed[10] = '3'; }},
        {"this player's own seed replaced", [](SeenHand&, Reveal& r) { r.playerSeeds[0].seed = kSeed9; }},
        {"a seed dropped", [](SeenHand&, Reveal& r) { r.playerSeeds.pop_back(); }},
        {"the seeds reordered", [](SeenHand&, Reveal& r) { std::swap(r.playerSeeds[0], r.playerSeeds[1]); }},
        {"a changed hole card", [](SeenHand& s, Reveal&) { s.holes[0].cards[1] = "_AS"; }},
        {"a changed shown card", [](SeenHand& s, Reveal&) { s.holes[1].cards[0] = "10C"; }},
        {"a changed board card", [](SeenHand& s, Reveal&) { s.board[3] = "_KH"; }},
        {"a board card that is no card", [](SeenHand& s, Reveal&) { s.board[0] = "??"; }},
        {"cards of a seat not dealt in", [](SeenHand& s, Reveal&) { s.holes[0].seat = 2; }},
        {"another button", [](SeenHand& s, Reveal&) { s.button = 5; }},
        {"another set of seats", [](SeenHand& s, Reveal&) { s.dealtIn[9] = true; }},
        {"no button", [](SeenHand& s, Reveal&) { s.button = 0; }},
    };
    for (const auto& c : cases) {
        SeenHand s = honestHand();
        Reveal r = honestReveal();
        c.change(s, r);
        const CheckResult result = checkHand(s, r);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_FALSE(result.reason.empty()) << c.what;
    }
}

TEST(HandProof, AnExportedHandReadsBackAndChecksTheSame) {
    const HandProof proof{honestHand(), honestReveal()};
    std::string error;
    const auto back = proofFromJson(proofToJson(proof), error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(checkHand(back->seen, back->reveal).ok);
    EXPECT_EQ(proofToJson(*back), proofToJson(proof));

    for (const char* bad : {"", "[]", "{\"commitment\":1}", "{\"commitment\":\"x\"}",
                            R"({"commitment":"a","server_seed":"b","player_seeds":[],"mixed_uids":[],"button":1,
                                "dealt_in":[11],"hole_cards":[],"board":[]})",
                            R"({"commitment":"a","server_seed":"b","player_seeds":[],"mixed_uids":[],"button":1,
                                "dealt_in":[1],"hole_cards":[{"seat":1,"cards":["02D"]}],"board":[]})"}) {
        error.clear();
        EXPECT_FALSE(proofFromJson(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}
