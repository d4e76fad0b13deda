// Provably fair dealing through the wire: the commitment comes before the players' seeds and
// the cards, the seed only after the hand's end, and what is revealed deals exactly the hand.
#include "ServerFixture.h"
#include "fairdeal/FairDeck.h"
#include "fairdeal/HandCheck.h"

#include <algorithm>
#include <map>

namespace zemtest {
namespace {

using zem::fair::Reveal;
using zem::fair::SeenHand;

// The tests share one path: play() drives the table and passes each reveal to checkAgainstTable(),
// which appends to `mixed` and `reveals`. A test reads those two only after play() has returned.
class FairDealingTest : public ServerFixture {
protected:
    static constexpr int kFamily = 0;

    // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and so
    // compile only in functions returning void.
    Client seated() {
        Client c = guest();
        req(c, "R015", {std::to_string(kFamily)});
        EXPECT_GT(c.user->seat, 0);
        return c;
    }

    // Builds 64 hex digits, 32 for the uid and 32 for the hand, so each pair has its own seed; the
    // 65th byte of the buffer holds the terminating zero. Uid 2 and hand 1 give 31 zeros, "2", 31
    // zeros, "1".
    static std::string seedOf(int64_t uid, int hand) {
        char buf[65];
        std::snprintf(buf, sizeof buf, "%032llx%032x", static_cast<unsigned long long>(uid), hand);
        return buf;
    }

    // Plays `hands` hands: each client answers a commitment with its seed (when `sendSeeds`) and
    // checks or calls when its turn comes. Every reveal is checked against the hand the table
    // dealt: all hole cards and the whole board.
    void play(std::vector<Client*> clients, int hands, bool sendSeeds) {
        Table* t = clients[0]->user->table;
        // The next log entry to read for each client. A missing key starts at 0, so a commitment
        // announced before play() was called is still answered in the first pass.
        std::map<Client*, size_t> read;
        int revealed = 0;
        // The step limit ends a run in which hands stop finishing; the count after the loop then
        // reports the failure.
        for (int step = 0; step < 200'000 && revealed < hands; ++step) {
            if (!scheduler.runNext()) break;
            for (Client* c : clients) {
                auto& log = c->sink->log;
                // `i` is a reference into the map, so an entry handled in one step is not handled
                // again in the next.
                for (size_t& i = read[c]; i < log.size(); ++i) {
                    const auto& e = log[i];
                    if (e.code == "MF01" && sendSeeds && c->user->seat > 0)
                        req(*c, "RF01", {seedOf(c->user->account.uid, t->handsPlayed())});
                    // The reveal is counted from the first client's log alone; counting it for
                    // each client would end the loop too early. It is checked at once, while the
                    // table still holds the hand it belongs to.
                    if (e.code == "MF03" && c == clients[0]) {
                        checkAgainstTable(*t, e.values);
                        ++revealed;
                    }
                }
            }
            if (t->hand() && !t->hand()->finished() && t->phase() == Table::Phase::Playing) {
                // toAct() counts seats from 0 and User::seat from 1, so 2 here means the client in
                // seat 3. These clients check or call and never fold.
                const int who = t->hand()->toAct();
                for (Client* c : clients)
                    if (c->user->seat == who + 1)
                        req(*c, t->hand()->legalActions().canCheck ? "RG03" : "RG02", {std::to_string(t->token())});
            }
        }
        EXPECT_EQ(revealed, hands);
    }

    // The reveal (server seed, count, uid and seed pairs) against the table's hand.
    void checkAgainstTable(const Table& t, const std::vector<std::string>& v) {
        // A fatal assertion here leaves only this function, and play() still counts the reveal.
        // The tests therefore also check the size of `reveals`, which grows only when the end is
        // reached.
        ASSERT_TRUE(t.hand());
        const auto& h = *t.hand();
        Reveal r;
        r.serverSeed = v.at(0);
        const size_t n = std::stoul(v.at(1));
        // Two players' seeds make six values: the server seed, "2", then uid, seed, uid, seed.
        ASSERT_EQ(v.size(), 2 + 2 * n);
        SeenHand s;
        for (size_t k = 0; k < n; ++k) {
            r.playerSeeds.push_back({std::stoll(v[2 + 2 * k]), v[3 + 2 * k]});
            s.mixedUids.push_back(r.playerSeeds.back().uid);
        }
        // Computed from the revealed seed itself, so this check alone cannot notice a seed that
        // differs from the announced commitment. The first test compares the two from the clients'
        // logs.
        s.committed = zem::fair::toHex(zem::fair::commitment(*zem::fair::digestFromHex(r.serverSeed)));
        s.button = h.button() + 1;
        for (int i = 0; i < zem::holdem::kMaxSeats; ++i) {
            if (!h.seat(i).dealtIn) continue;
            s.dealtIn[static_cast<size_t>(i)] = true;
            // Seats in `holes` and the button count from 1, while `dealtIn` is indexed from 0.
            s.holes.push_back({i + 1, {h.seat(i).hole[0].code(), h.seat(i).hole[1].code()}});
        }
        for (const auto& c : h.boardCards()) s.board.push_back(c.code());
        const auto result = zem::fair::checkHand(s, r);
        EXPECT_TRUE(result.ok) << result.reason;
        // Two hole cards for each seat dealt in and five for the board: 9 for two players.
        EXPECT_EQ(result.cardsChecked, 2 * static_cast<int>(s.holes.size()) + 5);
        mixed.push_back(s.mixedUids);
        reveals.push_back(r);
    }

    // Both vectors grow together, so index k means the same hand in each.
    std::vector<std::vector<int64_t>> mixed;
    std::vector<Reveal> reveals;
};

// The hands are played first and the logs walked afterwards, because searching the earlier replies
// for a seed needs the seed that only the reveal gives.
TEST_F(FairDealingTest, EveryHandIsCommittedBeforeItsCardsAndRevealedOnlyAfterItsEnd) {
    Client a = seated();
    Client b = seated();
    Client watcher = guest();
    req(watcher, "R015", {std::to_string(kFamily)});
    req(watcher, "R010", {"0"});
    ASSERT_EQ(watcher.user->table, a.user->table);
    play({&a, &b, &watcher}, 4, true);
    ASSERT_EQ(reveals.size(), 4u);

    // Both players' seeds went into every deck, in the order they came, as sent.
    for (size_t k = 0; k < reveals.size(); ++k) {
        EXPECT_EQ(mixed[k].size(), 2u) << "hand " << k;
        for (const auto& ps : reveals[k].playerSeeds)
            EXPECT_TRUE(ps.uid == a.user->account.uid || ps.uid == b.user->account.uid);
    }

    for (Client* c : {&a, &b, &watcher}) {
        const auto& log = c->sink->log;
        size_t hand = 0;
        std::string committed;  // of the hand being dealt
        bool ended = false;
        // Stops at the last collected reveal, since `reveals[hand]` would otherwise run past the
        // end.
        for (size_t i = 0; i < log.size() && hand < reveals.size(); ++i) {
            const auto& e = log[i];
            const std::string seed = reveals[hand].serverSeed;
            // Until the reveal no value anywhere carries the hand's seed.
            for (const auto& value : e.values)
                if (e.code != "MF03") {
                    ASSERT_EQ(value.find(seed), std::string::npos) << e.code << " before the reveal";
                }
            // Keeps the first commitment since the last reveal; if a different one were dealt
            // from, the comparison at MF02 would fail.
            if (e.code == "MF01" && committed.empty()) committed = e.values.at(0);
            if (e.code == "MF02") {
                EXPECT_EQ(e.values.at(0), committed) << "the deal's commitment is the one announced";
                ASSERT_LT(i + 2, log.size());
                EXPECT_EQ(log[i + 2].code, "MG01") << "the deal notice comes with the deal";
            }
            if (e.code == "MG01") {
                ASSERT_FALSE(committed.empty()) << "cards before a commitment";
            }
            if (e.code == "MG10") ended = true;
            if (e.code == "MF03") {
                EXPECT_TRUE(ended) << "revealed before the end";
                EXPECT_EQ(e.values.at(0), seed);
                EXPECT_EQ(zem::fair::toHex(zem::fair::commitment(*zem::fair::digestFromHex(seed))), committed);
                ++hand;
                // Emptied so that the next hand needs a commitment of its own before its cards.
                committed.clear();
                ended = false;
            }
        }
        EXPECT_EQ(hand, reveals.size());
    }
}

TEST_F(FairDealingTest, SeedsThatDoNotFitAreLeftOutWithoutAnError) {
    Client a = seated();
    Client b = seated();
    Client watcher = guest();
    req(watcher, "R015", {std::to_string(kFamily)});
    req(watcher, "R010", {"0"});
    ASSERT_FALSE(a.sink->of("MF01").empty()) << "the countdown carries the commitment";
    // Cleared only after the commitment was looked for, so that whatever is logged from here on
    // would be a reply to a seed.
    a.sink->clear();
    b.sink->clear();
    watcher.sink->clear();
    req(a, "RF01", {"zz"});
    // Two values where one seed is expected, so neither may count.
    req(a, "RF01", {seedOf(1, 1), seedOf(1, 2)});
    req(watcher, "RF01", {seedOf(3, 1)});  // not seated
    req(b, "RF01", {seedOf(2, 1)});
    req(b, "RF01", {seedOf(2, 2)});  // replaces the first
    for (Client* c : {&a, &b, &watcher}) EXPECT_TRUE(c->sink->log.empty()) << "no reply to a seed";
    // With `sendSeeds` false play() adds no seeds of its own, which would hide what became of
    // those sent above.
    play({&a, &b}, 1, false);
    ASSERT_EQ(reveals.size(), 1u);
    ASSERT_EQ(reveals[0].playerSeeds.size(), 1u);
    EXPECT_EQ(reveals[0].playerSeeds[0].uid, b.user->account.uid);
    EXPECT_EQ(reveals[0].playerSeeds[0].seed, seedOf(2, 2));
}

}  // namespace
}  // namespace zemtest
