// The zone protocol of one connection, without a socket: frames in, frames and closes out.
#include "ServerFixture.h"

#include "zone/ZoneSession.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace zemtest {
namespace {

// Drives a ZoneSession directly: frames go in through onFrame(), and what it sends or closes is
// recorded in frames and closes. Time passes only when a test advances the scheduler.
class ZoneSessionTest : public ServerFixture {
protected:
    // Clears the records first, so that they belong to the new connection. The callbacks write to
    // the fixture's own vectors, so two sessions alive together would share them.
    std::unique_ptr<ZoneSession> open() {
        frames.clear();
        closes.clear();
        return std::make_unique<ZoneSession>(
            *game, scheduler, [this](const std::string& f) { frames.push_back(nlohmann::json::parse(f)); },
            [this](int code) { closes.push_back(code); });
    }
    // Sums up the recorded frames in order: an extension reply by its code, any other frame by its
    // type in parentheses, such as "(login)".
    std::vector<std::string> codes() const {
        std::vector<std::string> out;
        for (const auto& f : frames)
            if (f["c"] == "xt") out.push_back(f["p"][0].get<std::string>());
            else out.push_back(std::string(1, '(').append(f["c"].get<std::string>()).append(1, ')'));
        return out;
    }
    // Builds a request with the same ext name as the login below carries; without p the parameter
    // list is empty.
    static std::string xt(const std::string& cmd, nlohmann::json p = nlohmann::json::array()) {
        return nlohmann::json{{"c", "xt"}, {"ext", "kessmarlow"}, {"cmd", cmd}, {"fmt", "str"}, {"p", p}}.dump();
    }
    const std::string login = R"({"c":"login","zone":"appZem","user":"unused","pass":"0%0%0%kessmarlow%4"})";
    std::vector<nlohmann::json> frames;
    std::vector<int> closes;
};

TEST_F(ZoneSessionTest, LoginAnswersThenSessionInitAndLobby) {
    auto s = open();
    // The early request gets neither a reply nor a close, and the login after it still works.
    s->onFrame(xt("R004"));  // before a login: not answered
    EXPECT_TRUE(frames.empty());
    s->onFrame(login);
    EXPECT_EQ(codes(), (std::vector<std::string>{"(login)", "M005", "M035"}));
    EXPECT_EQ(frames[0]["ok"], true);
    EXPECT_EQ(frames[1]["p"][1], "-1");
    EXPECT_EQ(frames[1]["p"][2].get<std::string>(), std::to_string(frames[1]["p"].size() - 3));
    frames.clear();
    s->onFrame(login);  // a second login on the same connection
    EXPECT_EQ(codes(), std::vector<std::string>{"MC01"});
    // The error code is the first value after the three leading entries, hence index 3.
    EXPECT_EQ(frames[0]["p"][3], "EC06");
    frames.clear();
    // A request under another ext name is answered with an error, but the connection stays open.
    s->onFrame(nlohmann::json{{"c", "xt"}, {"ext", "other"}, {"cmd", "R004"}, {"p", nlohmann::json::array()}}.dump());
    EXPECT_EQ(codes(), std::vector<std::string>{"MC01"});
    EXPECT_EQ(frames[0]["p"][3], "E013");
    EXPECT_TRUE(closes.empty());
}

// The refusal arrives twice: in the login answer as err and in an MC01 reply with the same code.
// No session init or lobby may follow.
TEST_F(ZoneSessionTest, RefusedLoginCarriesTheErrorAndKeepsTheConnection) {
    auto s = open();
    s->onFrame(R"({"c":"login","zone":"appZem","user":"unused","pass":"5%nope%0%kessmarlow%4"})");
    ASSERT_EQ(codes(), (std::vector<std::string>{"(login)", "MC01"}));
    EXPECT_EQ(frames[0]["ok"], false);
    EXPECT_EQ(frames[0]["err"], "EC02");
    EXPECT_EQ(frames[1]["p"][3], "EC02");
    EXPECT_EQ(frames[1]["p"][4], "EF");
    EXPECT_FALSE(s->loggedIn());
}

TEST_F(ZoneSessionTest, MalformedFramesCloseTheConnection) {
    // Text that is not JSON or not an object closes with 1007, the WebSocket code for invalid
    // payload data. An object whose type is missing or unknown, or whose field has the wrong type,
    // closes with 1002, a protocol error.
    struct Case {
        const char* frame;
        int code;
    } cases[] = {
        {"not json", 1007},
        {"[1,2]", 1007},
        {R"({"x":1})", 1002},
        {R"({"c":"dance"})", 1002},
        {R"({"c":"login","zone":5})", 1002},
    };
    for (const auto& c : cases) {
        // A new session for each case, since the previous one is closed. open() also empties the
        // records, so closes holds this case's code alone.
        auto s = open();
        s->onFrame(c.frame);
        EXPECT_EQ(closes, std::vector<int>{c.code}) << c.frame;
        s->onFrame(login);  // nothing is read after the close
        EXPECT_TRUE(frames.empty()) << c.frame;
    }
}

// Every request that takes a number refuses a malformed one as a bad request (E013), never as a
// storage failure (E999), and keeps the connection. Each request's well-formed control answers
// otherwise, so a refusal for a wrong shape of the request cannot pass for the number's.
TEST_F(ZoneSessionTest, MalformedNumbersAreBadRequestsInEveryRequest) {
    // Nineteen nines exceed a signed 64-bit integer but fit an unsigned one; twenty fit neither.
    // "-9223372036854775809" is one below the signed minimum. "+5", "-0" and "05" have a numeric
    // value but not the plain form. The last three are JSON values instead of strings: the largest
    // unsigned 64-bit number, a floating-point number and null.
    const std::vector<nlohmann::json> anyInteger = {"9999999999999999999",
                                                    "99999999999999999999",
                                                    "-9223372036854775809",
                                                    "abc",
                                                    "",
                                                    "1e3",
                                                    "1.5",
                                                    " 5",
                                                    "5 ",
                                                    "+5",
                                                    "-0",
                                                    "05",
                                                    "-",
                                                    "0x10",
                                                    18446744073709551615ULL,
                                                    1e3,
                                                    nullptr};
    // Item ids are 32-bit: a wider value must not wrap onto another item.
    const std::vector<nlohmann::json> wideForAnItem = {"2147483648", "4294967297", 4294967297LL};
    struct Case {
        // The first four characters are the command to send; the rest names the parameter under
        // test.
        const char* name;
        // Puts the tested value in its place among otherwise well-formed parameters, so that only
        // that value can cause the refusal.
        std::function<nlohmann::json(const nlohmann::json&)> params;
        nlohmann::json valid;
        const char* validAnswer;  // the error a well-formed request gets here, or "" for none
        // Adds the values too wide for 32 bits. 2147483648 is one above the maximum, and
        // 4294967297 would wrap to 1, the same id as the valid control uses.
        bool itemId;
    } cases[] = {
        {"R015 family", [](const nlohmann::json& x) { return nlohmann::json::array({x}); }, "0", "", false},
        {"R010 seat", [](const nlohmann::json& x) { return nlohmann::json::array({x}); }, "1", "E011", false},
        {"R011 item",
         [](const nlohmann::json& x) {
             return nlohmann::json::array({"false", x, "1", "1"});
         },
         "1", "E014", true},
        {"R011 count",
         [](const nlohmann::json& x) {
             return nlohmann::json::array({"false", "1", x, "1"});
         },
         "1", "E014", false},
        {"R011 recipient",
         [](const nlohmann::json& x) {
             return nlohmann::json::array({"false", "1", "1", x});
         },
         "1", "E014", false},
        {"R012 item",
         [](const nlohmann::json& x) {
             return nlohmann::json::array({"false", x});
         },
         "1", "E014", true},
    };
    // Collects the codes of the MC01 replies since frames was last cleared; other replies are left
    // out.
    auto errors = [this] {
        std::vector<std::string> out;
        for (const auto& f : frames)
            if (f["c"] == "xt" && f["p"][0] == "MC01") out.push_back(f["p"][3].get<std::string>());
        return out;
    };
    for (const auto& c : cases) {
        const std::string cmd = std::string(c.name).substr(0, 4);
        // One session serves all inputs of a case, so a refusal that damaged it would show in the
        // inputs that follow.
        auto s = open();
        s->onFrame(login);
        // A copy, since the wide values are added for item ids only: 20 inputs there, 17
        // elsewhere.
        auto inputs = anyInteger;
        if (c.itemId) inputs.insert(inputs.end(), wideForAnItem.begin(), wideForAnItem.end());
        for (const auto& x : inputs) {
            frames.clear();
            s->onFrame(xt(cmd, c.params(x)));
            EXPECT_EQ(errors(), std::vector<std::string>{"E013"}) << c.name << " " << x.dump();
            // An ASSERT because the next line indexes frames[0]. It also rules out another reply
            // beside the error.
            ASSERT_EQ(frames.size(), 1u) << c.name << " " << x.dump();
            // A malformed number carries "EN" here, where the refused login above carries "EF".
            EXPECT_EQ(frames[0]["p"][4], "EN") << c.name << " " << x.dump();
        }
        EXPECT_TRUE(closes.empty()) << c.name;
        frames.clear();
        // The control runs after all the refusals on the same session, so it also shows that the
        // session still answers.
        s->onFrame(xt(cmd, c.params(c.valid)));
        auto e = errors();
        // An empty validAnswer starts with the terminating zero, which selects the branch that
        // expects no error.
        if (*c.validAnswer) EXPECT_EQ(e, std::vector<std::string>{c.validAnswer}) << c.name;
        else EXPECT_TRUE(e.empty()) << c.name;
    }
}

// The login is at 0 s and the first ping at 30 s, where the RX01 is heard. The second ping comes
// at 60 s. The last step reaches 120 s, which is 90 s after the RX01, and the session is dropped.
TEST_F(ZoneSessionTest, PingsEveryThirtySecondsAndDropsASilentPeer) {
    auto s = open();
    s->onFrame(login);
    frames.clear();
    scheduler.advance(30000);
    EXPECT_EQ(codes(), std::vector<std::string>{"MX00"});
    s->onFrame(xt("RX01"));
    scheduler.advance(30000);
    // Both pings are counted, as frames was not cleared in between.
    EXPECT_EQ(codes().size(), 2u);
    EXPECT_TRUE(closes.empty());
    scheduler.advance(60000);  // nothing heard for 90 s
    EXPECT_EQ(closes.size(), 1u);
    EXPECT_FALSE(s->loggedIn());
}

TEST_F(ZoneSessionTest, AConnectionThatDoesNotLogInIsClosedAtTheDeadline) {
    // Chatter without a login (requests, refused logins) keeps the peer heard but not the connection.
    auto idle = open();
    // Ends with the clock at the last 5-second step before the deadline, so the one advance after
    // the loop reaches it. For a deadline of 30000 the loop would stop at 25000.
    for (int64_t t = 0; t + 5000 < ZoneSession::kLoginDeadlineMs; t += 5000) {
        idle->onFrame(xt("RX01"));
        idle->onFrame(R"({"c":"login","zone":"appZem","user":"u","pass":"1%bad%0%kessmarlow%4"})");
        scheduler.advance(5000);
    }
    EXPECT_TRUE(closes.empty());
    scheduler.advance(5000);
    // 1008 is the WebSocket code for a policy violation. Exactly one close is expected, although
    // the peer was heard every 5 seconds.
    EXPECT_EQ(closes, std::vector<int>{1008});

    // One that logged in in time stays past it.
    auto player = open();
    player->onFrame(login);
    // Runs a second beyond the deadline, so a timer still pending after the login would have
    // fired.
    scheduler.advance(ZoneSession::kLoginDeadlineMs + 1000);
    EXPECT_TRUE(closes.empty());
    EXPECT_TRUE(player->loggedIn());
}

TEST_F(ZoneSessionTest, LogoutRequestEndsTheSessionAndFreesTheSeat) {
    auto s = open();
    s->onFrame(login);
    s->onFrame(xt("R004"));
    // The join reply, then the seat's time bank.
    ASSERT_GE(codes().size(), 2u);
    ASSERT_EQ(codes()[codes().size() - 2], "M009");
    ASSERT_EQ(codes().back(), "MK01");
    // Fetched before the logout and used again after it, so the same table is seen with one player
    // and then with none.
    auto tables = game->tables();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->seatedCount(), 1);
    s->onFrame(xt("R018"));
    // The logout frame is the last thing sent, followed by 1000, the normal WebSocket close.
    EXPECT_EQ(frames.back()["c"], "logout");
    EXPECT_EQ(closes, std::vector<int>{1000});
    // The scheduler has not been advanced, so the seat must be freed within the request itself and
    // not by a later timer.
    EXPECT_EQ(tables[0]->seatedCount(), 0);
}

}  // namespace
}  // namespace zemtest
