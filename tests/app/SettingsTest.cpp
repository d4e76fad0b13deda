/*
 * Exercises static functions of Settings and checks their results against fixed expectations,
 * mostly through small tables walked in a loop. The functions take part of their input from static
 * members such as Settings::me, Bank::TOTAL_FUNDS_ITEMS and Q::CACHE, so a test fills the ones it
 * relies on before the call. Texts come in through setTexts, and effects on the screens are read
 * back as call counts from fakeScreens. SCOPED_TRACE names the table row in a failure, since the
 * rows share one line of checks.
 */
#include <cmath>

#include "AppTestFixture.h"
#include "device/RecordingDevice.h"
#include "q/QPopup.h"

namespace {

class SettingsTest : public AppTest {};

// The unit follows the amount before rounding: 999999 is still below a million, so it becomes
// 999.999K and rounds to "$1000K", not "$1M". Two decimals are kept at most and trailing zeros go,
// so 1235 gives 1.24K and 1500 gives 1.5K. The sign stands before the dollar, and NaN reads as
// zero.
TEST_F(SettingsTest, GetSumFormatsShortAmounts) {
    const std::pair<double, const char*> cases[] = {
        {0, "$0"},           {999, "$999"},      {1000, "$1K"},      {1234, "$1.23K"},        {1235, "$1.24K"},
        {1500, "$1.5K"},     {-2500, "-$2.5K"},  {999999, "$1000K"}, {1000000, "$1M"},        {2000000, "$2M"},
        {1000000000, "$1B"}, {12.345, "$12.35"}, {0.5, "$0.5"},      {2500000000.0, "$2.5B"}, {std::nan(""), "$0"},
    };
    for (auto [amount, text] : cases) {
        SCOPED_TRACE(amount);
        EXPECT_EQ(Settings::getSum(amount), text);
    }
}

// The id is looked up with "ERROR_" in front. An entry with an empty text counts the same as no
// entry, so the player still sees the id.
TEST_F(SettingsTest, GetErrorFallsBackToTheId) {
    setTexts({{"ERROR_EC03", "Wrong password"}, {"ERROR_E005", ""}});
    EXPECT_EQ(Settings::getError("EC03"), "Wrong password");
    EXPECT_EQ(Settings::getError("E005"), "Unkown Error :: E005");  // empty text
    EXPECT_EQ(Settings::getError("E999"), "Unkown Error :: E999");  // no entry
}

// The diagonal is the pixel diagonal divided by dpi: 1280x720 has about 1469 pixels, and at 320
// dpi that is 4.6 inches. The last row meets neither condition, with 1280 / 96 = 13.3 inches and a
// ratio of 1.33. The 1600x1000 row pins the ratio limit as inclusive.
TEST_F(SettingsTest, IsMobileByDiagonalOrAspectRatio) {
    const struct {
        double w, h, dpi;
        bool mobile;
    } cases[] = {
        {1280, 720, 320, true},    // 4.6 inches
        {1024, 600, 160, true},    // 7.4 inches, but 1.71 wide
        {2048, 1536, 132, false},  // 19.4 inches, 1.33 wide
        {1600, 1000, 96, true},    // exactly 1.6
        {1024, 768, 96, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(Settings::isMobile(c.w, c.h, c.dpi), c.mobile);
    }
}

// The level name changes every ten levels: 9 / 10 + 1 = 1 picks LEVELNAME1, and 10 / 10 + 1 = 2
// picks LEVELNAME2. The template holds %lvl twice to show that the second one stays as it is. CW5
// takes its bonus text from the shared CWX entry, while WP3 has an entry of its own.
TEST_F(SettingsTest, ShareTitlesReplaceTheirFirstPlaceholders) {
    setTexts({{"STR_FBTITLE_LVL", "%name reached level %lvl: %title (%lvl)"},
              {"LEVELNAME1", "Rookie"},
              {"LEVELNAME2", "Player"},
              {"STR_FBTITLE_XXX", "%name won %bonus"},
              {"STR_FB_CWX_TITLE", "a collection"},
              {"STR_FB_WP3_TITLE", "three in a row"}});
    Settings::me = std::make_shared<Player>();
    Settings::me->share_name = "Ann";
    EXPECT_EQ(Settings::getShareTitle("LVL", 9), "Ann reached level 9: Rookie (%lvl)");
    EXPECT_EQ(Settings::getShareTitle("LVL", 10), "Ann reached level 10: Player (%lvl)");
    EXPECT_EQ(Settings::getShareTitle("CW5", 3), "Ann won a collection");
    EXPECT_EQ(Settings::getShareTitle("WP3", 3), "Ann won three in a row");
}

// The bonus is the chips of the offer whose extra_flag is 2. An id of "0" still qualifies; a
// negative id or one that is no number gives 0.
TEST_F(SettingsTest, FreeBonusOnlyForRegisteredPlayersWithAFreeOffer) {
    Settings::me = std::make_shared<Player>();
    COfferChips paid, free;
    paid.chips = 100;
    paid.extra_flag = 1;
    free.chips = 2500;
    free.extra_flag = 2;
    const struct {
        const char* uid;
        bool withFree;
        double bonus;
    } cases[] = {
        {"12", true, 2500}, {"0", true, 2500}, {"-5", true, 0}, {"12", false, 0}, {"abc", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uid);
        Settings::me->uid = c.uid;
        // The paid offer comes first, so 2500 shows that the search passes over it. The list is
        // static and is replaced for each row, which keeps the free offer of one row out of the
        // next.
        Bank::TOTAL_FUNDS_ITEMS = c.withFree ? std::vector<COfferChips>{paid, free} : std::vector<COfferChips>{paid};
        EXPECT_DOUBLE_EQ(Settings::checkFreeBonus(), c.bonus);
    }
}

TEST_F(SettingsTest, CheckGuestShowsTheGuestPopupForNegativeIds) {
    Settings::me = std::make_shared<Player>();
    const std::pair<const char*, bool> cases[] = {{"-5", true}, {"0", false}, {"17", false}, {"-1", true}};
    int expected = 0;
    for (auto [uid, guest] : cases) {
        SCOPED_TRACE(uid);
        Settings::me->uid = uid;
        EXPECT_EQ(Settings::checkGuest(), guest);
        // The count in fakeScreens adds up over the loop, so the expected one does too: 1, 1, 1,
        // 2. Checking it after each row also catches a popup shown for an id that is no guest.
        expected += guest ? 1 : 0;
        EXPECT_EQ(fakeScreens.count("showGuestPopup"), expected);
    }
}

// The band is the level divided by ten without remainder, plus one: 19 gives 2, 20 gives 3 and 105
// gives 11.
TEST_F(SettingsTest, UpdateLevelSetsTheLevelBand) {
    const std::pair<int, double> cases[] = {{0, 1}, {9, 1}, {10, 2}, {19, 2}, {20, 3}, {105, 11}};
    Player p;
    for (auto [level, band] : cases) {
        SCOPED_TRACE(level);
        Settings::updateLevel(p, level);
        EXPECT_EQ(p.level, level);
        EXPECT_DOUBLE_EQ(p.levelID, band);
    }
}

TEST_F(SettingsTest, UpdateLevelRefreshesTheTopBarOnlyForTheLocalPlayer) {
    Settings::me = std::make_shared<Player>();
    Settings::me->uid = "7";
    Player other;
    // The ids differ, so this player is not the local one and the count must stay 0 until the call
    // with Settings::me.
    other.uid = "8";
    Settings::updateLevel(other, 3);
    EXPECT_EQ(fakeScreens.count("refreshLevel"), 0);
    Settings::updateLevel(*Settings::me, 3);
    EXPECT_EQ(fakeScreens.count("refreshLevel"), 1);
}

// The progress is a fraction and not a percentage: 25 of 100 gives 0.25.
TEST_F(SettingsTest, UpdateExpGivesTheProgress) {
    Player p;
    Settings::updateExp(p, 25, 100);
    EXPECT_DOUBLE_EQ(p.prog_level, 0.25);
    Settings::updateExp(p, 25, 0);  // nothing needed: an empty bar rather than an endless one
    EXPECT_DOUBLE_EQ(p.prog_level, 0);
}

// The numbers are all different, so two swapped fields would show. Several fields change their
// name on the way, such as games to hands_played and shop_item to gift.
TEST_F(SettingsTest, PopulateProfileCopiesTheProfile) {
    CProfile pr;
    pr.uid = "9";
    pr.username = "bob";
    pr.join_date = "2020";
    pr.coins = 5;
    pr.total_funds = 6;
    pr.record_coins = 7;
    pr.games = 8;
    pr.wins = 3;
    pr.best_hand = {"AS", "KS"};
    pr.cheevz = {"WP3"};
    pr.recent_chievz = {"CW1"};
    pr.shop_item = "cake";
    Player p;
    Settings::populateProfile(p, pr);
    EXPECT_EQ(p.uid, "9");
    EXPECT_EQ(p.name, "bob");
    EXPECT_EQ(p.since, "2020");
    EXPECT_EQ(p.my_coins, 5);
    EXPECT_EQ(p.my_total_funds, 6);
    EXPECT_EQ(p.record_coins, 7);
    EXPECT_EQ(p.hands_played, 8);
    EXPECT_EQ(p.hands_won, 3);
    EXPECT_EQ(p.best_hand, pr.best_hand);
    EXPECT_EQ(p.achievements, pr.cheevz);
    EXPECT_EQ(p.achievements_recent, pr.recent_chievz);
    EXPECT_EQ(p.gift, "cake");
}

// The asset resolution becomes part of the folder name and the cache value follows as the query.
// An item name is used as given, while an achievement id gets "MA_" in front and ".png" behind.
TEST_F(SettingsTest, PictureAddresses) {
    Settings::ITEMS_PATH = "http://i/";
    Q::CACHE = "3";
    Q::assetResolution = 1024;
    EXPECT_EQ(Settings::itemUrl("cake-small.png"), "http://i/items1024/cake-small.png?3");
    EXPECT_EQ(Settings::achievementUrl("WP3"), "http://i/achievements1024/MA_WP3.png?3");
}

TEST_F(SettingsTest, OnInitRunsOnceAndFillsDebugData) {
    // The device and the scale factor must be set before onInit, which derives the dpi and the
    // font sizes from them.
    zem::RecordingDevice device(132, {2048, 1536});
    Settings::device = &device;
    Q::assetsScaleFactor = 0.5;
    Settings::DEBUG_MODE = true;
    Settings::onInit();
    ASSERT_TRUE(Settings::me);
    EXPECT_EQ(Settings::dpi, 132);
    EXPECT_EQ(Settings::FONT_SIZE02, 38);
    EXPECT_EQ(Settings::FONT_SIZE6, 6);  // 6.5 truncated
    // This one must stop the test, because the next line reads index 9. Room names count from 1,
    // so index 9 is "room 10".
    ASSERT_EQ(Settings::LOBBY_ROOMS.size(), 10u);
    EXPECT_EQ(Settings::LOBBY_ROOMS[9].name, "room 10");
    for (const auto& r : Settings::LOBBY_ROOMS) {
        EXPECT_GE(r.players, 1);
        EXPECT_LE(r.players, 10);
    }
    EXPECT_EQ(Settings::me->my_zem, 50);
    EXPECT_EQ(Settings::me->level, 5);
    EXPECT_DOUBLE_EQ(QPopup::DEFAULT_WIDTH, 850);
    EXPECT_DOUBLE_EQ(QPopup::DEFAULT_HEIGHT, 515);
    // Holding the first player keeps its memory in use, so a newly made one could not land at the
    // same address and pass the comparison by chance.
    auto first = Settings::me;
    Settings::onInit();
    EXPECT_EQ(Settings::me, first);  // the second call does nothing
}

}  // namespace
