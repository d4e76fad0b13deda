// The lobby's player counts per family: kept as seats change, told to the lobby a few times a
// second and only when a count changed; tables are added as players come and collected when empty.
#include "ServerFixture.h"

namespace zemtest {
namespace {

class LobbyCounts : public ServerFixture {
protected:
    static constexpr int kFamily = kGuestFamily;

    // The M007 updates a client received: family and count.
    static std::vector<std::pair<int, int>> updates(const Client& c) {
        std::vector<std::pair<int, int>> out;
        for (const auto& e : c.sink->of("M007")) {
            wire::Values v(e.values);
            v.skip();
            v.skip();
            v.skip();
            int family = v.i();
            out.emplace_back(family, v.i());
        }
        return out;
    }
};

TEST_F(LobbyCounts, ChangesReachTheLobbyTogetherAndOnlyWhenACountChanged) {
    Client watcher = guest();
    std::vector<Client> players;
    for (int i = 0; i < 3; ++i) {
        players.push_back(guest());
        req(players.back(), "R004");
    }
    // Nothing yet: the three seats go out as one update once the interval has passed.
    EXPECT_TRUE(updates(watcher).empty());
    scheduler.advance(GameServer::kLobbyUpdateMs);
    EXPECT_EQ(updates(watcher), (std::vector<std::pair<int, int>>{{kFamily, 3}}));
    EXPECT_EQ(game->playersPerFamily()[kFamily], 3);
    // A player at a table is not told.
    EXPECT_TRUE(updates(players[0]).empty());

    // One leaves and another comes within the interval: the count is the same, nothing is sent.
    watcher.sink->clear();
    req(players[0], "R008");
    players.push_back(guest());
    req(players.back(), "R004");
    scheduler.advance(GameServer::kLobbyUpdateMs);
    EXPECT_TRUE(updates(watcher).empty());

    // Changes spread over a second: at most one update per interval, the last one right.
    for (int i = 1; i < 4; ++i) {
        req(players[static_cast<size_t>(i)], "R008");
        scheduler.advance(GameServer::kLobbyUpdateMs / 3);
    }
    scheduler.advance(GameServer::kLobbyUpdateMs);
    const auto seen = updates(watcher);
    ASSERT_FALSE(seen.empty());
    EXPECT_LE(seen.size(), 2u);
    EXPECT_EQ(seen.back(), std::make_pair(kFamily, 0));
    EXPECT_EQ(game->playersPerFamily()[kFamily], 0);
}

TEST_F(LobbyCounts, TablesGrowPastTwoHundredAndEmptyOnesAreCollected) {
    // More players than 200 tables of ten seat: every one of them gets a seat.
    constexpr int kPlayers = 2105;
    std::vector<Client> players;
    players.reserve(kPlayers);
    for (int i = 0; i < kPlayers; ++i) {
        players.push_back(guest());
        req(players.back(), "R004");
        ASSERT_TRUE(players.back().sink->of("MC01").empty()) << "player " << i << " refused";
        ASSERT_GT(players.back().user->seat, 0) << "player " << i;
    }
    EXPECT_GT(game->tables().size(), 200u);
    EXPECT_EQ(game->playersPerFamily()[kFamily], kPlayers);

    for (auto& p : players) req(p, "R008");
    scheduler.advance(60'000);  // hands that were running come to their end
    EXPECT_EQ(game->playersPerFamily()[kFamily], 0);
    EXPECT_TRUE(game->tables().empty());
}

}  // namespace
}  // namespace zemtest
