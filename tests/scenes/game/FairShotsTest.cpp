// Pictures of the fair-deal mark at the end of a hand, verified and not, at a desktop size.
// Written to <build>/shots/table-fair-<language>-<result>.png.
#include <filesystem>

#include "FairMarkFixture.h"
#include "display/DrawList.h"
#include "display/Painter.h"
#include "display/RenderBackend.h"

namespace tabletest {
namespace {

class FairShots : public FairMarkTest {
protected:
    void shoot(const std::string& name) {
        const int w = static_cast<int>(width), h = static_cast<int>(height);
        auto backend = zem::RenderBackend::createHeadless(w, h);
        ASSERT_TRUE(backend);
        ticks(100);
        zem::DrawList list;
        zem::Painter::paint(*stage, list, w, h, 0x0B2E17FF);
        zem::Bitmap frame = backend->renderToBitmap(list);
        const std::string dir = std::string(ZEM_BINARY_DIR) + "/shots";
        std::filesystem::create_directories(dir);
        const std::string path = dir + "/table-fair-" + name + ".png";
        ASSERT_TRUE(frame.savePng(path)) << path;
        std::printf("%s\n", path.c_str());
    }
};

// In English and in Tamil, whose texts are the longest.
TEST_F(FairShots, VerifiedAndNot) {
    for (const char* lang : {"En", "Ta"}) {
        for (const bool honest : {true, false}) {
            TearDown();
            language = lang;
            SetUp();
            joinThree();
            const std::string seed = commit();
            playFoldedHand(seed, honest ? other : std::string(64, '8'));
            advance(3000);
            ASSERT_TRUE(game->fairMark->visible());
            shoot(std::string(lang) + (honest ? "-verified" : "-failed"));
        }
    }
}

}  // namespace
}  // namespace tabletest
