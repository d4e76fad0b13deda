// The zone protocol of one connection, without a socket: frames in, frames and closes out.
#include "ServerFixture.h"

#include "zone/ZoneSession.h"

#include <nlohmann/json.hpp>

namespace zemtest {
namespace {

// Hands frames straight to a session and records what it sends in frames and the codes it closes
// with in closes, so a test can assert the exact order of replies. open() empties both lists
// before it wires a new session to them, so they describe the session opened last. Tests clear
// frames between steps, which lets index 0 mean the first reply to the latest request.
class ZoneSessionTest : public ServerFixture {
protected:
    std::unique_ptr<ZoneSession> open() {
        frames.clear();
        closes.clear();
        return std::make_unique<ZoneSession>(
            *game, scheduler, [this](const std::string& f) { frames.push_back(nlohmann::json::parse(f)); },
            [this](int code) { closes.push_back(code); });
    }
    // Extension replies appear by their code and other frames by their kind in brackets, so a
    // login reply followed by a session init reads (login), M005.
    std::vector<std::string> codes() const {
        std::vector<std::string> out;
        for (const auto& f : frames)
            if (f["c"] == "xt") out.push_back(f["p"][0].get<std::string>());
            else out.push_back(std::string(1, '(').append(f["c"].get<std::string>()).append(1, ')'));
        return out;
    }
    static std::string xt(const std::string& cmd, nlohmann::json p = nlohmann::json::array()) {
        return nlohmann::json{{"c", "xt"}, {"ext", "kessmarlow"}, {"cmd", cmd}, {"fmt", "str"}, {"p", p}}.dump();
    }
    const std::string login = R"({"c":"login","zone":"appZem","user":"unused","pass":"0%0%0%kessmarlow%4"})";
    std::vector<nlohmann::json> frames;
    std::vector<int> closes;
};

TEST_F(ZoneSessionTest, LoginAnswersThenSessionInitAndLobby) {
    auto s = open();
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
    // In an MC01 reply the error id follows the three header elements, at index 3.
    EXPECT_EQ(frames[0]["p"][3], "EC06");
    frames.clear();
    s->onFrame(nlohmann::json{{"c", "xt"}, {"ext", "other"}, {"cmd", "R004"}, {"p", nlohmann::json::array()}}.dump());
    EXPECT_EQ(codes(), std::vector<std::string>{"MC01"});
    EXPECT_EQ(frames[0]["p"][3], "E013");
    EXPECT_TRUE(closes.empty());
}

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
    // Text that is not a JSON object closes with 1007, an object with a missing, unknown or
    // wrongly typed field with 1002.
    for (const auto& c : cases) {
        auto s = open();
        s->onFrame(c.frame);
        EXPECT_EQ(closes, std::vector<int>{c.code}) << c.frame;
        s->onFrame(login);  // nothing is read after the close
        EXPECT_TRUE(frames.empty()) << c.frame;
    }
}

TEST_F(ZoneSessionTest, PingsEveryThirtySecondsAndDropsASilentPeer) {
    auto s = open();
    s->onFrame(login);
    frames.clear();
    scheduler.advance(30000);
    EXPECT_EQ(codes(), std::vector<std::string>{"MX00"});
    s->onFrame(xt("RX01"));
    scheduler.advance(30000);
    // The frames were not cleared, so this is the ping at 30 s plus the one at 60 s; RX01 itself
    // brought no reply.
    EXPECT_EQ(codes().size(), 2u);
    EXPECT_TRUE(closes.empty());
    // The clock goes from 60 s to 120 s here, and the last frame heard was RX01 at 30 s.
    scheduler.advance(60000);  // nothing heard for 90 s
    EXPECT_EQ(closes.size(), 1u);
    EXPECT_FALSE(s->loggedIn());
}

TEST_F(ZoneSessionTest, LogoutRequestEndsTheSessionAndFreesTheSeat) {
    auto s = open();
    s->onFrame(login);
    s->onFrame(xt("R004"));
    ASSERT_EQ(codes().back(), "M009");
    // The table is fetched before the logout so that the same one can be asked for its seats
    // afterwards.
    auto tables = game->tables();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->seatedCount(), 1);
    s->onFrame(xt("R018"));
    EXPECT_EQ(frames.back()["c"], "logout");
    // 1000 is the normal closure code, unlike the error codes for broken frames.
    EXPECT_EQ(closes, std::vector<int>{1000});
    EXPECT_EQ(tables[0]->seatedCount(), 0);
}

}  // namespace
}  // namespace zemtest
