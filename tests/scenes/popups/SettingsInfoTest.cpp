/*
 * Checks SettingsInfo, the settings tab with logout, language, sound and vibration controls. Which
 * controls appear follows from Settings::GAME_STATE, Core::TARGET and the local player's uid,
 * while changes go the other way, into Settings and the saved preferences. A language change also
 * reaches the open scenes, which a small counting scene makes visible. The controls are worked
 * both directly through their members and with touches sent to the screen.
 */
#include "PopupFixture.h"
#include "q/QScene.h"
#include "scenes/popups/SettingsInfo.h"

namespace {
// Counts how often a scene is asked to set its texts again, as evidence that a language change
// reaches scenes that are already open.
class CountingScene : public QScene {
public:
    CountingScene() : QScene("Counting") {}
    void onSetText() override { ++texts; }
    int texts = 0;
};
}  // namespace

class SettingsInfoTest : public PopupTest {};

TEST_F(SettingsInfoTest, ControlsByPlaceTargetAndAccount) {
    // One row of input, state, target and uid, followed by the controls expected for it.
    struct Case {
        std::string state, target, uid;
        bool logout, language, vibrations, facebook;
    };
    // Each row after the first departs from it: playing takes away logout and language, web takes
    // away logout and vibrations, and the negative uid on ios swaps logout for the Facebook
    // button.
    const std::vector<Case> cases = {
        {"lobby", "android", "42", true, true, true, false},
        {"playing", "android", "42", false, false, true, false},
        {"lobby", "web", "42", false, true, false, false},
        {"lobby", "ios", "-5", false, true, true, true},
    };
    for (const auto& c : cases) {
        // These are set before SettingsInfo is built, so its constructor already sees the values
        // of the case.
        Settings::GAME_STATE = c.state;
        Core::TARGET = c.target;
        Settings::me->uid = c.uid;
        auto s = std::make_shared<SettingsInfo>();
        SCOPED_TRACE(c.state + " " + c.target + " " + c.uid);
        EXPECT_EQ(s->btnLogout->visible(), c.logout);
        EXPECT_EQ(s->language->visible(), c.language);
        EXPECT_EQ(s->vibrations->visible(), c.vibrations);
        EXPECT_TRUE(s->sounds->visible());
        // The Facebook button is tested for existence, not visibility: it is a null pointer where
        // it is not offered.
        EXPECT_EQ(bool(s->btnFacebook), c.facebook);
        s->dispose();
    }
}

TEST_F(SettingsInfoTest, TogglesAreSavedAtOnceAndSoundsSwitchBothFlags) {
    auto s = show(std::make_shared<SettingsInfo>());
    EXPECT_TRUE(s->sounds->isSelected());
    // One switch stands for two flags, so both must change in memory and both must be saved.
    s->sounds->setIsSelected(false);
    EXPECT_FALSE(Settings::SOUNDS_FX);
    EXPECT_FALSE(Settings::SOUNDS_BK);
    EXPECT_EQ(prefs.getBool("SOUNDS_FX"), false);
    EXPECT_EQ(prefs.getBool("SOUNDS_BK"), false);
    s->vibrations->setIsSelected(false);
    EXPECT_EQ(prefs.getBool("VIBRATIONS"), false);
    // A later start with the saved preferences keeps both off.
    Settings::SOUNDS_BK = Settings::SOUNDS_FX = true;
    // The flags were put back to true just before, so finding them false afterwards proves that
    // the values came from the preferences.
    Core::loadInfo();
    EXPECT_FALSE(Settings::SOUNDS_BK);
    EXPECT_FALSE(Settings::SOUNDS_FX);
}

TEST_F(SettingsInfoTest, ChoosingALanguageRedrawsScenesAndThePopup) {
    Q::registerScene("Counting", [](const std::any&) { return std::make_shared<CountingScene>(); });
    auto scene = std::dynamic_pointer_cast<CountingScene>(Q::addScene("Counting"));
    ASSERT_TRUE(scene);
    // Taken after the scene has been added, so texts set while it was being added do not count as
    // a redraw.
    const int before = scene->texts;
    auto s = show(std::make_shared<SettingsInfo>());
    const auto ids = SettingsInfo::langsID();
    ASSERT_GE(ids.size(), 2u);
    EXPECT_EQ(ids[0], "En");
    EXPECT_EQ(s->language->prompt(), Q::text("LANGUAGE1"));
    // Kept as copies, because the same labels are read again after the change and must then
    // differ.
    const std::string english = s->gameHeading->text();
    const std::string englishYes = s->sounds->onText();

    // Through the drop-down: its second entry.
    s->language->open();
    // items[0] is the thumb, so items[2] is the second language, ids[1].
    s->language->selected.onClick(s->language->selected.items[2]);
    EXPECT_EQ(Settings::LANG, ids[1]);
    EXPECT_EQ(Q::LANG, ids[1]);
    EXPECT_EQ(prefs.getString("LANG"), ids[1]);
    EXPECT_GT(scene->texts, before);
    EXPECT_NE(s->gameHeading->text(), english);
    EXPECT_EQ(s->gameHeading->text(), Q::text("POPUP_SETTINGS_GAME"));
    EXPECT_EQ(s->language->prompt(), Q::text("LANGUAGE2"));
    // The switches speak the new language at once, not only when the popup opens again.
    EXPECT_NE(s->sounds->onText(), englishYes);
    for (const auto& t : {s->sounds, s->vibrations}) {
        EXPECT_EQ(t->onText(), Q::text("STATS_MUTED_YES"));
        EXPECT_EQ(t->offText(), Q::text("STATS_MUTED_NO"));
    }
}

TEST_F(SettingsInfoTest, LogoutAndTheGuestsFacebookButton) {
    Core::TARGET = "android";
    auto s = show(std::make_shared<SettingsInfo>());
    s->onAction(s->btnLogout);
    EXPECT_EQ(calls, std::vector<std::string>{"finalDoLogOut"});
    EXPECT_TRUE(Settings::AUTO_STATE.empty());
    // Cleared so that the second comparison sees just the call made by the Facebook button.
    calls.clear();
    // A negative uid marks a guest. The uid and the bonus are both set before the tab is built,
    // since the badge text is checked right after it is shown.
    Settings::me->uid = "-3";
    Settings::FIRST_TIME_BONUS_FACEBOOK = 25000;
    auto g = show(std::make_shared<SettingsInfo>());
    EXPECT_EQ(g->fbBadge->text(), "+$25,000");
    // This logs out just as the logout button does, but leaves facebook in AUTO_STATE, where a
    // plain logout leaves it empty.
    g->onAction(g->btnFacebook);
    EXPECT_EQ(Settings::AUTO_STATE, "facebook");
    EXPECT_EQ(calls, std::vector<std::string>{"finalDoLogOut"});
}

TEST_F(SettingsInfoTest, TappingTheDropDownAndAnEntryChangesTheLanguage) {
    auto s = show(std::make_shared<SettingsInfo>());
    const auto ids = SettingsInfo::langsID();
    ASSERT_GE(ids.size(), 3u);
    // A tap is a press and a release at the same point, so the touch has to find its target by
    // position, unlike the tests that call onClick directly.
    auto tapAt = [this](zem::Point p) {
        down(p.x, p.y);
        up(p.x, p.y);
    };
    tapAt(centre(*s->language->thumb));
    ASSERT_TRUE(s->language->isOpenned);
    // The open list lies over every other control of the tab.
    const auto* tab = s->language->parent();
    ASSERT_TRUE(tab);
    // Children are drawn in index order, so the last index means that the list is on top.
    EXPECT_EQ(tab->getChildIndex(s->language.get()), tab->numChildren() - 1);
    // Every entry is a row as tall as the shown label.
    const auto& items = s->language->selected.items;
    ASSERT_EQ(items.size(), ids.size() + 1);
    // Starts at 1 to skip the thumb, which is the measure for the others.
    for (size_t i = 1; i < items.size(); ++i)
        EXPECT_NEAR(items[i]->getBounds(nullptr).height, s->language->thumb->getBounds(nullptr).height, 1) << i;
    tapAt(centre(*items[3]));
    EXPECT_EQ(Settings::LANG, ids[2]);
    EXPECT_FALSE(s->language->isOpenned);
    EXPECT_EQ(s->language->prompt(), Q::text("LANGUAGE3"));
}
