// No card leaves the server before its time: every card in every message is a board card
// already dealt, the receiver's own hole card, or a hand shown down at the end.
#include "HandChecker.h"
#include "ServerFixture.h"

#include <algorithm>
#include <random>

namespace zemtest {
namespace {

// Checks every card of every message against the table at the moment it is sent.
class CardWatch : public MessageSink {
public:
    // Set only once login has returned. Until then allowed() finds no user and refuses, so a card
    // sent during the login itself is recorded as a leak.
    std::weak_ptr<User> viewer;
    std::vector<std::string> leaks;
    int cards = 0;

    void send(const Reply& r) override {
        for (const auto& v : r.values()) {
            if (!validCard(v)) continue;
            ++cards;
            if (!allowed(r.code(), v)) leaks.push_back(r.code() + " carries " + v);
        }
    }
    void logout() override {}

private:
    // The dealtIn test comes first, so whatever cards a seat that sat the hand out may still hold
    // excuse nothing.
    static bool holds(const zem::holdem::SeatState& s, const std::string& code) {
        return s.dealtIn && (s.hole[0].code() == code || s.hole[1].code() == code);
    }

    // Judges by the live table at the moment of sending, so a board card sent one step too early
    // fails even if it is dealt later in the same hand. With no user, table or hand, no card can
    // be justified.
    bool allowed(const std::string& msg, const std::string& code) const {
        auto u = viewer.lock();
        if (!u || !u->table || !u->table->hand()) return false;
        const auto& h = *u->table->hand();
        auto board = h.board();
        if (std::any_of(board.begin(), board.end(), [&](const auto& c) { return c.code() == code; })) return true;
        // User seats count from 1, with 0 for standing, while table and hand seats count from 0. A
        // viewer in seat 3 is therefore checked against index 2, and a watcher never passes here.
        if (u->seat > 0 && !u->table->seat(u->seat - 1).house && holds(h.seat(u->seat - 1), code)) return true;
        // Other players' cards may travel only in this message and only after a showdown. Folded
        // hands stay hidden even then.
        if (msg != "MG10" || !h.result().showdown) return false;
        for (const auto& s : h.seats())
            if (!s.folded && holds(s, code)) return true;
        return false;
    }
};

class CardSecrecyTest : public ServerFixture {
protected:
    static constexpr int kFamily = kGuestFamily;

    std::shared_ptr<User> login(CardWatch& sink) {
        auto r = game->login(&sink, "appZem", "0%0%0%kessmarlow%4");
        EXPECT_TRUE(r.user);
        // Must precede welcome(), whose messages are already judged against this user.
        sink.viewer = r.user;
        game->welcome(r.user);
        return r.user;
    }
};

TEST_F(CardSecrecyTest, NoUndealtCardReachesAnyPlayerOrWatcher) {
    game->seatSimulatedTables(kFamily, 1, 3);
    CardWatch playerSink, watcherSink, rejoinSink;
    auto player = login(playerSink);
    auto watcher = login(watcherSink);
    auto comer = login(rejoinSink);
    game->request(player, "R004", {});
    game->request(watcher, "R004", {});
    game->request(watcher, "R010", {"0"});  // stands up and watches
    ASSERT_EQ(player->table, watcher->table);
    Table* t = player->table;
    std::mt19937 rng(4);
    int foldWins = 0, earlyFoldWins = 0, lastHands = 0;
    for (int step = 0; step < 400'000 && t->handsPlayed() < 300; ++step) {
        if (!scheduler.runNext()) break;
        // The Ending phase can last several steps. Remembering the hand count tallies each hand
        // once.
        if (t->phase() == Table::Phase::Ending && t->handsPlayed() != lastHands) {
            lastHands = t->handsPlayed();
            if (!t->hand()->result().showdown) {
                ++foldWins;
                // Fewer than five board cards means that undealt ones remained when the hand
                // ended, the case where a leak is most likely.
                earlyFoldWins += t->hand()->board().size() < 5 ? 1 : 0;
            }
        }
        // The player folds, calls or goes all-in; another one comes and goes mid-hand.
        if (t->hand() && !t->hand()->finished() && player->seat > 0 && t->hand()->toAct() == player->seat - 1) {
            static const char* const kActs[] = {"RG01", "RG02", "RG03", "RG06"};
            game->request(player, kActs[rng() % 4], {std::to_string(t->token())});
        }
        // Step 0 finds no table and sends R004. At step 97 a seated or watching comer sends R008,
        // and so on in turn.
        if (step % 97 == 0) game->request(comer, comer->table ? "R008" : "R004", {});
        if (player->account.total_funds < 5000)
            game->store().credit(player->account, 20000, "test", scheduler.wallSeconds());
    }
    EXPECT_GE(t->handsPlayed(), 300);
    // These minimums keep the test from passing without having met hands won by folds.
    EXPECT_GT(earlyFoldWins, 20) << "hands won by folds before the river";
    EXPECT_GT(foldWins - earlyFoldWins, 0) << "hands won by folds on the river";
    for (CardWatch* s : {&playerSink, &watcherSink, &rejoinSink}) {
        // A sink that saw no cards would have no leaks either, so it must have seen some. The
        // failure text below is built only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_GT(s->cards, 0);
        EXPECT_TRUE(s->leaks.empty()) << s->leaks.size() << " cards out of turn, first: " << s->leaks.front();
    }
}

}  // namespace
}  // namespace zemtest
