// A long paced run on a manual clock: simulated players fill the tables while people come and
// go, sit and stand, play, let their clock run out and spend their chips at any moment. No
// table may ever stop moving by itself.
#include "ServerFixture.h"

#include <random>

namespace zemtest {
namespace {

class TableInvariantTest : public ServerFixture {};

TEST_F(TableInvariantTest, NoTableFreezesOverThousandsOfHandsWithPurchasesAndLeaves) {
    game->seatSimulatedTables(0, 3, 2);  // heads-up tables at the smallest stake
    game->seatSimulatedTables(1, 2, 5);
    game->addSimulatedPlayers(20);
    std::vector<Client> people;
    for (int k = 0; k < 8; ++k) people.push_back(guest());
    std::vector<const ShopItem*> chipItems;
    for (const auto& i : game->catalog().items)
        if (i.zem == 0 && i.cash > 0) chipItems.push_back(&i);
    ASSERT_FALSE(chipItems.empty());
    std::mt19937 rng(21);
    const int64_t target = 20000;
    int64_t steps = 0, purchases = 0, leaves = 0;
    int64_t refused = 0;  // purchases in a countdown that would have left less than a big blind
    while (game->handsPlayed() < target && steps < 5'000'000) {
        if (!scheduler.runNext()) scheduler.advance(1000);
        ++steps;
        for (Table* t : game->tables())
            ASSERT_FALSE(t->stalled()) << "table " << t->id() << " in phase " << static_cast<int>(t->phase())
                                       << " after " << game->handsPlayed() << " hands";
        Client& c = people[rng() % people.size()];
        const std::string uid = std::to_string(c.user->account.uid);
        Table* t = c.user->table;
        // Mostly nothing happens between two steps; a countdown draws the shoppers.
        const bool countdown = t && c.user->seat > 0 && t->phase() == Table::Phase::Countdown;
        if (rng() % (countdown ? 2 : 7) != 0) continue;
        if (c.user->account.total_funds < 2000)
            game->store().credit(c.user->account, 20000, "test", scheduler.wallSeconds());
        switch (countdown ? 3 : rng() % 8) {
            case 0: req(c, "R015", {std::to_string(rng() % 3)}); break;
            case 1:
                ++leaves;
                req(c, "R008");
                break;
            case 2: req(c, "R010", {std::to_string(rng() % 11)}); break;
            case 3: {
                // Spends down to a few chips of the stake or to nothing, whatever the table does
                // (the bankroll is topped up first where it falls short of that).
                const ShopItem& item = *chipItems[rng() % chipItems.size()];
                const int64_t left = t ? static_cast<int64_t>(rng() % (2 * t->stake() + 1)) : 0;
                const int64_t missing = item.cash + left - c.user->account.total_funds;
                if (missing > 0) game->store().credit(c.user->account, missing, "test", scheduler.wallSeconds());
                ++purchases;
                const size_t mark = c.sink->log.size();
                req(c, "R011", {t ? "true" : "false", std::to_string(item.id), "1", uid});
                for (size_t k = mark; countdown && k < c.sink->log.size(); ++k)
                    refused += c.sink->log[k].code == "MC01";
                break;
            }
            default:
                // On its turn a person acts at once, or lets the clock run.
                if (t && t->hand() && !t->hand()->finished() && t->hand()->toAct() == c.user->seat - 1) {
                    static const char* const kActs[] = {"RG01", "RG02", "RG03", "RG06"};
                    if (rng() % 4 != 0) req(c, kActs[rng() % 4], {std::to_string(t->token())});
                }
                break;
        }
    }
    EXPECT_GE(game->handsPlayed(), target);
    EXPECT_GT(purchases, 100);
    EXPECT_GT(refused, 10);
    EXPECT_GT(leaves, 100);
    std::printf("hands %lld, purchases %lld (refused in a countdown %lld), leaves %lld; no table stalled\n",
                static_cast<long long>(game->handsPlayed()), static_cast<long long>(purchases),
                static_cast<long long>(refused), static_cast<long long>(leaves));
    game->shutdown();
    EXPECT_EQ(game->store().sumFunds(), game->store().sumLedger());
}

}  // namespace
}  // namespace zemtest
