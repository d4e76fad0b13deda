// The real zem-server on an ephemeral loopback port: HTTP routes, a guest over the zone
// WebSocket up to a seat at a table, the frame limit, and a clean stop on SIGTERM.
#include "WireReader.h"
#include "db/Database.h"
#include "economy/AccountStore.h"
#include "support/HttpTestClient.h"
#include "support/ServerProcess.h"
#include "support/ZoneTestClient.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zemtest {
namespace {

using namespace std::chrono_literals;

// Follows one guest from login to a seat and a chat line, then stops the server and reads its
// database directly.
TEST(ZoneEndToEnd, GuestConnectsJoinsATableAndTheServerStopsCleanly) {
    // The process id keeps concurrent runs apart. Clearing the directory first matters because a
    // failed ASSERT returns before the cleanup at the end.
    auto dir = std::filesystem::temp_directory_path() / ("zem-e2e-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    ServerProcess server(dir.string(), 0, {"--sims", "8"});
    ASSERT_GT(server.port(), 0);

    HttpReply health = httpGet(server.port(), "/healthz");
    EXPECT_EQ(health.body, "ok\n");
    EXPECT_EQ(health.status, 200);
    HttpReply config = httpGet(server.port(), "/cfg/android/70/1/10/En/ANDROID/");
    EXPECT_EQ(config.status, 200);
    const std::string& cfg = config.body;
    EXPECT_NE(cfg.find("debug_mode=\"false\""), std::string::npos);
    EXPECT_NE(cfg.find("<server ip=\"MTI3LjAuMC4x\""), std::string::npos);  // 127.0.0.1
    EXPECT_EQ(httpGet(server.port(), "/nothing").status, 404);

    ZoneTestClient c(server.port());
    c.send({{"c", "login"}, {"zone", "appZem"}, {"user", "unused"}, {"pass", "0%0%0%kessmarlow%4"}});
    auto ok = c.readJson();
    ASSERT_TRUE(ok);
    EXPECT_EQ((*ok)["c"], "login");
    EXPECT_EQ((*ok)["ok"], true);
    auto init = c.readJson();
    ASSERT_TRUE(init);
    EXPECT_EQ((*init)["p"][0], "M005");
    EXPECT_EQ((*init)["p"][1], "-1");
    // The third entry counts the values after the three leading ones: a list of 40 entries must
    // say "37".
    EXPECT_EQ((*init)["p"][2], std::to_string((*init)["p"].size() - 3));
    auto lobby = c.readJson();
    ASSERT_TRUE(lobby);
    EXPECT_EQ((*lobby)["p"][0], "M035");

    c.send({{"c", "xt"}, {"ext", "kessmarlow"}, {"cmd", "R004"}, {"fmt", "str"}, {"p", nlohmann::json::array()}});
    // until() passes over other frames, as simulated players may cause some before the reply.
    auto join = c.until("M009");
    ASSERT_TRUE(join);
    ASSERT_GE(join->values.size(), 2u);
    // The same value that readJoin takes as my_index, after one skipped entry.
    EXPECT_NE(join->values[1], "0");  // seated
    c.send({{"c", "xt"}, {"ext", "kessmarlow"}, {"cmd", "R007"}, {"fmt", "str"}, {"p", {"hello"}}});
    auto chat = c.until("M010");
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->values.back(), "hello");

    // A second connection is refused a frame beyond the limit.
    ZoneTestClient big(server.port());
    // 71,680 characters in one frame, sent without a login, so the size alone is tested.
    big.sendRaw(std::string(70 * 1024, 'x'));
    EXPECT_FALSE(big.read());
    EXPECT_EQ(big.closeCode(), 1009);  // too big

    // The server must have exited before its database is opened, or the sums below could be read
    // before its last writes.
    EXPECT_EQ(server.terminate(), 0);
    {
        // After the stop every bankroll is settled: the stored chips equal the recorded credits.
        zem::server::Database db((dir / "zem.sqlite").string());
        zem::server::AccountStore store(db);
        EXPECT_EQ(store.sumFunds(), store.sumLedger());
        // The first connection created one guest; the second never logged in and must not have
        // added another.
        auto q = db.prepare("SELECT COUNT(*) FROM accounts WHERE kind = 'guest'");
        ASSERT_TRUE(q.step());
        EXPECT_EQ(q.getInt(0), 1);
    }
    std::filesystem::remove_all(dir);
}

// Plays until three hands have ended, parsing every turn reply with the reader from WireReader.h.
// Besides the play itself this checks the layouts, since a value too many or too few makes exact()
// false.
TEST(ZoneEndToEnd, AGuestPlaysHandsAgainstSimulatedPlayers) {
    auto dir = std::filesystem::temp_directory_path() / ("zem-e2e-play-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    ServerProcess server(dir.string(), 0, {"--sims", "8", "--no-pacing"});
    ASSERT_GT(server.port(), 0);
    ZoneTestClient c(server.port());
    c.send({{"c", "login"}, {"zone", "appZem"}, {"user", "unused"}, {"pass", "0%0%0%kessmarlow%4"}});
    ASSERT_TRUE(c.until("M035"));
    c.send({{"c", "xt"}, {"ext", "kessmarlow"}, {"cmd", "R004"}, {"fmt", "str"}, {"p", nlohmann::json::array()}});
    auto join = c.until("M009");
    ASSERT_TRUE(join);
    // A named object, because readJoin advances the reader it is given by reference.
    wire::Values jv(join->values);
    int seat = wire::readJoin(jv).my_index;
    ASSERT_GT(seat, 0);
    int ends = 0, acted = 0, errors = 0;
    // Checked between reads only. A read begun just before it may wait its own 8 seconds more, so
    // the loop can last about 38 seconds.
    auto deadline = std::chrono::steady_clock::now() + 30s;
    while (ends < 3 && std::chrono::steady_clock::now() < deadline) {
        auto f = c.read(8000ms);
        if (!f) break;
        const std::string& code = f->code;
        wire::Values v(f->values);
        wire::Turn t;
        if (code == "MG02") t = wire::readFirstTurn(v);
        else if (code == "MG03") t = wire::readFlop(v);
        else if (code == "MG04") t = wire::readNextTurn(v);
        else {
            // A comparison adds 1 or 0, so both counters are updated without branches. Frames with
            // other codes are passed over.
            ends += code == "MG10";
            errors += code == "MC01";
            continue;
        }
        // Checked before the seat test, so turns of the simulated players verify the layout too.
        EXPECT_TRUE(v.exact()) << code;
        // Every player's turn is announced to the whole table; only the guest's own is answered.
        if (t.turn != seat) continue;
        // Check or fold: the guest cannot go broke within the test.
        const char* cmd = t.buttons.but1 == 0 ? "RG03" : "RG01";
        // The token from this turn is echoed, tying the answer to the turn it was given for.
        c.send({{"c", "xt"}, {"ext", "kessmarlow"}, {"cmd", cmd}, {"fmt", "str"}, {"p", {std::to_string(t.token)}}});
        ++acted;
    }
    EXPECT_GE(ends, 3);
    // Hands can end without the guest being asked, so this makes sure that the answering path ran
    // at all.
    EXPECT_GT(acted, 0);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(server.terminate(), 0);
    {
        zem::server::Database db((dir / "zem.sqlite").string());
        zem::server::AccountStore store(db);
        // Unlike in the first test, chips have moved between players by now, and the two sums must
        // still agree.
        EXPECT_EQ(store.sumFunds(), store.sumLedger());
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zemtest
