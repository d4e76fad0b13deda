// Pictures of the table as a player sees it, at a desktop, a wide desktop and a 2:1 phone size:
// the countdown, the deal in flight, the local turn with the slider open, a round end and a
// showdown with two winners. Written to <build>/shots/table-<size>-<moment>.png.
#include <filesystem>

#include "TableMoments.h"

#include "display/DrawList.h"
#include "display/Painter.h"
#include "display/RenderBackend.h"

namespace tabletest {
namespace {

class TableShots : public TableMoments {
protected:
    void shoot(const std::string& name) {
        const int w = static_cast<int>(width), h = static_cast<int>(height);
        if (!backend) backend = zem::RenderBackend::createHeadless(w, h);
        ASSERT_TRUE(backend);
        backend->resize(w, h);
        zem::DrawList list;
        zem::Painter::paint(*stage, list, w, h, 0x0B2E17FF);
        zem::Bitmap frame = backend->renderToBitmap(list);
        ASSERT_EQ(frame.width(), w);
        const std::string dir = std::string(ZEM_BINARY_DIR) + "/shots";
        std::filesystem::create_directories(dir);
        const std::string path = dir + "/table-" + std::to_string(w) + "x" + std::to_string(h) + "-" + name + ".png";
        ASSERT_TRUE(frame.savePng(path)) << path;
        written.push_back(path);
    }
    std::unique_ptr<zem::RenderBackend> backend;
    std::vector<std::string> written;
};

TEST_F(TableShots, MomentsOfAHand) {
    const std::pair<float, float> sizes[] = {{1024, 768}, {1920, 1080}, {1600, 800}};
    for (const auto& [w, h] : sizes) {
        TearDown();
        width = w;
        height = h;
        backend.reset();
        SetUp();
        playAHand([this](const std::string& moment) { shoot(moment); });
    }
    for (const auto& p : written) {
        EXPECT_TRUE(std::filesystem::exists(p)) << p;
        std::printf("%s\n", p.c_str());
    }
}

// The table controls a game server may offer: the local player's time bank running on the seat and
// above the action bar.
TEST_F(TableShots, TableControls) {
    const std::pair<float, float> sizes[] = {{1024, 768}, {1600, 800}};
    for (const auto& [w, h] : sizes) {
        TearDown();
        width = w;
        height = h;
        backend.reset();
        SetUp();
        joinThree();
        reply("MK01", {"5", "15", "false"});
        dealThree();
        frames(300);
        reply("MG02", {"77", "2", "15", "1", "3", "5", "100", "200", "3000"});
        reply("MG04", {"78", "5", "15", "skip", "2900", "2", "100", "100", "", "1", "3", "5", "50", "200", "4950"});
        advance(1000);
        frames(200);
        advance(15800);
        reply("MK01", {"5", "15", "true"});
        advance(3000);
        frames(180);
        shoot("time-bank");
    }
    for (const auto& p : written) EXPECT_TRUE(std::filesystem::exists(p)) << p;
}

}  // namespace
}  // namespace tabletest
