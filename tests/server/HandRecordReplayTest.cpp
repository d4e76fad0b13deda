// Hands played by the engine and the house players' brains, written down by the table's record
// builder, sent through the record's JSON form and replayed: at every step the replay must show
// the engine's table, and at the end its stacks, pots and winners.
#include "SimulatedTable.h"
#include "handhistory/HandRecordJson.h"
#include "handhistory/Replay.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace zem::server {
namespace {

namespace hh = zem::handhistory;
using holdem::Chips;
using holdem::kMaxSeats;

// The engine's table right after one action.
struct Snapshot {
    holdem::ActionOutcome outcome;
    std::array<Chips, kMaxSeats> stack{}, bet{};
    std::array<bool, kMaxSeats> folded{};
    int toAct = -1;
    std::vector<holdem::Pot> pots;
};

void expectSeat(const hh::SeatView& v, const Snapshot& s, const std::string& where) {
    const size_t i = static_cast<size_t>(v.seat - 1);
    EXPECT_EQ(v.stack, s.stack[i]) << where << " seat " << v.seat;
    EXPECT_EQ(v.bet, s.bet[i]) << where << " seat " << v.seat;
    EXPECT_EQ(v.folded, s.folded[i]) << where << " seat " << v.seat;
}

// Replays one played hand and compares it with what the engine did; returns false at the first
// difference so that a broken replay reports one hand, not thousands.
bool replayMatches(const holdem::Hand& hand, const hh::HandRecord& written, const std::vector<Snapshot>& snaps,
                   int handNo) {
    const std::string where = "hand " + std::to_string(handNo);
    std::string error;
    auto read = hh::HandRecordJson::parse(hh::HandRecordJson::write(written).dump(), &error);
    EXPECT_TRUE(read) << where << ": " << error;
    if (!read) return false;
    const hh::Replay replay(*read);
    EXPECT_TRUE(replay.ok()) << where << ": " << replay.error();

    // Who is to act: the deal names the engine's first player, and every step before an action
    // names the player who takes it.
    EXPECT_EQ(replay.at(0).kind, hh::StepKind::Deal);
    size_t seen = 0;
    for (size_t k = 0; k < replay.size(); ++k) {
        const auto& step = replay.at(k);
        if (step.kind != hh::StepKind::Action) continue;
        const auto& a = read->actions[static_cast<size_t>(step.action)];
        EXPECT_EQ(replay.at(k - 1).toAct, a.seat) << where << " step " << k;
        const Snapshot& s = snaps.at(seen++);
        EXPECT_EQ(a.seat, s.outcome.seat + 1) << where;
        if (!s.outcome.roundEnded) {
            for (const auto& v : step.seats) expectSeat(v, s, where + " action " + std::to_string(seen));
            EXPECT_EQ(step.toAct, s.toAct + 1) << where;
        } else if (!s.outcome.handEnded) {
            // The round closed: the next step gathers the bets (uncalled chips back) and deals.
            const auto& next = replay.at(k + 1);
            EXPECT_EQ(next.kind, hh::StepKind::Board) << where;
            for (const auto& v : next.seats) expectSeat(v, s, where + " street after " + std::to_string(seen));
            EXPECT_EQ(next.pots.size(), s.pots.size()) << where;
            for (size_t p = 0; p < std::min(next.pots.size(), s.pots.size()); ++p) {
                EXPECT_EQ(next.pots[p].amount, s.pots[p].amount) << where << " pot " << p;
                std::vector<int> eligible;
                for (int e : s.pots[p].eligible) eligible.push_back(e + 1);
                EXPECT_EQ(next.pots[p].eligible, eligible) << where << " pot " << p;
            }
        }
    }
    EXPECT_EQ(seen, snaps.size()) << where;

    // The end: every stack, every pot with its players, winners and shares.
    const auto& last = replay.last();
    EXPECT_TRUE(last.finished) << where;
    EXPECT_EQ(last.toAct, 0) << where;
    EXPECT_EQ(last.board.size(), hand.board().size()) << where;
    for (const auto& v : last.seats) {
        EXPECT_EQ(v.stack, hand.seat(v.seat - 1).stack) << where << " seat " << v.seat;
        EXPECT_EQ(v.won, hand.result().won[static_cast<size_t>(v.seat - 1)]) << where << " seat " << v.seat;
    }
    const auto& pots = hand.result().pots;
    EXPECT_EQ(last.pots.size(), pots.size()) << where;
    for (size_t p = 0; p < std::min(last.pots.size(), pots.size()); ++p) {
        EXPECT_TRUE(last.pots[p].awarded) << where;
        EXPECT_EQ(last.pots[p].amount, pots[p].amount) << where << " pot " << p;
        EXPECT_EQ(last.pots[p].winners.size(), pots[p].winners.size()) << where << " pot " << p;
        if (last.pots[p].winners.size() != pots[p].winners.size()) return false;
        for (size_t w = 0; w < pots[p].winners.size(); ++w) {
            EXPECT_EQ(last.pots[p].winners[w].seat, pots[p].winners[w] + 1) << where << " pot " << p;
            EXPECT_EQ(last.pots[p].winners[w].amount, pots[p].shares[w]) << where << " pot " << p;
            EXPECT_EQ(last.pots[p].winners[w].hand.empty(), pots[p].winningRank == 0) << where << " pot " << p;
        }
    }
    if (::testing::Test::HasFailure()) std::printf("%s\n", hh::HandRecordJson::write(written).dump(1).c_str());
    return !::testing::Test::HasFailure();
}

TEST(HandRecordReplay, ThousandsOfSimulatedHandsReplayToTheEngine) {
    zemtest::SimulatedTable table(20270102);
    int played = 0, showdowns = 0, sidePots = 0, runOuts = 0, deadSmall = 0;
    for (int handNo = 0; handNo < 4000; ++handNo) {
        std::vector<Snapshot> snaps;
        const bool dealt = table.playHand([&](const holdem::Hand& hand, const holdem::ActionOutcome& o) {
            Snapshot s;
            s.outcome = o;
            for (int i = 0; i < kMaxSeats; ++i) {
                s.stack[static_cast<size_t>(i)] = hand.seat(i).stack;
                s.bet[static_cast<size_t>(i)] = hand.seat(i).bet;
                s.folded[static_cast<size_t>(i)] = hand.seat(i).folded;
            }
            s.toAct = hand.toAct();
            if (!hand.finished()) s.pots = hand.pots();
            snaps.push_back(std::move(s));
        });
        if (!dealt) continue;
        const holdem::Hand& hand = table.hand();
        if (!replayMatches(hand, table.record(), snaps, handNo)) return;
        ++played;
        showdowns += hand.result().showdown ? 1 : 0;
        sidePots += hand.result().pots.size() > 1 ? 1 : 0;
        runOuts += hand.result().showdown && !snaps.empty() && snaps.back().outcome.cardsDealt >= 2 ? 1 : 0;
        deadSmall += hand.smallBlindSeat() < 0 ? 1 : 0;
    }
    // The run covered what it is meant to cover.
    EXPECT_GT(played, 3000);
    EXPECT_GT(showdowns, 500);
    EXPECT_GT(sidePots, 100);
    EXPECT_GT(runOuts, 50);
    EXPECT_GT(deadSmall, 10);
    std::printf("%d hands: %d showdowns, %d with side pots, %d run-outs, %d dead small blinds\n", played, showdowns,
                sidePots, runOuts, deadSmall);
}

}  // namespace
}  // namespace zem::server
