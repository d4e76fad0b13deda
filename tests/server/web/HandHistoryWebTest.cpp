// Hand histories end to end without sockets: two people play at one table while a third
// watches; what /auth/history serves each of them, and what it refuses.
#include "WebFixture.h"
#include "handhistory/HandRecordJson.h"
#include "handhistory/Replay.h"

#include <map>
#include <random>
#include <set>

namespace zemtest {
namespace {

namespace hh = zem::handhistory;
using nlohmann::json;

class HandHistoryWebTest : public WebFixture {
protected:
    // The session keeps writing to this sink after the login, so a Person has to stay in place
    // while its user is in the game. The helpers take it by reference or pointer for that reason.
    struct Person {
        RecordingSink sink;
        std::shared_ptr<User> user;
        std::string uid, token;
    };

    // Registers over the web, then enters the zone with the uid and token from that reply; the
    // same pair later authorises the history calls. The ASSERT leaves this function alone, not the
    // calling test, and p.user then stays null.
    void signUp(Person& p, const std::string& name) {
        auto reg = registerUser(name, name + "@example.com", "secret-1");
        p.uid = reg["user_id"];
        p.token = reg["zemtoken"];
        auto z = zoneLogin(p.sink, p.uid, p.token);
        ASSERT_TRUE(z.user);
        p.user = z.user;
        game->welcome(p.user);
    }

    void request(Person& p, const std::string& cmd, std::vector<std::string> params = {}) {
        game->request(p.user, cmd, std::move(params));
    }

    // Plays until `hands` more hands are over, each person choosing at random when it is their turn.
    void play(std::vector<Person*> players, int hands) {
        // The fixed seed makes the sequence of choices the same in every run.
        std::mt19937 rng(5);
        const int64_t until = game->handsPlayed() + hands;
        // The loop runs on past the target while a table is busy, so it stops between hands and
        // more than `hands` of them may be over by then. The guard ends a game that has stalled.
        for (int guard = 0; guard < 100000 && (game->handsPlayed() < until || busy()); ++guard) {
            for (Person* p : players) {
                Table* t = p->user->table;
                // User seats count from 1, with 0 for a watcher, while toAct counts from 0: the
                // person in seat 3 acts when toAct() is 2. The table and hand are read afresh for
                // each person, since a request made earlier in the same pass may have moved the
                // hand on.
                if (!t || !t->hand() || t->hand()->finished() || t->hand()->toAct() != p->user->seat - 1) continue;
                const auto la = t->hand()->legalActions();
                const std::string token = std::to_string(t->token());
                // Values 0 and 1 send their command outright. A 2 bets or raises the minimum if
                // that is legal and otherwise falls through. With 3 to 5 that makes at least half
                // the turns a check, or RG02 when checking is not allowed, which lets enough hands
                // run to a showdown.
                switch (rng() % 6) {
                    case 0: request(*p, "RG01", {token}); break;
                    case 1: request(*p, "RG06", {token}); break;
                    case 2:
                        if (la.canBet || la.canRaise) {
                            request(*p, la.canBet ? "RG04" : "RG05", {token, std::to_string(la.minTo)});
                            break;
                        }
                        [[fallthrough]];
                    default: request(*p, la.canCheck ? "RG03" : "RG02", {token});
                }
            }
            // The game moves on through scheduled work, one piece per pass, after each person has
            // had the chance to act.
            scheduler.runNext();
        }
        // Fails if the guard ran out before the target was reached.
        ASSERT_GE(game->handsPlayed(), until);
    }
    // Ending counts as busy too, so play does not return while a hand is still being wound up.
    bool busy() const {
        for (Table* t : game->tables())
            if (t->phase() == Table::Phase::Playing || t->phase() == Table::Phase::Ending) return true;
        return false;
    }

    WebResponse history(const Person& p, Fields extra = {}, const std::string& path = "/auth/history") {
        Fields f{{"uid", p.uid}, {"zemtoken", p.token}};
        f.insert(f.end(), extra.begin(), extra.end());
        return post(path, f);
    }
    // Every hand the person may read, newest first, a page of `limit` at a time.
    std::vector<json> allHands(const Person& p, int limit) {
        // Follows the reply's `next` as the following call's `before` until it is null. The cap of
        // 100 pages stops a cursor that does not advance. EXPECT is used because ASSERT cannot
        // return from a function with a result.
        std::vector<json> out;
        std::string before;
        for (int page = 0; page < 100; ++page) {
            Fields f{{"limit", std::to_string(limit)}};
            // The first page is asked for without `before`, which starts at the newest hand.
            if (!before.empty()) f.push_back({"before", before});
            const WebResponse r = history(p, f);
            EXPECT_EQ(r.status, 200) << r.body;
            const json j = json::parse(r.body);
            EXPECT_LE(j["hands"].size(), static_cast<size_t>(limit));
            for (const auto& h : j["hands"]) out.push_back(h);
            if (j["next"].is_null()) break;
            before = std::to_string(j["next"].get<int64_t>());
        }
        return out;
    }
};

TEST_F(HandHistoryWebTest, EachPersonReadsOnlyTheirOwnHandsAndNoHiddenCard) {
    Person ann, bob, cat;
    signUp(ann, "ann");
    signUp(bob, "bob");
    signUp(cat, "cat");
    request(ann, "R015", {"0"});
    request(bob, "R015", {"0"});
    request(cat, "R015", {"0"});
    request(cat, "R010", {"0"});  // stands up: watches
    // Cat is at the same table with seat 0, which is what makes her copies those of a watcher.
    ASSERT_EQ(ann.user->table, cat.user->table);
    ASSERT_EQ(cat.user->seat, 0);
    play({&ann, &bob}, 30);

    // With at least 30 hands, pages of 7 take at least 5 calls, while 50 at a time takes fewer.
    // Equal totals for ann and bob show that the page size does not change what is served.
    const auto annHands = allHands(ann, 7);
    const auto bobHands = allHands(bob, 50);
    const auto catHands = allHands(cat, 50);
    ASSERT_GE(annHands.size(), 30u);
    EXPECT_EQ(annHands.size(), bobHands.size());
    EXPECT_EQ(catHands.size(), annHands.size());

    // Everybody's cards, from each player's own copy.
    std::map<int64_t, std::map<int64_t, std::vector<std::string>>> holeOf;  // hand -> uid -> cards
    // Cat's list is left out because a watcher has no cards of her own. The map built here is the
    // reference for both later checks: what must be hidden and what a shown hand must equal.
    for (const auto* list : {&annHands, &bobHands})
        for (const auto& j : *list) {
            auto r = hh::HandRecordJson::read(j);
            ASSERT_TRUE(r);
            const auto* own = r->seat(r->viewer.seat);
            ASSERT_TRUE(own);
            EXPECT_EQ(own->cards.size(), 2u);
            holeOf[r->handId][r->viewer.uid] = own->cards;
        }

    int shownHands = 0, hiddenHands = 0;
    // Checks one copy as its viewer may see it. It relies on holeOf being filled for both players
    // first; otherwise the search for hidden cards would have nothing to look for.
    auto checkCopy = [&](const json& j, const Person& viewer, hh::ViewerRole role) {
        std::string error;
        auto r = hh::HandRecordJson::read(j, &error);
        ASSERT_TRUE(r) << error;
        EXPECT_EQ(r->viewer.uid, std::stoll(viewer.uid));
        EXPECT_EQ(r->viewer.role, role);
        // The record has to hold together as a hand that can be played through, not merely parse.
        const hh::Replay replay(*r);
        EXPECT_TRUE(replay.ok()) << "hand " << r->handId << ": " << replay.error();
        for (const auto& s : r->seats) {
            const bool own = role == hh::ViewerRole::Player && s.seat == r->viewer.seat;
            if (own || s.shown) continue;
            EXPECT_TRUE(s.cards.empty()) << "hand " << r->handId << " seat " << s.seat;
            // Nowhere in the copy (not as a winner's best five either).
            const std::string text = j.dump();
            // The quotes make a card match as a whole JSON string and not as part of another text.
            // A card occurs once in a deck, so a hit cannot come from the board or from another
            // seat.
            for (const auto& c : holeOf[r->handId][s.uid])
                EXPECT_EQ(text.find('"' + c + '"'), std::string::npos) << "hand " << r->handId << " shows " << c;
            ++hiddenHands;
        }
        // A shown hand needs a showdown, and its cards must equal those in the owner's own copy.
        for (const auto& s : r->seats) {
            if (!s.shown) continue;
            ++shownHands;
            EXPECT_TRUE(r->showdown);
            EXPECT_EQ(s.cards, holeOf[r->handId][s.uid]);
        }
    };
    for (const auto& j : annHands) checkCopy(j, ann, hh::ViewerRole::Player);
    for (const auto& j : bobHands) checkCopy(j, bob, hh::ViewerRole::Player);
    for (const auto& j : catHands) checkCopy(j, cat, hh::ViewerRole::Watcher);
    // Without these two counts the checks above could pass with no hand ever shown or hidden.
    EXPECT_GT(shownHands, 0);
    EXPECT_GT(hiddenHands, 0);

    // Newest first, every hand once across the pages.
    std::set<int64_t> ids;
    // Strictly falling hand numbers give the order, and the set's size shows that no hand came
    // twice at a page border.
    for (size_t k = 0; k < annHands.size(); ++k) {
        ids.insert(annHands[k]["hand"].get<int64_t>());
        if (k > 0) {
            EXPECT_LT(annHands[k]["hand"].get<int64_t>(), annHands[k - 1]["hand"].get<int64_t>());
        }
    }
    EXPECT_EQ(ids.size(), annHands.size());

    // Somebody else's hands are not served for any uid or token but the caller's own.
    const std::vector<std::pair<const char*, Fields>> refused = {
        {"bob's uid with ann's token", {{"uid", bob.uid}, {"zemtoken", ann.token}}},
        {"ann's uid with a made-up token", {{"uid", ann.uid}, {"zemtoken", "0123456789abcdef0123456789abcdef"}}},
        {"no token", {{"uid", ann.uid}}},
        {"no uid", {{"zemtoken", ann.token}}},
        {"the guest's zero", {{"uid", "0"}, {"zemtoken", "0"}}},
    };
    // Both paths must refuse each row. The body is searched as plain text, so the check works
    // whatever form the refusal takes.
    for (const auto& [what, fields] : refused) {
        for (const char* path : {"/auth/history", "/auth/history/days"}) {
            const WebResponse r = post(path, fields);
            EXPECT_EQ(r.status, 403) << what << " " << path;
            EXPECT_EQ(r.body.find("\"hands\""), std::string::npos) << what;
            EXPECT_EQ(r.body.find("\"days\""), std::string::npos) << what;
        }
    }
    EXPECT_EQ(get("/auth/history").status, 405);
    // The limit runs from 1 to 50, so 0 and 51 are the nearest values outside it. A cursor that is
    // negative or has text after the number is refused as well.
    EXPECT_EQ(history(ann, {{"limit", "0"}}).status, 400);
    EXPECT_EQ(history(ann, {{"limit", "51"}}).status, 400);
    EXPECT_EQ(history(ann, {{"before", "-1"}}).status, 400);
    EXPECT_EQ(history(ann, {{"before", "1 OR 1=1"}}).status, 400);

    // The days: today's hands, their net, and the bankroll the ledger ends the day with.
    const json days = json::parse(history(ann, {{"days", "7"}}, "/auth/history/days").body);
    // This has to be an ASSERT, since the lines below index the first day.
    ASSERT_EQ(days["days"].size(), 1u) << days.dump();
    // The day's net must equal the sum over ann's single hands. Reading without a check is fine
    // here because checkCopy has already parsed each of them.
    int64_t net = 0;
    for (const auto& j : annHands) net += hh::HandRecordJson::read(j)->viewerNet();
    EXPECT_EQ(days["days"][0]["hands"], annHands.size());
    EXPECT_EQ(days["days"][0]["net"], net);
    EXPECT_EQ(days["days"][0]["bankroll"], ann.user->account.total_funds);
    EXPECT_EQ(days["status"], "OK");
    EXPECT_TRUE(json::parse(history(cat, {}, "/auth/history/days").body)["days"].empty());  // watching is no play

    // A damaged copy is left out; the others are still served.
    db.prepare("UPDATE hand_views SET record = '{\"version\":' WHERE uid = ? AND hand_id = ?")
        .bind(1, static_cast<int64_t>(std::stoll(ann.uid)))
        .bind(2, annHands[0]["hand"].get<int64_t>())
        .run();
    // The damaged hand is the newest, so it falls on the first page and still uses up a place
    // there: 34 hands give 33, and 60 give 49.
    const WebResponse damaged = history(ann, {{"limit", "50"}});
    EXPECT_EQ(damaged.status, 200);
    EXPECT_EQ(json::parse(damaged.body)["hands"].size(), std::min<size_t>(annHands.size(), 50) - 1);
}

TEST_F(HandHistoryWebTest, HandsAmongHousePlayersAloneAreNotKept) {
    game->seatSimulatedTables(3, 2, 6);
    const int64_t start = game->handsPlayed();
    // No person is signed in, so running the scheduler is all it takes to play these hands.
    for (int guard = 0; guard < 1000000 && game->handsPlayed() - start < 300; ++guard) scheduler.runNext();
    ASSERT_GE(game->handsPlayed() - start, 300);
    // Without this the two zero counts would also hold for hands that were merely not written yet.
    game->commitPending();  // those hands wait in the group commit
    EXPECT_EQ(count("SELECT COUNT(*) FROM hands"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM hand_views"), 0);
}

}  // namespace
}  // namespace zemtest
