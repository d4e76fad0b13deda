// The client's own record of the hands it played equals the record the server keeps of them:
// the real client, headless, plays at a real zem-server (no pacing between a hand's steps, so
// that replies come faster than the table shows them), then the server's hand history route is
// asked for the same hands.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Settings.h"
#include "ZemApp.h"
#include "handhistory/HandRecordJson.h"
#include "handhistory/Replay.h"
#include "history/HandStore.h"
#include "support/ClientFixture.h"
#include "support/RecordingScreens.h"
#include "support/HttpTestClient.h"
#include "support/ServerProcess.h"

namespace fs = std::filesystem;
namespace hh = zem::handhistory;

namespace {

class HandHistoryLive : public ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        passScreensOn();
        if (!fs::exists(zemtest::ServerProcess::binary())) GTEST_SKIP() << "zem-server is not built";
        dir = fs::path(::testing::TempDir()) / ("hand-history-live-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "config/zempoker");
        fs::create_directories(dir / "data");
        ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::ofstream(dir / "config/zempoker/application-name.json") << R"({"LANG":"En"})";
    }
    void TearDown() override {
        ClientFixture::TearDown();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    fs::path dir;
};

// The real screens, noting the session's account when the table opens (the session's state is
// gone once the client has stopped).
struct AccountNoting : RecordingScreens {
    using RecordingScreens::RecordingScreens;
    std::string uid, token;
    void joinTable(QScene& game, const SfsLobbyJoinGame& join) override {
        uid = Settings::V_ZEM;
        token = Settings::ZEM_TOK;
        RecordingScreens::joinTable(game, join);
    }
};

// What both records must agree on: everything but the hand's id, its time, the names the client
// gives house players without an account, the eligible seats the server lists in its own order,
// and the house mark: the server knows which accounts are its simulated players, the table tells
// the client only of the house players without one.
nlohmann::json comparable(const hh::HandRecord& r) {
    auto j = hh::HandRecordJson::write(r);
    j.erase("hand");
    j.erase("time");
    for (auto& s : j["seats"]) {
        if (s.value("uid", 0) == 0) s.erase("name");
        s.erase("house");
    }
    for (auto& p : j["pots"]) p.erase("eligible");
    j["table"].erase("name");
    return j;
}

}  // namespace

TEST_F(HandHistoryLive, TheClientsRecordOfEachHandEqualsTheServers) {
    zemtest::ServerProcess server((dir / "server").string(), 0, {"--no-pacing", "--sims", "12"});
    const std::string file = (dir / "script.txt").string();
    // A registered player: the history route serves an account's own hands to its session.
    std::ofstream(file) << "wait-scene Welcome within 30\n"
                           "tap LOGIN\n"
                           "wait-scene Login within 10\n"
                           "tap Register\n"
                           "wait-text Already have an account? within 5\n"
                           "type handlive\n"
                           "key tab\n"
                           "type handlive@example.org\n"
                           "key tab\n"
                           "type secret-pass-1\n"
                           "tap REGISTER\n"
                           "wait-scene Lobby within 30\n"
                           "tap COLLECT within 10\n"
                           "wait-text GO TO BANK within 10\n"
                           "wait 1000\n"
                           "tap GO TO BANK\n"
                           "wait-text Bank within 5\n"
                           "wait 1500\n"
                           "tap popup-close\n"
                           "wait-gone popup-close within 5\n"
                           "tap PLAY NOW\n"
                           "wait-scene Game within 30\n"
                           "tap btnFoldAuto within 60\n"
                           "wait-text WINNER within 90\n"
                           "wait 4000\n"
                           "quit 0\n";
    std::vector<std::string> args = {
        "zempoker", "--headless", "--config-base", "http://127.0.0.1:" + std::to_string(server.port()) + "/cfg/",
        "--script", file,         "--size",        "1024x768"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    AccountNoting screens(&realScreens);
    ASSERT_EQ(ZemApp(static_cast<int>(argv.size()), argv.data(), screens).run(), 0);

    const std::string uid = screens.uid, token = screens.token;
    ASSERT_FALSE(uid.empty());
    HandStore store(HandStore::fileFor((dir / "data/zempoker/history").string(), uid));
    std::vector<hh::HandRecord> mine;
    for (const auto& value : store.load())
        if (auto r = hh::HandRecordJson::read(value)) mine.push_back(*r);
    ASSERT_FALSE(mine.empty()) << "the client kept no hand";

    const auto reply =
        zemtest::httpPost(server.port(), "/auth/history", "id=1&uid=" + uid + "&zemtoken=" + token + "&limit=50");
    ASSERT_EQ(reply.status, 200) << reply.body;
    const auto body = nlohmann::json::parse(reply.body, nullptr, false);
    ASSERT_TRUE(body.is_object() && body["hands"].is_array()) << reply.body;
    std::vector<hh::HandRecord> theirs;
    for (const auto& value : body["hands"])
        if (auto r = hh::HandRecordJson::read(value)) theirs.push_back(*r);

    for (const auto& m : mine) {
        EXPECT_TRUE(hh::Replay(m).ok()) << hh::Replay(m).error();
        // The server's copy of the same hand: the same table, button and board, dealt at the
        // same moment.
        const hh::HandRecord* match = nullptr;
        for (const auto& t : theirs)
            if (t.table.id == m.table.id && t.button == m.button && t.board == m.board &&
                std::llabs(t.startedAt - m.startedAt) <= 3)
                match = &t;
        ASSERT_TRUE(match) << "the server kept no hand like " << hh::HandRecordJson::write(m).dump();
        EXPECT_EQ(comparable(m), comparable(*match));
    }
}
