// Every text of the table fits its place through a whole hand, in every language of the
// language file, at a desktop and a phone size.
#include "FitCheck.h"
#include "TableMoments.h"

namespace tabletest {
namespace {

class TableFit : public TableMoments, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {}  // each size starts its own table
};

TEST_P(TableFit, EveryTextFits) {
    std::vector<std::string> found;
    for (const auto& size : fitcheck::sizes()) {
        TearDown();
        width = size.width;
        height = size.height;
        language = GetParam();
        TableMoments::SetUp();
        playAHand([&](const std::string& moment) {
            const std::string where = GetParam() + " " + size.tag + " table " + moment;
            fitcheck::picture(*stage, where);
            for (auto& f : fitcheck::findings(*stage, size.height, where)) found.push_back(std::move(f));
        });
    }
    EXPECT_TRUE(found.empty()) << found.size() << " texts do not fit:\n" << fitcheck::joined(found);
}

// The notice of a player who sits down into a running hand: inside its bar and the screen, at a
// desktop, a phone and a wide phone.
TEST_P(TableFit, TheHandInProgressNoticeFits) {
    std::vector<std::string> found;
    for (const auto& size : {fitcheck::StageSize{1024, 768, "1024x768"}, fitcheck::StageSize{1600, 800, "phone"},
                             fitcheck::StageSize{2340, 1080, "2340x1080"}}) {
        TearDown();
        width = size.width;
        height = size.height;
        language = GetParam();
        TableMoments::SetUp();
        reply("M009", concat({{"skip", "5", "false", "5000", "1", "2", "true", "3000", "false"},
                              profile("7", "Ann"),
                              {"55", "2", "3", "9", "100"},
                              {"3", "2", "2", "skip", "3", "10H", "_AS", "02D", "600", "1", "150"},
                              {"2", "100", "2", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
                              {"false"}}));
        frames(30);
        const auto& notice = *game->bottomPart->notification;
        ASSERT_TRUE(notice.visible());
        const std::string where = GetParam() + " " + size.tag + " late join";
        fitcheck::picture(*stage, where);
        for (auto& f : fitcheck::findings(notice, size.height, where)) found.push_back(std::move(f));
        const zem::Rect b = notice.line->getBounds(stage.get()), t = notice.line->textBounds();
        const float scale = b.width / notice.line->width();
        EXPECT_GE(b.x, 0) << where;
        EXPECT_LE(b.x + (t.x + t.width) * scale, size.width) << where;
        EXPECT_LE(t.height, notice.line->height() + 1) << where;
    }
    EXPECT_TRUE(found.empty()) << found.size() << " texts do not fit:\n" << fitcheck::joined(found);
}

INSTANTIATE_TEST_SUITE_P(Languages, TableFit,
                         ::testing::ValuesIn(fitcheck::languages(ZEM_SOURCE_DIR "/assets/lang.xml")),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace tabletest
