// A session of simulated hands exported as text and read back by the independent parser
// @poker-apprentice/hand-history-parser (hand_export_check.mjs): its stacks, actions and winners
// must agree with our records. Skipped, with the reason, where node or the parser is missing.
#include "SimulatedTable.h"
#include "handhistory/HandRecordJson.h"
#include "handhistory/IgnitionText.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace zemtest {
namespace {

namespace hh = zem::handhistory;

TEST(HandExport, TheIndependentParserReadsASessionAsWeWroteIt) {
    if (std::system("node --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "node is not installed";
    // Nine seats: the format names nine positions.
    SimulatedTable table(20270102, 9);
    nlohmann::json session = nlohmann::json::array();
    int watched = 0;
    for (int n = 0; n < 600; ++n) {
        if (!table.playHand()) continue;
        // The session of the player at seat 4; a hand they sat out they watched.
        const hh::HandRecord& full = table.record();
        const hh::SeatRecord* own = full.seat(4);
        const hh::ViewerRecord viewer = own ? hh::ViewerRecord{own->uid, 4, hh::ViewerRole::Player}
                                            : hh::ViewerRecord{1003, 0, hh::ViewerRole::Watcher};
        watched += own ? 0 : 1;
        const hh::HandRecord mine = hh::viewedBy(full, viewer);
        session.push_back({{"record", hh::HandRecordJson::write(mine)}, {"text", hh::IgnitionText::hand(mine)}});
    }
    ASSERT_GT(session.size(), 500u);
    ASSERT_GT(watched, 0);

    const auto dir = std::filesystem::temp_directory_path() / ("zem-export-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "export.json") << session.dump();
    const std::string command = "TZ=UTC node " ZEM_SOURCE_DIR "/tests/server/hand_export_check.mjs " ZEM_NODE_TOOLS_DIR
                                " " +
                                (dir / "export.json").string() + " > " + (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream out;
    out << std::ifstream(dir / "out.txt").rdbuf();
    std::filesystem::remove_all(dir);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 77) GTEST_SKIP() << out.str();
    EXPECT_EQ(code, 0) << out.str();
    std::printf("%s", out.str().c_str());
}

}  // namespace
}  // namespace zemtest
