// Bad zone input through the socket-free session: every malformed, unknown, early, out-of-turn
// or out-of-range request gets its error reply (or is dropped where the protocol says so),
// nothing closes that should not, and no chips, seats or items change.
#include "ServerFixture.h"

#include "zone/ZoneSession.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace zemtest {
namespace {

using nlohmann::json;

class ZoneBadInput : public ServerFixture {
protected:
    // No pacing delays; tests move time themselves through the scheduler.
    ZoneBadInput() : ServerFixture(Pacing::none()) {}

    // One client's side of a session. The session's callbacks fill frames and closes, so a test
    // reads replies here right after onFrame() returns.
    struct Conn {
        std::unique_ptr<ZoneSession> session;
        std::vector<json> frames;
        std::vector<int> closes;
        int64_t uid = 0;
    };
    // The callbacks keep a raw pointer to the Conn. Returning the unique_ptr moves only the
    // pointer, so the address they hold stays valid for as long as the caller keeps the Conn.
    std::unique_ptr<Conn> open() {
        auto c = std::make_unique<Conn>();
        Conn* p = c.get();
        c->session = std::make_unique<ZoneSession>(
            *game, scheduler, [p](const std::string& f) { p->frames.push_back(json::parse(f)); },
            [p](int code) { p->closes.push_back(code); });
        return c;
    }
    // Logs in with the one password form that the tests treat as good, takes the player id from
    // the M005 frame and clears the frames, so that later checks see only replies to the test's
    // own requests.
    std::unique_ptr<Conn> loggedIn() {
        auto c = open();
        c->session->onFrame(R"({"c":"login","zone":"appZem","user":"unused","pass":"0%0%0%kessmarlow%4"})");
        EXPECT_TRUE(c->session->loggedIn());
        for (const auto& f : c->frames)
            if (f["c"] == "xt" && f["p"][0] == "M005") {
                std::vector<std::string> v;
                // The values start at index 3 of p, the same place where errors() finds its first
                // field.
                for (size_t k = 3; k < f["p"].size(); ++k) v.push_back(f["p"][k].get<std::string>());
                wire::Values values(v);
                c->uid = std::stoll(wire::readSessionInit(values).profile.uid);
            }
        // The id starts at 0, so this also fails when no M005 frame came.
        EXPECT_NE(c->uid, 0);
        c->frames.clear();
        return c;
    }
    // Builds a well-formed extension frame around the given command and parameters, so a test that
    // uses it can be wrong only in those two. Frames with a broken envelope are written out by
    // hand instead.
    static std::string xt(const std::string& cmd, json p = json::array()) {
        return json{{"c", "xt"}, {"ext", "kessmarlow"}, {"cmd", cmd}, {"fmt", "str"}, {"p", p}}.dump();
    }
    // Collects the MC01 frames in order as id/behaviour, for example E013/EN. Other frames are
    // skipped, so an empty result means no error, not that nothing was sent.
    static std::vector<std::string> errors(const Conn& c) {
        std::vector<std::string> out;
        for (const auto& f : c.frames)
            if (f["c"] == "xt" && f["p"][0] == "MC01")
                out.push_back(f["p"][3].get<std::string>() + "/" + f["p"][4].get<std::string>());
        return out;
    }
    // What a request must not change: the bankroll, the gold, the seat, the table and the items.
    struct State {
        int64_t funds = 0, zem = 0;
        int seat = 0;
        // Compared by address only, never followed, so it tells whether the player is still at the
        // same table object.
        const void* table = nullptr;
        size_t items = 0;
        bool operator==(const State&) const = default;
    };
    // Reads the live account and seat from the game rather than from replies, so a change shows
    // even when the client was told nothing. A player who is not online gives a default State.
    State state(const Conn& c) {
        auto u = game->online(c.uid);
        if (!u) return {};
        return {u->account.total_funds, u->account.zem, u->seat, u->table,
                u->account.items_permanent.size() + u->account.items_consumable.size()};
    }
};

TEST_F(ZoneBadInput, FramesBeforeLoginAreNeitherAnsweredNorObeyed) {
    auto c = open();
    // The list mixes lobby commands, table commands and the unknown R999. Before login they must
    // all look the same from outside: no error frame and no close.
    for (const char* cmd : {"R004", "R015", "R010", "R007", "R011", "R017", "RG01", "RG04", "R018", "R999"}) {
        c->session->onFrame(xt(cmd, {"1", "2"}));
    }
    c->session->onFrame(R"({"c":"logout"})");
    EXPECT_TRUE(c->frames.empty());
    EXPECT_TRUE(c->closes.empty());
    EXPECT_FALSE(c->session->loggedIn());
    // R004 seats players in the tests below; here it must not have opened a table.
    EXPECT_TRUE(game->tables().empty());
}

TEST_F(ZoneBadInput, BrokenFramesCloseWithTheirCode) {
    // 1007 is expected when the text is not valid UTF-8, not JSON or not a JSON object, which is
    // why null and a bare string belong there. 1002 is for an object whose c is missing its
    // meaning or whose login fields are absent or of the wrong type.
    struct Case {
        std::string frame;
        int code;
    } cases[] = {
        {"", 1007},
        {"{", 1007},
        {"{\"c\":\"xt\"", 1007},
        {"\"login\"", 1007},
        {"null", 1007},
        {std::string("{\"c\":\"x\xff\"}"), 1007},  // not UTF-8
        {"{\"c\":7}", 1002},
        {"{\"c\":\"\"}", 1002},
        {"{\"c\":\"admin\"}", 1002},
        {"{\"c\":\"login\"}", 1002},
        {"{\"c\":\"login\",\"zone\":\"appZem\",\"pass\":[1]}", 1002},
        {"{\"c\":\"login\",\"zone\":null,\"pass\":\"0%0%0%kessmarlow%4\"}", 1002},
    };
    for (const auto& k : cases) {
        // Each case needs a new session, because a closed one reads nothing more.
        auto c = loggedIn();
        c->session->onFrame(k.frame);
        // Comparing the whole list also catches a second close for the same frame.
        EXPECT_EQ(c->closes, std::vector<int>{k.code}) << k.frame;
        c->session->onFrame(xt("R016"));  // nothing more is read after the close
        EXPECT_TRUE(std::none_of(c->frames.begin(), c->frames.end(), [](const json& f) {
            return f["c"] == "xt" && f["p"][0] == "M021";
        })) << k.frame;
    }
}

TEST_F(ZoneBadInput, BadLoginsAreRefusedWithALoginError) {
    // The accepted form has five parts split by percent signs, as in 0%0%0%kessmarlow%4. The
    // entries depart from it with too few or too many parts, an id that is text, negative or too
    // large for 64 bits, an empty or made-up token beside a nonzero id, and a different fourth
    // part.
    const char* passwords[] = {"",
                               "%",
                               "%%%%",
                               "0%0%0%kessmarlow",
                               "0%0%0%kessmarlow%4%5",
                               "x%0%0%kessmarlow%4",
                               "-5%0%0%kessmarlow%4",
                               "99999999999999999999%t%0%kessmarlow%4",
                               "7%%0%kessmarlow%4",
                               "1%not-a-token%0%kessmarlow%4",
                               "0%0%0%other%4"};
    for (const char* pass : passwords) {
        auto c = open();
        c->session->onFrame(json{{"c", "login"}, {"zone", "appZem"}, {"user", "unused"}, {"pass", pass}}.dump());
        EXPECT_FALSE(c->session->loggedIn()) << pass;
        auto e = errors(*c);
        // Must stop the test on failure, since e[0] is read next.
        ASSERT_EQ(e.size(), 1u) << pass;
        // Only the start of the id is fixed: login errors begin with EC, unlike the E0 ids that
        // requests get.
        EXPECT_EQ(e[0].substr(0, 2), "EC") << pass;
        // A refused login leaves the connection open, unlike the malformed login frames above,
        // which close it with 1002.
        EXPECT_TRUE(c->closes.empty()) << pass;
    }
    auto c = open();
    // The password is the good one, so the zone name alone must cause the refusal.
    c->session->onFrame(R"({"c":"login","zone":"otherZone","user":"unused","pass":"0%0%0%kessmarlow%4"})");
    EXPECT_FALSE(c->session->loggedIn());
    EXPECT_EQ(errors(*c).size(), 1u);
}

// Every request of the table with parameters missing, extra, negative, huge or not numbers,
// sent from the lobby: each gets one error and nothing changes.
TEST_F(ZoneBadInput, LobbyRequestsWithBadParametersGetTheirErrorAndChangeNothing) {
    // Text that is not a whole number gets E013, while a number that reads well but is out of
    // range gets another id. For R015, 4294967296 is 2^32 and would turn into 0 if cut to 32 bits;
    // it gets E004 just like -1. 99999999999999999999 does not fit in 64 bits and gets E013 like
    // abc.
    struct Case {
        const char* cmd;
        json params;
        // The part after the slash matters too: RG01, RG04 and RG06 sent away from a table end in
        // UN, while the unknown RG07 and RG0 end in EN like any other unknown command.
        const char* error;  // id/behaviour
    } cases[] = {
        {"R015", json::array(), "E013/EN"},
        {"R015", {"0", "1"}, "E013/EN"},
        {"R015", {"-1"}, "E004/EN"},
        {"R015", {"99999999999999999999"}, "E013/EN"},
        {"R015", {"4294967296"}, "E004/EN"},
        {"R015", {"abc"}, "E013/EN"},
        {"R015", {"1.5"}, "E013/EN"},
        {"R015", {""}, "E013/EN"},
        {"R015", {" 1"}, "E013/EN"},
        {"R010", json::array(), "E013/EN"},
        {"R010", {"3"}, "E011/EN"},
        {"R010", {"x"}, "E013/EN"},
        {"R007", json::array(), "E013/EN"},
        {"R007", {"a", "b"}, "E013/EN"},
        {"R011", json::array(), "E013/EN"},
        {"R011", {"false", "1"}, "E013/EN"},
        {"R011", {"false", "1", "0"}, "E013/EN"},
        {"R011", {"false", "1", "-1", "0"}, "E013/EN"},
        {"R011", {"false", "1", "1"}, "E013/EN"},
        {"R011", {"false", "1", "2", "-1"}, "E013/EN"},
        {"R011", {"false", "1", "100000", "-1"}, "E013/EN"},
        {"R011", {"false", "x", "1", "-1"}, "E013/EN"},
        {"R011", {"false", "-7", "1", "-1"}, "E014/EN"},
        {"R011", {"false", "99999999", "1", "-1"}, "E014/EN"},
        {"R011", {"false", "1", "1", "abc"}, "E013/EN"},
        {"R011", {"false", "1", "1", "123456"}, "E014/EN"},  // nobody by that id
        {"R012", json::array(), "E013/EN"},
        {"R012", {"0"}, "E013/EN"},
        {"R012", {"0", "x"}, "E013/EN"},
        {"R012", {"0", "1"}, "E014/EN"},  // not owned
        {"R012", {"0", "-1"}, "E014/EN"},
        {"RG01", {"1"}, "E013/UN"},  // not at a table
        {"RG04", {"1", "100"}, "E013/UN"},
        {"RG06", json::array(), "E013/UN"},
        {"R999", json::array(), "E013/EN"},
        {"", json::array(), "E013/EN"},
        {"RG07", {"1"}, "E013/EN"},
        {"RG0", {"1"}, "E013/EN"},
        {"r004", json::array(), "E013/EN"},
    };
    auto c = loggedIn();
    // Taken once for the whole list and compared after every case, so the first request that
    // changes anything is named in the failure message.
    State before = state(*c);
    for (const auto& k : cases) {
        c->frames.clear();
        c->session->onFrame(xt(k.cmd, k.params));
        EXPECT_EQ(errors(*c), std::vector<std::string>{k.error}) << k.cmd << " " << k.params.dump();
        // Counts frames of all kinds, so the error must be the whole reply.
        EXPECT_EQ(c->frames.size(), 1u) << k.cmd << " " << k.params.dump();
        EXPECT_TRUE(c->closes.empty());
        EXPECT_TRUE(state(*c) == before) << k.cmd << " " << k.params.dump();
    }
    EXPECT_TRUE(game->tables().empty());
}

TEST_F(ZoneBadInput, MalformedExtensionFramesGetARequestError) {
    // In the handwritten frames c is the valid xt, so the fault lies one level deeper than in the
    // frames that close the session: a wrong or missing ext, a missing or numeric cmd, a p that is
    // no array, or an element that is null, a fraction or nested. These get E013 and the session
    // stays open.
    const std::string frames[] = {
        R"({"c":"xt","ext":"other","cmd":"R004","p":[]})",
        R"({"c":"xt","cmd":"R004","p":[]})",
        R"({"c":"xt","ext":"kessmarlow","p":[]})",
        R"({"c":"xt","ext":"kessmarlow","cmd":4,"p":[]})",
        R"({"c":"xt","ext":"kessmarlow","cmd":"R015","p":"0"})",
        R"({"c":"xt","ext":"kessmarlow","cmd":"R015","p":[null]})",
        R"({"c":"xt","ext":"kessmarlow","cmd":"R015","p":[1.5]})",
        R"({"c":"xt","ext":"kessmarlow","cmd":"R015","p":[[0]]})",
        R"({"c":"xt","ext":"kessmarlow","cmd":"R015","p":[{"a":0}]})",
        xt("R007", json(std::vector<std::string>(65, "x"))),  // more parameters than any request has
    };
    auto c = loggedIn();
    State before = state(*c);
    for (const auto& f : frames) {
        c->frames.clear();
        c->session->onFrame(f);
        EXPECT_EQ(errors(*c), std::vector<std::string>{"E013/EN"}) << f;
        EXPECT_TRUE(c->closes.empty()) << f;
    }
    EXPECT_TRUE(state(*c) == before);
    EXPECT_TRUE(game->tables().empty());
}

// At a table: actions out of turn, with an old or a made-up token, and bets outside the range.
TEST_F(ZoneBadInput, ActionsOutOfTurnOrOutOfRangeAreRefusedAndTheHandGoesOn) {
    auto a = loggedIn();
    auto b = loggedIn();
    a->session->onFrame(xt("R004"));
    b->session->onFrame(xt("R004"));
    // Runs the work that is due within this second, so that a hand is under way before the frames
    // are searched.
    scheduler.advance(1000);
    // Find the latest turn: token, seat to act, and the bet range of the seat to act.
    auto latest = [&](Conn& c, int& token, int& turn) {
        // Walks from the newest frame back and stops at the first turn message, since older ones
        // carry tokens that are no longer current. Returns false, with token and turn untouched,
        // when there is none.
        for (auto it = c.frames.rbegin(); it != c.frames.rend(); ++it) {
            const auto& f = *it;
            if (f["c"] != "xt") continue;
            std::string code = f["p"][0];
            if (code != "MG02" && code != "MG03" && code != "MG04") continue;
            token = std::stoi(f["p"][3].get<std::string>());
            turn = std::stoi(f["p"][4].get<std::string>());
            return true;
        }
        return false;
    };
    int token = 0, turn = 0;
    ASSERT_TRUE(latest(*a, token, turn)) << "no hand started";
    auto ua = game->online(a->uid);
    auto ub = game->online(b->uid);
    // Both players must share one table, or comparing a seat with the turn would say nothing about
    // who acts.
    ASSERT_TRUE(ua && ub && ua->table && ua->table == ub->table);
    // With two players, if the turn is not at the first one's seat it belongs to the other.
    Conn& toAct = ua->seat == turn ? *a : *b;
    Conn& waiting = ua->seat == turn ? *b : *a;
    // Read after the hand has started, so anything the start itself did to the funds is already
    // included.
    int64_t fundsA = ua->account.total_funds, fundsB = ub->account.total_funds;

    // All cases use the token found above and the scheduler is not advanced between them. A
    // refusal must therefore leave the turn where it was, or the later cases would no longer test
    // what they name. 2147483647 is the largest 32-bit integer, and 99999999999999 goes beyond it
    // but still fits in 64 bits.
    struct Case {
        Conn* who;
        const char* cmd;
        json params;
    } cases[] = {
        {&waiting, "RG03", {std::to_string(token)}},  // out of turn
        {&waiting, "RG06", {std::to_string(token)}},
        {&toAct, "RG02", {std::to_string(token - 1)}},  // an old token
        {&toAct, "RG02", {std::to_string(token + 1000)}},
        {&toAct, "RG02", {"-1"}},
        {&toAct, "RG04", {std::to_string(token), "-100"}},  // bets outside the range
        {&toAct, "RG05", {std::to_string(token), "0"}},
        {&toAct, "RG05", {std::to_string(token), "1"}},
        {&toAct, "RG05", {std::to_string(token), "2147483647"}},
        {&toAct, "RG05", {std::to_string(token), "99999999999999"}},
        {&toAct, "RG05", {std::to_string(token), "ten"}},
        {&toAct, "RG05", {std::to_string(token)}},
        {&toAct, "RG01", json::array()},
        {&toAct, "RG01", {"x"}},
    };
    for (const auto& k : cases) {
        k.who->frames.clear();
        k.who->session->onFrame(xt(k.cmd, k.params));
        auto e = errors(*k.who);
        ASSERT_EQ(e.size(), 1u) << k.cmd << " " << k.params.dump();
        // Compares only the id and leaves the behaviour part open.
        EXPECT_EQ(e[0].substr(0, 4), "E013") << k.cmd << " " << k.params.dump();
        EXPECT_EQ(ua->account.total_funds, fundsA);
        EXPECT_EQ(ub->account.total_funds, fundsB);
        EXPECT_TRUE(k.who->closes.empty());
    }
    // The real turn still works with the current token.
    toAct.frames.clear();
    // Accepted only if none of the refused requests used up the token or passed the turn on.
    toAct.session->onFrame(xt("RG01", {std::to_string(token)}));
    EXPECT_TRUE(errors(toAct).empty());
}

TEST_F(ZoneBadInput, ChatMarkupAndControlCharactersDoNotReachOthersAsMarkup) {
    auto a = loggedIn();
    auto b = loggedIn();
    a->session->onFrame(xt("R004"));
    b->session->onFrame(xt("R004"));
    // The 5000 opening brackets test length and escaping together: every character needs escaping,
    // so a limit applied in the wrong order would show in the size.
    const std::string lines[] = {
        "<font color=\"#ff0000\" size=\"400\">big</font>", "<b>bold</b><br><u>x</u>", "50% \\ 'quoted' <script>",
        std::string("bell\x07null\x01tab\tnewline\nend"),  std::string(5000, '<'),
    };
    for (const auto& line : lines) {
        // The listener's frames are cleared for each line, so the message found below belongs to
        // this line and not to an earlier one.
        b->frames.clear();
        // Moves past the rate window, so earlier lines do not count against this one.
        scheduler.advance(ChatFilter::kWindowMs);  // inside the rate
        a->session->onFrame(xt("R007", {line}));
        // The sender's frames are not cleared in this loop, so this covers every line sent so far.
        EXPECT_TRUE(errors(*a).empty());
        // Points into the listener's frames, which do not grow before it is read. If several
        // messages match, the last one wins.
        const json* got = nullptr;
        for (const auto& f : b->frames)
            if (f["c"] == "xt" && f["p"][0] == "M010") got = &f;
        ASSERT_TRUE(got) << line.substr(0, 40);
        std::string text = got->at("p").back().get<std::string>();
        EXPECT_EQ(text.find('<'), std::string::npos) << text.substr(0, 60);
        EXPECT_EQ(text.find('>'), std::string::npos);
        EXPECT_EQ(text.find('\''), std::string::npos);
        EXPECT_EQ(text.find('\\'), std::string::npos);
        // Allows six bytes out for each byte kept by the limit, the room that escaping may take.
        EXPECT_LE(text.size(), ChatFilter::kMaxBytes * 6);  // capped before escaping
    }
    // An empty line and a flood: no reply to others beyond the rate.
    b->frames.clear();
    a->session->onFrame(xt("R007", {""}));
    // No time passes between these sends, so all fifty fall into one window and at most kBurst may
    // be relayed.
    for (int k = 0; k < 50; ++k) a->session->onFrame(xt("R007", {"spam"}));
    int relayed = 0;
    for (const auto& f : b->frames)
        if (f["c"] == "xt" && f["p"][0] == "M010") ++relayed;
    EXPECT_LE(relayed, ChatFilter::kBurst);
    // Flooding costs the sender messages, not the connection.
    EXPECT_TRUE(a->closes.empty());
}

}  // namespace
}  // namespace zemtest
