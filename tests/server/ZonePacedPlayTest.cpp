// A guest plays two hands over the loopback WebSocket at the real pace (about a minute):
// every reply is checked as the client reads it, with the arrival times of the wire.
#include "HandChecker.h"
#include "support/ServerProcess.h"
#include "support/ZoneTestClient.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zemtest {
namespace {

using namespace std::chrono_literals;

TEST(ZonePacedPlay, TwoHandsAtTheRealPace) {
    auto dir = std::filesystem::temp_directory_path() / ("zem-paced-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    ServerProcess server(dir.string(), 0, {"--sims", "20"});
    ASSERT_GT(server.port(), 0);
    ZoneTestClient c(server.port());
    c.send({{"c", "login"}, {"zone", "appZem"}, {"user", "unused"}, {"pass", "0%0%0%kessmarlow%4"}});
    ASSERT_TRUE(c.until("M035"));
    c.send({{"c", "xt"}, {"ext", "kessmarlow"}, {"cmd", "R004"}, {"fmt", "str"}, {"p", nlohmann::json::array()}});

    HandChecker hc;
    auto t0 = std::chrono::steady_clock::now();
    auto deadline = t0 + 150s;
    int answered = 0;
    while (hc.hands < 2 && std::chrono::steady_clock::now() < deadline) {
        auto f = c.read(20000ms);
        if (!f) break;
        RecordingSink::Entry e;
        e.at = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
        e.code = f->code;
        e.values = f->values;
        hc.feed(e);
        if (e.code == "MC01") ADD_FAILURE() << "error reply " << e.values[0];
        if (hc.myTurn && hc.lastToken != answered) {
            answered = hc.lastToken;
            // Check or fold: the guest cannot go broke within the test.
            const char* cmd = hc.buttons.but1 == 0 ? "RG03" : "RG01";
            c.send(
                {{"c", "xt"}, {"ext", "kessmarlow"}, {"cmd", cmd}, {"fmt", "str"}, {"p", {std::to_string(answered)}}});
        }
    }
    for (const auto& err : hc.errors) ADD_FAILURE() << err;
    EXPECT_GE(hc.hands, 2);
    EXPECT_EQ(server.terminate(), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zemtest
