/*
 * Pins down the helpers for texts, cards, achievements, profiles and the shop with tables of
 * inputs and expected results. Most cases call a function directly and need no setup. The profile
 * case feeds a list of values through a reader, and the shop cases fill a shop step by step. The
 * tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sfs/CDef.h"
#include "sfs/CShop.h"
#include "sfs/CUtils.h"
#include "sfs/PlayerAction.h"
#include "sfs/SfsValues.h"
#include "SfsTestSupport.h"

namespace {

TEST(PlayerActionCodes, EachServerCodeHasItsActionAndOthersNone) {
    // The codes on both sides of the valid range, 0 and 7, are included so that a mapping shifted
    // by one is caught.
    const std::pair<int32_t, std::optional<PlayerAction>> cases[] = {
        {-1, std::nullopt},       {0, std::nullopt},        {1, PlayerAction::Fold},
        {2, PlayerAction::Call},  {3, PlayerAction::Check}, {4, PlayerAction::Bet},
        {5, PlayerAction::Raise}, {6, PlayerAction::AllIn}, {7, std::nullopt}};
    for (const auto& [code, action] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(playerAction(code), action);
    }
}

TEST(CUtils, Booleans) {
    EXPECT_TRUE(CUtils::convertStringToBoolean("true"));
    // The match is exact and case-sensitive: "True" and "1" count as false.
    for (const char* t : {"True", "1", "", "false", "yes"}) EXPECT_FALSE(CUtils::convertStringToBoolean(t)) << t;
}

TEST(CUtils, ThousandsSeparators) {
    // Groups after the first must keep their zeros, so 1005 gives "1,005" and not "1,5". The sign
    // takes no place in a group, hence "-999" without a comma. 1e20 does not fit into a 64-bit
    // integer, so the digits cannot come from one.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1005, "1,005"},
        {1050, "1,050"},
        {1234.5, "1,234.5"},
        {1000000, "1,000,000"},
        {1000050, "1,000,050"},
        {-5000, "-5,000"},
        {-999, "-999"},
        {123456789, "123,456,789"},
        {1e20, "100,000,000,000,000,000,000"},
        {0.5, "0.5"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(CUtils::convertNumberToCommaNumber(n), text) << n;
}

TEST(CUtils, ThousandsSeparatorsOfValuesWithoutDigits) {
    // These must come back at once rather than divide forever.
    EXPECT_EQ(CUtils::convertNumberToCommaNumber(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(CUtils::convertNumberToCommaNumber(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(CUtils::convertNumberToCommaNumber(std::numeric_limits<double>::quiet_NaN()), "NaN");
}

TEST(CUtils, CardCodes) {
    // The first two characters give the rank and the third the suit: D is 1, H 2, S 3, C 4. The
    // two are judged apart, so "10X" keeps rank 10 with suit -1, and "11S" keeps suit 3 with rank
    // -1. A fourth character spoils the suit but not the rank. The ace is written _A and gives 1,
    // while "01" is no rank.
    const std::tuple<const char*, int, int> cases[] = {
        {"02H", 2, 2},  {"09D", 9, 1}, {"10H", 10, 2},   {"_JS", 11, 3}, {"_QC", 12, 4},
        {"_KD", 13, 1}, {"_AH", 1, 2}, {"_AS", 1, 3},    {"01H", -1, 2}, {"10X", 10, -1},
        {"", -1, -1},   {"1", -1, -1}, {"10HX", 10, -1}, {"00C", -1, 4}, {"11S", -1, 3},
    };
    for (const auto& [code, rank, suit] : cases) {
        EXPECT_EQ(CUtils::getCardNumber(code), rank) << code;
        EXPECT_EQ(CUtils::getCardSuit(code), suit) << code;
    }
}

TEST(CUtils, AchievementTitleCodes) {
    // Numbered codes keep two characters and get an X, so PL3 becomes PLX. WCM, TDF and the HD
    // codes come back whole, and a text shorter than two characters just gains the X.
    const std::pair<const char*, const char*> cases[] = {
        {"PL3", "PLX"}, {"WP9", "WPX"}, {"WCM", "WCM"}, {"TDF", "TDF"}, {"HD7", "HD7"},
        {"CW3", "CWX"}, {"CWZ", "CWX"}, {"AB", "ABX"},  {"HDA", "HDA"}, {"A", "AX"},
    };
    for (const auto& [code, title] : cases) EXPECT_EQ(CUtils::cheevGetTitleCode(code), title) << code;
}

TEST(CUtils, AchievementDescriptions) {
    // Only the first mark is replaced by the milestone. HD3 and the unknown ZZZ leave the text as
    // it is.
    EXPECT_EQ(CUtils::cheevGetDescription("PL2", "Play %d hands, %d!"), "Play 500 hands, %d!");
    EXPECT_EQ(CUtils::cheevGetDescription("HD3", "Hold %d"), "Hold %d");
    EXPECT_EQ(CUtils::cheevGetDescription("CWZ", "%d wins"), "10 wins");
    EXPECT_EQ(CUtils::cheevGetDescription("ZZZ", "%d"), "%d");
    EXPECT_EQ(CUtils::cheevGetDescription("RL5", "no mark"), "no mark");
}

TEST(CUtils, AchievementTables) {
    EXPECT_EQ(CDef::milestone("CR6"), 5000000);
    EXPECT_EQ(CDef::milestone("SF2"), 5);
    EXPECT_EQ(CDef::milestone("WP6"), 6);
    EXPECT_EQ(CDef::ACHIEVEMENTS_AV_0.size(), 36u);
    EXPECT_EQ(CDef::ACHIEVEMENTS_AV_1.size(), 35u);
    EXPECT_EQ(CDef::ACHIEVEMENTS_AV_2.size(), 35u);
    EXPECT_EQ(CDef::ACHIEVEMENTS_AV_2.back(), "RL5");
    // STREQ compares the characters; a plain comparison of these constants would compare
    // addresses.
    EXPECT_STREQ(CDef::ACHIEVEMENT_HAND_F, "HDF");
    EXPECT_STREQ(CDef::ACHIEVEMENT_TOUR_ZEM_2, "TGS");
}

TEST(CUtils, ItemOwnership) {
    EXPECT_TRUE(CUtils::alreadyHaveItem(8, {7, 8, 9}));
    EXPECT_FALSE(CUtils::alreadyHaveItem(4, {7, 8, 9}));
    EXPECT_FALSE(CUtils::alreadyHaveItem(4, {}));
}

TEST(CUtils, PlayerProfileInOrder) {
    const auto values = sfstest::profileValues("42", "Ann");
    SfsValues v(values);
    CProfile p;
    CUtils::readPlayerProfile(p, v);
    // Reaching the end proves that the reader took as many values as there are. The fields are
    // read by position, so one skipped value would shift those after it.
    EXPECT_TRUE(v.atEnd());
    EXPECT_EQ(p.uid, "42");
    EXPECT_EQ(p.username, "Ann");
    EXPECT_EQ(p.avatar, "http://a/42.png");
    EXPECT_EQ(p.total_funds, 15000);
    EXPECT_EQ(p.join_date, "2020-01-02");
    EXPECT_EQ(p.recent_chievz, (std::vector<std::string>{"WCM", "PL1"}));
    EXPECT_EQ(p.recent_gifts, (std::vector<std::string>{"rose.png"}));
    EXPECT_EQ(p.coins, 3000);
    EXPECT_EQ(p.record_coins, 9000);
    EXPECT_EQ(p.games, 120);
    EXPECT_EQ(p.wins, 45);
    EXPECT_EQ(p.wins_consec, 2);
    EXPECT_EQ(p.record_consec, 7);
    EXPECT_EQ(p.exp_level, 12);
    EXPECT_EQ(p.shop_item, "cup.png");
    EXPECT_EQ(p.cheevz, (std::vector<std::string>{"WCM", "PL1", "WN1"}));
    EXPECT_EQ(p.best_hand, (std::vector<std::string>{"_AH", "_KH", "_QH", "_JH", "10H"}));
}

TEST(CUtils, BestHandCutting) {
    // An empty text gives no slots at all, unlike a short one, which is filled up to five.
    EXPECT_TRUE(CUtils::splitBestHand("").empty());
    EXPECT_EQ(CUtils::splitBestHand("02H03H04H05H06H").size(), 5u);
    // A short text still gives five slots, the missing ones empty.
    EXPECT_EQ(CUtils::splitBestHand("02H03"), (std::vector<std::string>{"02H", "03", "", "", ""}));
}

TEST(CShop, CategoriesStaySorted) {
    CShop shop;
    // The ids come unsorted and with 1 twice; the result is sorted and holds each id once.
    for (int id : {3, 1, 2, 1}) shop.addCategory(id);
    EXPECT_EQ(shop.categories, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(shop.hasCategory(2));
    EXPECT_FALSE(shop.hasCategory(4));
    EXPECT_EQ(shop.getCategory(4), nullptr);
}

CItem item(int32_t id, const char* comment = "") {
    CItem i;
    i.id = id;
    i.comment = comment;
    return i;
}

TEST(CShop, ItemsByCategoryAndInOrder) {
    CShop shop;
    shop.addCategory(2);
    shop.addItem(2, item(10, "a"));
    shop.addCategory(0);
    shop.addItem(0, item(11));
    shop.addItem(2, item(10, "b"));
    // An assertion, because the next line follows the pointer.
    ASSERT_NE(shop.getCategory(2), nullptr);
    EXPECT_EQ(shop.getCategory(2)->size(), 2u);
    EXPECT_EQ(shop.allItems().size(), 3u);
    // The list keeps the order of adding: 10, 11, 10. Grouped by category, position 1 would hold a
    // 10.
    EXPECT_EQ(shop.allItems()[1]->id, 11);
    ASSERT_NE(shop.getGarbageItem(10), nullptr);
    // Two items may share an id, even within a category; the lookup returns the one added first.
    EXPECT_EQ(shop.getGarbageItem(10)->comment, "a");
    EXPECT_EQ(shop.getGarbageItem(99), nullptr);
}

}  // namespace
