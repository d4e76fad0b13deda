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

INSTANTIATE_TEST_SUITE_P(Languages, TableFit,
                         ::testing::ValuesIn(fitcheck::languages(ZEM_SOURCE_DIR "/assets/lang.xml")),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace tabletest
