// Joining, seating and whole hands against simulated players on a manual clock.
#include "HandChecker.h"
#include "ServerFixture.h"

#include "economy/Achievements.h"

namespace zemtest {
namespace {

class TableTest : public ServerFixture {
protected:
    static constexpr int kFamily = kGuestFamily;
    // The 1,000 stake: a seat there takes a fresh guest's whole bankroll.
    static constexpr int kWholeBankrollFamily = 6;

    int64_t stake() const { return game->catalog().family_stakes[kFamily]; }

    // Advances the clock in small steps, answering the local player's turns with `act`.
    template <class Act>
    void play(Client& c, HandChecker& hc, size_t& cursor, int hands, Act act, int64_t limitMs = 30 * 60 * 1000) {
        // Holds the token of the last turn answered, so one turn is not answered again on later
        // steps. It starts at 0, so a turn with token 0 would get no answer.
        int answered = 0;
        // The default limit of 30 minutes is 18,000 steps of 100 ms. Reaching it ends the loop
        // without a failure, so callers must check hc.hands themselves.
        for (int64_t t = 0; t < limitMs && hc.hands < hands; t += 100) {
            scheduler.advance(100);
            hc.feedAll(*c.sink, cursor);
            if (hc.myTurn && hc.lastToken != answered) {
                answered = hc.lastToken;
                act(hc);
                // The answer can produce messages at once; feeding them here keeps the checker
                // current before the clock moves again.
                hc.feedAll(*c.sink, cursor);
            }
        }
    }
};

TEST_F(TableTest, QuickPlayAloneSeatsThePlayerAtAnIdleTable) {
    Client c = guest();
    req(c, "R004");
    auto v = c.sink->values("M009");
    auto j = wire::readJoin(v);
    EXPECT_TRUE(v.exact());
    EXPECT_GE(j.my_index, 1);
    EXPECT_FALSE(j.active);
    EXPECT_EQ(j.game_coins, 100.0 * stake());  // min(bankroll, 100 x stake)
    EXPECT_EQ(j.room_state, 0);
    EXPECT_EQ(j.stake, game->catalog().family_stakes[kFamily]);
    ASSERT_EQ(j.players.size(), 1u);
    EXPECT_EQ(j.players[0].index, j.my_index);
    EXPECT_EQ(j.players[0].profile.uid, std::to_string(c.user->account.uid));
    EXPECT_FALSE(j.players[0].robot);
    // The lobby hears that one more player sits in that family.
    Client watcher = guest();
    auto lobby = watcher.sink->values("M035");
    lobby.i();
    lobby.i();
    for (int k = 0; k < kFamily; ++k) lobby.i();
    EXPECT_EQ(lobby.i(), 1);
}

// Quick play seats a bankroll where it is at least 20 buy-ins deep, else at the lowest table it
// may sit at; what is held at a table it left does not count.
TEST_F(TableTest, QuickPlayPicksTheFamilyThatSuitsTheBankroll) {
    const struct {
        int64_t bankroll, held;
        int family;  // -1: refused with E001
    } cases[] = {
        {20'000, 0, 0},       // 20 x 1,000
        {39'999, 0, 0},       //
        {40'000, 0, 1},       // 20 x 2,000
        {1'999'999, 0, 5},    // 20 x 50,000 fits, 20 x 100,000 does not
        {2'000'000, 0, 6},    //
        {50'000'000, 0, 9},   // the highest family
        {19'999, 0, 0},       // fewer than 20 buy-ins anywhere: the lowest it may sit at
        {200, 0, 0},          // the tax of the 10 stake
        {199, 0, -1},         // not even that
        {40'000, 20'001, 0},  // held chips are not free
        {300, 150, -1},       //
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bankroll) + " held " + std::to_string(c.held));
        Client p = guest();
        game->store().credit(p.user->account, c.bankroll - p.user->account.total_funds, "test",
                             scheduler.wallSeconds());
        p.user->held = c.held;
        p.sink->clear();
        req(p, "R004");
        if (c.family < 0) {
            EXPECT_EQ(p.sink->values("MC01").text(), "E001");
            EXPECT_EQ(p.user->table, nullptr);
        } else {
            ASSERT_NE(p.user->table, nullptr);
            EXPECT_EQ(p.user->table->family(), c.family);
            EXPECT_GT(p.user->seat, 0);
        }
        p.user->held = 0;
        req(p, "R008");
    }
}

TEST_F(TableTest, HandsAgainstSimulatedPlayersFollowTheWireRules) {
    game->seatSimulatedTables(kFamily, 1, 3);
    Client c = guest();
    c.user->account.premium = true;  // premium players also get the chance notices
    req(c, "R004");
    ASSERT_EQ(c.user->table->stake(), stake());
    HandChecker hc;
    size_t cursor = 0;
    int raises = 0;
    play(c, hc, cursor, 6, [&](HandChecker& h) {
        // Check when free, raise the minimum now and then, call otherwise.
        if (h.buttons.but1 == 0) return req(c, "RG03", {std::to_string(h.lastToken)});
        if (h.buttons.but3 == 5 && raises < 2 && h.buttons.min <= 2 * stake()) {
            ++raises;
            return req(c, "RG05", {std::to_string(h.lastToken), std::to_string(static_cast<int>(h.buttons.min))});
        }
        // Calls of a big blind at most, so the guest's stack lasts the whole test.
        req(c, h.buttons.call <= stake() ? "RG02" : "RG01", {std::to_string(h.lastToken)});
    });
    for (const auto& e : hc.errors) ADD_FAILURE() << e;
    EXPECT_GE(hc.hands, 6);
    EXPECT_GT(hc.flops, 0);
    EXPECT_TRUE(c.sink->of("MC01").empty());
    EXPECT_FALSE(c.sink->of("M014").empty());
    EXPECT_FALSE(c.sink->of("M015").empty());
    EXPECT_GT(hc.chances, 0);
    // Everything settled so far is in the database, balanced by recorded credits.
    EXPECT_EQ(game->store().sumFunds(), game->store().sumLedger());
}

TEST_F(TableTest, JoinDuringAHandGetsTheRunningSnapshot) {
    game->seatSimulatedTables(kFamily, 1, 4);
    // Wait until the simulated players are betting after the flop.
    Client probe = guest();
    req(probe, "R004");
    HandChecker hc;
    size_t cursor = 0;
    // The probe sits at the table only so that its messages show when board cards appear. 3,000
    // steps give this five minutes of table time.
    for (int k = 0; k < 3000 && hc.cardsVisible == 0; ++k) {
        scheduler.advance(100);
        hc.feedAll(*probe.sink, cursor);
    }
    ASSERT_GT(hc.cardsVisible, 0);
    Client late = guest();
    req(late, "R004");
    auto v = late.sink->values("M009");
    auto j = wire::readJoin(v);
    EXPECT_TRUE(v.exact()) << "left " << v.left();
    // These two states together make readJoin read the board and the pots, which the checks below
    // depend on.
    EXPECT_EQ(j.room_state, 2);
    EXPECT_EQ(j.game_state, 3);
    EXPECT_GE(j.board.size(), 3u);
    for (const auto& card : j.board) EXPECT_TRUE(validCard(card)) << card;
    EXPECT_GE(j.my_index, 1);
    EXPECT_FALSE(j.active);  // seated, waiting for the next hand
    EXPECT_FALSE(j.rejoin);
    // The clock has not moved since the probe's last feed, so both views must name the same seat.
    EXPECT_EQ(j.turn, hc.lastTurn);
    // Stacks, bets and pots of the dealt-in seats add up to the chips at the deal.
    double total = j.pot;
    for (double s : j.side_pots) total += s;
    for (const auto& p : j.players)
        if (p.active) total += p.game_coins + p.bet;
    // Seats that are not active stay out of the sum. A pot of 3,000 with two active players
    // holding 18,000 and 17,000 behind bets of 1,000 each adds up to 40,000.
    EXPECT_EQ(total, hc.inPlay);
    int active = 0;
    for (const auto& p : j.players) active += p.active;
    EXPECT_GE(active, 2);
}

TEST_F(TableTest, ALeaverIsReplacedByAHousePlayerAndPaidAfterTheHand) {
    game->seatSimulatedTables(kFamily, 1, 3);
    Client c = guest();
    req(c, "R004");
    // A second guest at the table serves as witness for what the others are told about the leaver.
    Client other = guest();
    req(other, "R004");
    HandChecker hc;
    size_t cursor = 0;
    // Waiting for the player's own turn makes sure that the seat is in the hand when its owner
    // leaves.
    for (int k = 0; k < 3000 && !(hc.myTurn); ++k) {
        scheduler.advance(100);
        hc.feedAll(*c.sink, cursor);
    }
    ASSERT_TRUE(hc.myTurn);
    // User seats count from 1 and table and hand seats from 0, hence the mySeat - 1 below. Seat,
    // table and starting stack are saved before R008 takes the player away.
    int mySeat = c.user->seat;
    Table* table = c.user->table;
    int64_t start = table->hand()->seat(mySeat - 1).startStack;
    // Clearing first makes the M011 read below belong to this departure and not to earlier
    // traffic.
    other.sink->clear();
    req(c, "R008");
    EXPECT_FALSE(c.sink->of("M035").empty());
    auto exit = other.sink->values("M011");
    EXPECT_EQ(exit.i(), mySeat);
    EXPECT_TRUE(exit.b());  // a house player takes the seat over
    EXPECT_TRUE(table->seat(mySeat - 1).house);
    // The whole starting stack stays tied up, not just the chips already bet. With funds of 20,000
    // and a starting stack of 20,000, nothing is left off the table.
    EXPECT_EQ(c.user->offTable(), c.user->account.total_funds - start);
    // Until the hand ends the leaver cannot take those chips elsewhere.
    for (int k = 0; k < 1000 && table->seat(mySeat - 1).occupied(); ++k) scheduler.advance(100);
    EXPECT_FALSE(table->seat(mySeat - 1).occupied());
    EXPECT_EQ(c.user->held, 0);
    auto stored = game->store().load(c.user->account.uid);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->total_funds, c.user->account.total_funds);
    // Having left in the middle of the hand, the player may lose chips but must not come out with
    // more than the original 20,000.
    EXPECT_LE(c.user->account.total_funds, 20000);
    EXPECT_EQ(game->store().sumFunds(), game->store().sumLedger());
}

TEST_F(TableTest, StandingAndSittingAnnounceTheSeat) {
    Client a = guest();
    req(a, "R004");
    Client b = guest();
    req(b, "R004");
    ASSERT_EQ(a.user->table, b.user->table);
    int seatB = b.user->seat;
    ASSERT_GT(seatB, 0);
    a.sink->clear();
    b.sink->clear();
    req(b, "R010", {"0"});
    auto seen = a.sink->values("M011");
    EXPECT_EQ(seen.i(), seatB);
    EXPECT_FALSE(seen.b());
    EXPECT_FALSE(b.sink->of("M011").empty());  // the one standing hears it too
    EXPECT_EQ(b.user->seat, 0);
    req(b, "R010", {"10"});
    auto mine = b.sink->values("M016");
    EXPECT_EQ(mine.i(), 10);
    mine.b();
    EXPECT_EQ(mine.r(), 100.0 * stake());
    EXPECT_TRUE(mine.exact());
    auto np = a.sink->values("M008");
    EXPECT_EQ(np.i(), 10);
    np.b();
    EXPECT_EQ(np.r(), 100.0 * stake());
    auto prof = wire::readProfile(np);
    EXPECT_EQ(prof.uid, std::to_string(b.user->account.uid));
    EXPECT_TRUE(np.exact());
}

TEST_F(TableTest, ASecondLoginRejoinsTheRunningHandWithItsCards) {
    game->seatSimulatedTables(kFamily, 1, 3);
    auto& store = game->store();
    Account a = store.createAccount("user", "Rhea", "", 20000, scheduler.wallSeconds());
    std::string pass =
        std::to_string(a.uid) + "%" + store.createSession(a.uid, scheduler.wallSeconds(), 3600) + "%0%kessmarlow%4";
    RecordingSink first(scheduler);
    auto r1 = game->login(&first, "appZem", pass);
    ASSERT_TRUE(r1.user);
    game->request(r1.user, "R004", {});
    std::vector<std::string> cards;
    for (int k = 0; k < 3000 && cards.empty(); ++k) {
        scheduler.advance(100);
        if (auto e = first.last("MG01")) {
            wire::Values v(e->values);
            cards = wire::readDeal(v).cards;
        }
    }
    ASSERT_EQ(cards.size(), 2u);
    int seat = r1.user->seat;
    RecordingSink second(scheduler);
    auto r2 = game->login(&second, "appZem", pass);
    ASSERT_EQ(r2.user, r1.user);
    EXPECT_EQ(first.logouts, 1);
    game->welcome(r2.user);
    game->request(r2.user, "R004", {});
    auto v = second.values("M009");
    auto j = wire::readJoin(v);
    EXPECT_TRUE(v.exact());
    EXPECT_EQ(j.my_index, seat);
    EXPECT_TRUE(j.active);
    EXPECT_TRUE(j.rejoin);
    EXPECT_EQ(j.reconnect_cards, cards);
}

TEST_F(TableTest, ShutdownInTheMiddleOfAHandReturnsTheChips) {
    game->seatSimulatedTables(kFamily, 1, 4);
    Client c = guest();
    req(c, "R004");
    Table* t = c.user->table;
    for (int k = 0; k < 3000 && !(t->phase() == Table::Phase::Playing && !t->hand()->board().empty()); ++k)
        scheduler.advance(100);
    ASSERT_EQ(t->phase(), Table::Phase::Playing);
    ASSERT_GT(t->hand()->totalPot(), 0);
    std::vector<std::pair<int64_t, int64_t>> before;  // uid, bankroll at the deal
    for (int i = 0; i < 10; ++i)
        if (t->seat(i).occupied())
            before.emplace_back(t->seat(i).owner->account.uid, t->seat(i).owner->account.total_funds);
    game->shutdown();
    EXPECT_EQ(c.sink->logouts, 1);
    for (auto [uid, funds] : before) {
        auto a = game->store().load(uid);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->total_funds, funds) << uid;
    }
    EXPECT_EQ(game->store().sumFunds(), game->store().sumLedger());
}

TEST_F(TableTest, AHandTheDatabaseCannotSettleIsCalledOffAndTheTablePlaysOn) {
    // With two guests and nobody else, a single fold ends the hand.
    Client a = guest();
    req(a, "R004");
    Client b = guest();
    req(b, "R004");
    Table* t = a.user->table;
    ASSERT_EQ(t, b.user->table);
    for (int k = 0; k < 3000 && t->phase() != Table::Phase::Playing; ++k) scheduler.advance(100);
    ASSERT_EQ(t->phase(), Table::Phase::Playing);
    const int64_t fundsA = a.user->account.total_funds, fundsB = b.user->account.total_funds;
    std::vector<int64_t> stacks;  // as the hand found them, blinds not yet paid
    // A dealt-in seat may already have paid a blind, so its startStack is used; other seats keep
    // their present stack.
    for (int i = 0; i < 10; ++i)
        stacks.push_back(t->hand()->seat(i).dealtIn ? t->hand()->seat(i).startStack : t->seat(i).stack);
    // This SQLite setting belongs to one connection, so db must be the one the game writes
    // through. Reads still work while it is on.
    db.exec("PRAGMA query_only = ON");  // the database stops taking writes
    // The first to act lets the clock run out: a fold, and the hand's result cannot be stored.
    for (int k = 0; k < 400 && t->phase() == Table::Phase::Playing; ++k) scheduler.advance(100);
    ASSERT_NE(t->phase(), Table::Phase::Playing);
    EXPECT_EQ(a.user->account.total_funds, fundsA);
    EXPECT_EQ(b.user->account.total_funds, fundsB);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(t->seat(i).stack, stacks[static_cast<size_t>(i)]) << "seat " << i + 1;
    // Writing must be possible again before the next hand, and the 600 steps that follow allow a
    // minute for it to start.
    db.exec("PRAGMA query_only = OFF");
    for (int k = 0; k < 600 && t->phase() != Table::Phase::Playing; ++k) scheduler.advance(100);
    EXPECT_EQ(t->phase(), Table::Phase::Playing) << "the table stopped after the failed settlement";
    EXPECT_EQ(game->store().sumFunds(), game->store().sumLedger());
}

TEST_F(TableTest, GiftsAtTheTableAreSeenByEveryone) {
    Client a = guest();
    req(a, "R015", {std::to_string(kWholeBankrollFamily)});
    Client b = guest();
    req(b, "R015", {std::to_string(kWholeBankrollFamily)});
    ASSERT_EQ(a.user->table, b.user->table);
    const ShopItem* item = nullptr;
    for (const auto& i : game->catalog().items)
        if (i.zem == 0 && i.permanent == 0 && i.cash > 0 && i.cash * 2 <= 20000) item = &i;
    ASSERT_NE(item, nullptr);
    b.sink->clear();
    req(a, "R011",
        {"true", std::to_string(item->id), "2", std::to_string(a.user->account.uid),
         std::to_string(b.user->account.uid)});
    auto seen = b.sink->values("M018");
    EXPECT_EQ(seen.i(), a.user->seat);
    EXPECT_EQ(seen.text(), item->icon_small);
    EXPECT_EQ(seen.i(), item->id);
    EXPECT_FALSE(seen.b());
    EXPECT_EQ(seen.i(), 2);
    EXPECT_EQ(seen.i(), a.user->seat);
    EXPECT_EQ(seen.i(), b.user->seat);
    EXPECT_TRUE(seen.exact());
    auto money = a.sink->values("M019");
    EXPECT_EQ(money.r(), 20000.0 - 2 * item->cash);
    EXPECT_EQ(money.i(), -2 * item->cash);
    EXPECT_EQ(b.user->account.recent_gifts.front(), item->icon_small);
    // Between hands the stack pays too: it shrinks to what the bankroll still covers.
    EXPECT_EQ(a.user->table->stackOf(a.user->seat), 20000 - 2 * item->cash);
    EXPECT_EQ(game->store().sumFunds(), game->store().sumLedger());  // the purchase is a recorded debit
}

TEST_F(TableTest, LeaderboardListsTheRichestAndMarksThePlayer) {
    Client a = guest();
    // Lifts the first guest to 1,020,000, well above the 20,000 of a fresh guest, so the top row
    // is known.
    game->store().credit(a.user->account, 1'000'000, "test", scheduler.wallSeconds());
    Client b = guest();
    a.sink->clear();
    req(a, "R016");
    auto v = a.sink->values("M021");
    int len = v.i();
    ASSERT_GE(len, 2);
    std::vector<std::string> names;
    for (int k = 0; k < len; ++k) {
        EXPECT_EQ(v.i(), k + 1);
        names.push_back(v.text());
        v.text();
        v.r();
    }
    EXPECT_EQ(names[0], a.user->account.username);
    // The second list has the same length with four values a row. After len * 8 more values and
    // two numbers the reply must end; with len 2 that is 36 values after the length.
    for (int k = 0; k < len * 4; ++k) v.skip();
    EXPECT_EQ(v.i(), 0);  // own row in both lists
    EXPECT_EQ(v.i(), 0);
    for (int k = 0; k < len * 8; ++k) v.skip();
    v.i();
    v.i();
    EXPECT_TRUE(v.exact());
}

TEST(AchievementsTest, MilestonesAreEarnedOnce) {
    Account a;
    a.games = 200;
    a.wins = 40;
    a.wins_consec = 5;
    a.total_funds = 30000;
    EXPECT_EQ(Achievements::reached(a, 6000), (std::vector<std::string>{"PL1", "WN1", "CS1", "CS2", "CR1", "PT1"}));
    a.cheevz = {"WCM", "PL1", "CS1"};
    EXPECT_EQ(Achievements::reached(a, 0), (std::vector<std::string>{"WN1", "CS2", "CR1"}));
    // Whatever order the earned codes are in, and with gaps, only the missing tiers come back;
    // a wipe-out code is its milestone (WP6), not its tier.
    a.games = 1000;
    a.knockouts = 9;
    a.cheevz = {"PL3", "WP6", "HD1", "PL1", "CS2", "PLX", "WP"};
    EXPECT_EQ(Achievements::reached(a, 0), (std::vector<std::string>{"PL2", "WN1", "CS1", "CR1", "WP3", "WP9"}));
    a.cheevz = {"A1", "A2", "A3", "A4", "A5", "A6"};
    EXPECT_EQ(Achievements::recent(a), (std::vector<std::string>{"A6", "A5", "A4", "A3", "A2"}));
}

}  // namespace
}  // namespace zemtest
