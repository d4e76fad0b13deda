// Thousands of hands without pacing: bankrolls, stacks and pots only change by recorded credits.
#include "ServerFixture.h"
#include "Simulation.h"

#include <random>

namespace zemtest {
namespace {

class ConservationTest : public ServerFixture {
protected:
    ConservationTest() : ServerFixture(Pacing::none()) {}

    int64_t minFunds() {
        auto q = db.prepare("SELECT MIN(total_funds) FROM profiles");
        q.step();
        return q.getInt(0);
    }

    // Chips at every table never exceed what their owners hold.
    void checkTables() {
        for (Table* t : game->tables()) {
            ASSERT_FALSE(t->stalled()) << "table " << t->id();
            for (int i = 0; i < 10; ++i) {
                const Seat& s = t->seat(i);
                if (!s.occupied()) continue;
                ASSERT_GE(s.stack, 0);
                ASSERT_LE(s.stack, s.owner->account.total_funds) << s.owner->account.username;
            }
        }
    }
};

TEST_F(ConservationTest, ChipsAreConservedOverThousandsOfHandsWithComingAndGoing) {
    game->seatSimulatedTables(3, 4, 6);
    game->addSimulatedPlayers(30);
    std::vector<Client> people;
    for (int k = 0; k < 4; ++k) people.push_back(guest());
    std::mt19937 rng(7);
    const int64_t target = 3000;
    int64_t steps = 0;
    while (game->handsPlayed() < target && steps < 5'000'000) {
        if (!scheduler.runNext()) scheduler.advance(1000);
        ++steps;
        if (steps % 400 == 0) {
            // People come, go in the middle of hands, sit and stand.
            Client& c = people[rng() % people.size()];
            const int64_t uid = c.user->account.uid;
            switch (rng() % 6) {
                case 0: req(c, "R004"); break;
                case 1: req(c, "R008"); break;
                case 2: req(c, "R015", {std::to_string(rng() % 5)}); break;
                case 3: req(c, "R010", {"0"}); break;
                case 4:
                    // Invitations earn achievements whose share bonuses are claimed, in or out of a hand.
                    game->inviteSent(uid);
                    for (const auto& offer : game->store().pendingShares(uid))
                        game->claimShare(uid, offer.code.compare(0, 3, "LVL") == 0 ? "LVL" : offer.code, 0);
                    break;
                default: req(c, "R017"); break;
            }
        }
        if (steps % 1000 == 0) {
            ASSERT_EQ(game->store().sumFunds(), game->store().sumLedger())
                << "after " << game->handsPlayed() << " hands";
            ASSERT_GE(minFunds(), 0);
            checkTables();
        }
    }
    EXPECT_GE(game->handsPlayed(), target);
    // Every kind of credit took part.
    for (const char* reason : {"hand", "level_bonus", "share_bonus", "daily_bonus", "first_time_bonus"}) {
        auto q = db.prepare("SELECT COUNT(*) FROM ledger WHERE reason = ?");
        q.bind(1, std::string(reason));
        q.step();
        EXPECT_GT(q.getInt(0), 0) << reason;
    }
    game->shutdown();
    EXPECT_EQ(game->store().sumFunds(), game->store().sumLedger());
    EXPECT_GE(minFunds(), 0);
    // People's in-memory bankrolls are what the database holds.
    for (auto& c : people) {
        auto stored = game->store().load(c.user->account.uid);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->total_funds, c.user->account.total_funds);
    }
}

TEST(SimulationTest, ReportsHandsAndConservation) {
    auto r = Simulation::run(":memory:", 2, 200, 5);
    EXPECT_GE(r.hands, 200);
    EXPECT_TRUE(r.conserved) << r.funds << " vs " << r.credits;
    EXPECT_GT(r.seconds, 0);
}

}  // namespace
}  // namespace zemtest
