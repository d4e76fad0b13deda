// Requests the server must refuse: each answers with the error reply and changes nothing.
#include "HandChecker.h"
#include "ServerFixture.h"

namespace zemtest {
namespace {

// Sends a GameServer requests it has to turn down, then checks the MC01 reply and that tokens,
// chips and seats stayed as they were. The hand tests first call toMyTurn, which plays the clock
// forward until the guest may act and leaves the turn's token and button limits in hc. They then
// compare snapshots taken before and after each request. The seating and shop tests need no
// running hand and work on plain guests, checking funds and seats directly.
class RefusalTest : public ServerFixture {
protected:
    // Seats a guest with simulated players and runs the clock to the guest's first turn.
    void toMyTurn() {
        game->seatSimulatedTables(kGuestFamily, 1, 3);
        me = guest();
        req(me, "R004");
        size_t cursor = 0;
        // Small steps stop the clock soon after the turn arrives. 3000 steps of 100 ms cap the
        // wait at 300 seconds of manual time, so a hand that never reaches the guest fails the
        // check below instead of looping forever.
        for (int k = 0; k < 3000 && !hc.myTurn; ++k) {
            scheduler.advance(100);
            hc.feedAll(*me.sink, cursor);
        }
        // A fatal GoogleTest assertion needs a void function, so the guest and the checker are
        // left in members rather than returned.
        ASSERT_TRUE(hc.myTurn);
    }

    // The defaulted comparison goes member by member, so a single moved chip or a new token makes
    // two snapshots differ.
    struct Snapshot {
        int token, toAct;
        int64_t stack, bet, funds;
        size_t replies;
        bool operator==(const Snapshot&) const = default;
    };
    // Needs the guest seated at a table with a hand, since both are dereferenced unchecked. User
    // seats count from 1 with 0 for standing, while the hand's seats count from 0, hence the minus
    // one.
    Snapshot snap() {
        const Table* t = me.user->table;
        const auto& hs = t->hand()->seat(me.user->seat - 1);
        return {t->token(), t->hand()->toAct(), hs.stack, hs.bet, me.user->account.total_funds, 0};
    }

    Client me;
    HandChecker hc;
};

TEST_F(RefusalTest, HandActionsOutOfTurnOrRangeAreRefused) {
    toMyTurn();
    // The cases are built around what the client was told at its turn: one below this token is
    // stale, seven above it has not been issued yet, and the button limits give the amounts just
    // out of range.
    const int token = hc.lastToken;
    const auto b = hc.buttons;
    std::string tok = std::to_string(token);
    struct Case {
        const char* name;
        std::string cmd;
        std::vector<std::string> params;
        // Parameters that are missing or cannot be read as numbers answer EN; well-formed ones
        // that the hand does not allow at this moment answer UN.
        const char* behavior;
    } cases[] = {
        {"stale token", "RG03", {std::to_string(token - 1)}, "UN"},
        {"future token", "RG02", {std::to_string(token + 7)}, "UN"},
        {"token not a number", "RG01", {"abc"}, "EN"},
        {"no token", "RG01", {}, "EN"},
        {"raise above the stack", "RG05", {tok, std::to_string(static_cast<int64_t>(b.max) + 1)}, "UN"},
        {"bet below the minimum",
         b.but3 == 4 ? "RG04" : "RG05",
         {tok, std::to_string(static_cast<int64_t>(b.min) - 1)},
         "UN"},
        {"negative raise", "RG05", {tok, "-50"}, "UN"},
        {"amount missing", "RG04", {tok}, "EN"},
        {"check facing a bet", b.but1 == 0 ? "RG02x" : "RG03", {tok}, "UN"},
    };
    // One snapshot serves all the cases: none of them may change anything, and the manual clock
    // stands still during the loop.
    Snapshot before = snap();
    for (const auto& c : cases) {
        // RG02x is a marker from the table above and not a command. It is chosen when but1 is 0,
        // where a check would be legal and could not be refused.
        if (c.cmd == "RG02x") continue;  // nothing to call: the case does not apply
        me.sink->clear();
        req(me, c.cmd, c.params);
        auto e = me.sink->values("MC01");
        // Each read takes the next field of the reply, so the first text is the error id and the
        // second the behavior; swapping the two checks would break them.
        EXPECT_EQ(e.text(), "E013") << c.name;
        EXPECT_EQ(e.text(), c.behavior) << c.name;
        // The log was cleared just before the request, so one entry means the refusal went out and
        // nothing else did.
        EXPECT_EQ(me.sink->log.size(), 1u) << c.name;
        EXPECT_TRUE(snap() == before) << c.name;
    }
    // The right token still works afterwards.
    me.sink->clear();
    // With but1 at 0 there is nothing to call and RG03 checks; otherwise RG02 calls. Either one
    // being accepted shows that the refused requests did not use up the token.
    req(me, b.but1 == 0 ? "RG03" : "RG02", {tok});
    EXPECT_TRUE(me.sink->of("MC01").empty());
    // A second answer to the same turn is refused even while the first waits for the turn to show.
    req(me, "RG01", {tok});
    EXPECT_EQ(me.sink->values("MC01").text(), "E013");
    // The accepted action shows only after a pause. Once 3.1 seconds of manual time have passed,
    // the token has moved on and the seat carries the first answer, not the refused RG01.
    scheduler.advance(3100);
    EXPECT_NE(me.user->table->token(), token);
    EXPECT_EQ(me.user->table->hand()->seat(me.user->seat - 1).lastAction,
              b.but1 == 0 ? zem::holdem::ActionType::Check : zem::holdem::ActionType::Call);
}

// The hand requests must read numbers as strictly as the integer reader does: out of int range,
// padded, signed with a plus or zero-led texts are all refused before the hand is touched.
TEST_F(RefusalTest, MalformedTokensAndAmountsAreBadRequests) {
    toMyTurn();
    const std::string tok = std::to_string(hc.lastToken);
    const Snapshot before = snap();
    for (const char* bad :
         {"9999999999999999999", "2147483648", "-2147483649", "abc", "", "1e3", " 5", "+5", "-0", "05", "1.5"}) {
        // Each bad text is tried in both positions: alone as the token of RG01, then as the amount
        // of RG05 behind a valid token. In the second form only the amount can be the cause of the
        // refusal.
        for (const auto& params : {std::vector<std::string>{bad}, std::vector<std::string>{tok, bad}}) {
            const std::string cmd = params.size() == 1 ? "RG01" : "RG05";
            me.sink->clear();
            req(me, cmd, params);
            auto e = me.sink->values("MC01");
            EXPECT_EQ(e.text(), "E013") << cmd << " \"" << bad << '"';
            EXPECT_EQ(e.text(), "EN") << cmd << " \"" << bad << '"';
            EXPECT_TRUE(snap() == before) << cmd << " \"" << bad << '"';
        }
    }
}

TEST_F(RefusalTest, SeatingNeedsAFreeSeatAndTheTax) {
    Client a = guest();
    req(a, "R004");
    Client b = guest();
    req(b, "R004");
    ASSERT_EQ(a.user->table, b.user->table);
    // Seat 0 means standing up: b gives up the seat but stays at the table, as the later use of
    // its table shows.
    req(b, "R010", {"0"});
    int seatA = a.user->seat;
    b.sink->clear();
    req(b, "R010", {std::to_string(seatA)});
    auto e = b.sink->values("MC01");
    EXPECT_EQ(e.text(), "E011");
    EXPECT_EQ(b.user->seat, 0);
    EXPECT_EQ(a.user->seat, seatA);
    // Just outside the seats 1 to 10 on either side. 0 is left out because it is the valid request
    // to stand up.
    for (const char* bad : {"11", "-1"}) {
        b.sink->clear();
        req(b, "R010", {bad});
        EXPECT_EQ(b.sink->values("MC01").text(), "E011") << bad;
    }

    // A bankroll below the tax may watch but not sit, and cannot join that family.
    auto& store = game->store();
    // Crediting a negative amount brings the account to exactly 100: from 20000 that is 20000 -
    // 19900. Going through the store keeps the ledger in step, which the last check of this test
    // relies on.
    store.credit(b.user->account, -(b.user->account.total_funds - 100), "test", scheduler.wallSeconds());
    b.sink->clear();
    // The seat asked for is known to be free, so the refusal can only come from the funds and not
    // from a taken seat.
    int free = b.user->table->freeSeat();
    req(b, "R010", {std::to_string(free)});
    EXPECT_EQ(b.sink->values("MC01").text(), "E006");
    EXPECT_EQ(b.user->seat, 0);
    req(b, "R008");
    b.sink->clear();
    req(b, "R015", {"0"});  // tax 10 x 20 = 200 > 100
    EXPECT_EQ(b.sink->values("MC01").text(), "E006");
    EXPECT_EQ(b.user->table, nullptr);
    b.sink->clear();
    req(b, "R015", {"10"});
    EXPECT_EQ(b.sink->values("MC01").text(), "E004");
    b.sink->clear();
    req(b, "R004");
    EXPECT_EQ(b.sink->values("MC01").text(), "E001");
    EXPECT_EQ(b.user->account.total_funds, 100);
    // Refused requests must leave no ledger entry without its chips, nor chips without their
    // entry.
    EXPECT_EQ(store.sumFunds(), store.sumLedger());
}

TEST_F(RefusalTest, PurchasesNeedTheFundsAndAnItem) {
    Client a = guest();
    const auto& items = game->catalog().items;
    const ShopItem* chipItem = nullptr;
    // Looks for a permanent item priced in chips and not in Zem. The loop does not stop at a
    // match, so the last one in the catalog is used.
    for (const auto& i : items)
        if (i.zem == 0 && i.permanent == 1) chipItem = &i;
    ASSERT_NE(chipItem, nullptr);
    std::string uid = std::to_string(a.user->account.uid);
    a.sink->clear();
    // After the flag and the item come the number of recipients and then that many uids; here the
    // guest buys for itself.
    req(a, "R011", {"false", std::to_string(chipItem->id), "1", uid});
    auto done = a.sink->values("M017");
    // The reply gives the funds left, which is the 20000 of a new guest minus the price. The
    // fields after it are read strictly in order, and exact() confirms that none is left over.
    EXPECT_EQ(done.r(), 20000.0 - chipItem->cash);
    done.i();
    done.skip();
    EXPECT_EQ(done.text(), chipItem->icon_small);
    EXPECT_TRUE(done.b());
    EXPECT_EQ(done.i(), chipItem->id);
    EXPECT_EQ(done.i(), 1);
    EXPECT_TRUE(done.exact());
    req(a, "R012", {"0", std::to_string(chipItem->id)});
    auto shown = a.sink->values("M024");
    EXPECT_EQ(shown.text(), chipItem->icon_small);

    // Taken after the good purchase, so every refusal below is measured against the already
    // reduced balance.
    int64_t funds = a.user->account.total_funds;
    struct Case {
        const char* name;
        std::vector<std::string> params;
    } cases[] = {
        {"unknown item", {"false", "9999", "1", uid}},
        {"a stranger in the lobby", {"false", std::to_string(chipItem->id), "1", "424242"}},
        {"the same recipient twice", {"false", std::to_string(chipItem->id), "2", uid, uid}},
    };
    for (const auto& c : cases) {
        a.sink->clear();
        req(a, "R011", c.params);
        EXPECT_EQ(a.sink->values("MC01").text(), "E014") << c.name;
        EXPECT_TRUE(a.sink->of("M017").empty()) << c.name;
    }
    const ShopItem* zemItem = nullptr;
    for (const auto& i : items)
        if (i.zem > 0) zemItem = &i;
    a.sink->clear();
    req(a, "R011", {"false", std::to_string(zemItem->id), "1", uid});  // no Zem yet
    EXPECT_EQ(a.sink->values("MC01").text(), "E014");
    req(a, "R012", {"0", std::to_string(zemItem->id)});  // not owned
    EXPECT_EQ(a.sink->values("MC01").text(), "E014");
    EXPECT_EQ(a.user->account.total_funds, funds);
}

}  // namespace
}  // namespace zemtest
