// Every text of every popup and tab fits its place, in every language of the language file, at
// a desktop and a phone size.
#include "FitCheck.h"
#include "PopupFixture.h"
#include "PopupGallery.h"

class PopupFit : public PopupTest, public ::testing::WithParamInterface<std::string> {};

// Walks through every popup once per size and gathers all findings, so one run lists every text
// that doesn't fit instead of stopping at the first.
TEST_P(PopupFit, EveryTextFits) {
    std::vector<std::string> found;
    for (const auto& size : fitcheck::sizes()) {
        // The framework has already run SetUp once. Taking it down and setting it up again builds
        // everything at the new stage size, and the last SetUp is matched by the framework's own
        // TearDown.
        TearDown();
        stage->setSize(size.width, size.height);
        SetUp();
        Q::LANG = Settings::LANG = GetParam();
        gallery::fixtures();
        gallery::everyPopup(popupScreens,
                            [&](const std::string& name, std::shared_ptr<QPopup> popup, std::function<void()> then) {
                                QPopupManager::showPopup(popup);
                                // The waits let opening animations end, so texts are measured at
                                // rest.
                                wait(2500);
                                if (then) {
                                    then();
                                    wait(3000);
                                }
                                const std::string where = GetParam() + " " + size.tag + " " + name;
                                fitcheck::picture(*stage, where);
                                for (auto& f : fitcheck::findings(*stage, size.height, where))
                                    found.push_back(std::move(f));
                                if (!popup->disposed()) popup->dispose();
                                Settings::IS_PROCESSING = false;
                                // Walks a copy, since disposing a popup changes the list of open
                                // ones.
                                for (auto* open : std::vector<QPopup*>(QPopup::opens)) open->dispose();
                                wait(50);
                            });
    }
    EXPECT_TRUE(found.empty()) << found.size() << " texts do not fit:\n" << fitcheck::joined(found);
}

// Each language is a test of its own, named after it.
INSTANTIATE_TEST_SUITE_P(Languages, PopupFit, ::testing::ValuesIn(fitcheck::languages(ZEM_LANG_FILE)),
                         [](const auto& info) { return info.param; });
