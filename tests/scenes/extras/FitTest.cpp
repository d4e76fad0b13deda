// Every text of the table's level-up and chat popups fits its place, in every language of the
// language file, on the fixture's 1024 x 768 stage.
#include "ExtrasFixture.h"
#include "FitCheck.h"
#include "q/QPopupManager.h"
#include "scenes/gui/ChatStrip.h"
#include "scenes/popups/Chat.h"
#include "scenes/popups/LevelComplete.h"

namespace {

// Runs once per language of the language file and looks for texts that do not fit in the level-up
// popup and then in the chat popup. Each look saves a picture and adds its findings to one list,
// which is checked only at the end, so a bad text in the first popup does not hide those in the
// second.
struct ExtrasFit : ExtrasFixture, ::testing::WithParamInterface<std::string> {
    std::vector<std::string> found;
    void look(const std::string& name) {
        const std::string where = GetParam() + " 1024x768 " + name;
        fitcheck::picture(*stage, where);
        // Texts whose ellipsis is written in the language file are passed along, so the check can
        // tell them from shortened ones.
        const auto written = fitcheck::ellipsisTexts(ZEM_SOURCE_DIR "/assets/lang.xml", GetParam());
        for (auto& f : fitcheck::findings(*stage, stage->stageHeight(), where, written)) found.push_back(std::move(f));
    }
};

TEST_P(ExtrasFit, EveryTextFits) {
    // Set before a popup is built, so its texts are made in the language under test.
    Q::LANG = Settings::LANG = GetParam();
    Fbsocial::loginWithFacebook = true;
    Settings::CURRENCY = "$";
    auto level = std::make_shared<LevelComplete>(12, 25000);
    QPopupManager::showPopup(level);
    for (int i = 0; i < 220; ++i) {
        ticks(1);
        frame();
    }
    look("level-up");
    // Closed so that the second look does not meet the level-up texts again.
    level->dispose();
    frame();

    auto strip = ChatStrip::create();
    stage->addChild(strip);
    strip->layoutStrip(200, 690, 450, 60);
    strip->chatMessage("Ana", "good luck everybody!");
    strip->chatMessage("Mia", "thanks :)");
    auto chat = std::make_shared<Chat>(strip->history(), strip->imgBtnChat);
    QPopupManager::showPopup(chat, Chat::showAt());
    ticks(100);
    frame();
    look("chat");
    EXPECT_TRUE(found.empty()) << found.size() << " texts do not fit:\n" << fitcheck::joined(found);
}

INSTANTIATE_TEST_SUITE_P(Languages, ExtrasFit,
                         ::testing::ValuesIn(fitcheck::languages(ZEM_SOURCE_DIR "/assets/lang.xml")),
                         [](const auto& info) { return info.param; });

}  // namespace
