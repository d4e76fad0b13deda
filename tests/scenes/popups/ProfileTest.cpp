/*
 * Drives PopupType1, the popup with a player's statistics, items, achievements and report form,
 * both for the local player Settings::me and for a made-up player with uid 77. Each test picks the
 * starting tab with the second constructor argument, then calls onAction as a tap would and reads
 * the popup's public members. Much of the state lives outside the popup, in Settings::ITEMS,
 * Settings::COLLECTIONS, Settings::idChat and the static PopupType1::bigBk. These must therefore
 * be filled before a popup is built, and they keep their values after it is disposed.
 */
#include "PopupFixture.h"
#include "display/Stage.h"
#include "scenes/popups/popuptype1/PopupType1.h"
#include "sfs/CEvent.h"
#include "sfs/records/SfsLobby.h"
#include "http/UrlEncoding.h"

namespace {
// The numbers differ from each other so that a statistic shown in the wrong row is noticed. Gift,
// best hand and achievements are left unset, which the checks for default pictures rely on.
std::shared_ptr<Player> other() {
    auto p = std::make_shared<Player>();
    p->uid = "77";
    p->name = p->playerName = "Bo";
    p->level = 0;
    p->my_total_funds = 1234567;
    p->my_coins = 5000;
    p->record_coins = 9000000;
    p->hands_played = 120;
    p->hands_won = 33;
    p->since = "2024-05-01";
    return p;
}
}  // namespace

class ProfileTest : public PopupTest {};

TEST_F(ProfileTest, TabsStatsAndHeaderForSelfAndForAnotherPlayer) {
    // The test never sets levelID itself; it reads it once the popup has been shown. Level 25 has
    // to land in band 3, while level 0 further down still gets band 1.
    Settings::me->level = 25;
    auto self = show(std::make_shared<PopupType1>(Settings::me, 0));
    EXPECT_EQ(self->tabs.size(), 3u) << "no report tab for oneself";
    EXPECT_TRUE(self->tabsIcons[PopupType1::TAB_ITEMS]->visible());
    EXPECT_FALSE(self->muted->visible());
    EXPECT_TRUE(self->zemLabel);
    EXPECT_TRUE(self->levelBar);
    EXPECT_EQ(Settings::me->levelID, 3);
    self->dispose();

    // The entry has to exist before the popup is built, because the mute switch is expected to
    // start selected from it.
    Settings::idChat["77"] = true;
    auto p = other();
    auto them = show(std::make_shared<PopupType1>(p, 0));
    ASSERT_EQ(them->tabs.size(), 4u);
    EXPECT_FALSE(them->tabsIcons[PopupType1::TAB_ITEMS]->visible());
    EXPECT_EQ(them->tabNames[PopupType1::TAB_REPORT], Q::text("REPORT_USER") + " Bo");
    EXPECT_FALSE(them->zemLabel);
    EXPECT_FALSE(them->levelBar);
    EXPECT_EQ(p->levelID, 1) << "level 0 is band 1";
    EXPECT_EQ(them->fundsLabel->text(), "$1,234,567");
    ASSERT_EQ(them->statRows.size(), 7u);
    // Rows are found by position: 0 is the since date, 3 the record_coins amount with dollar sign
    // and separators, 6 the hands_won count.
    EXPECT_EQ(them->statRows[0].second->text(), "2024-05-01");
    EXPECT_EQ(them->statRows[3].second->text(), "$9,000,000");
    EXPECT_EQ(them->statRows[6].second->text(), "33");
    EXPECT_TRUE(them->muted->visible());
    EXPECT_TRUE(them->muted->isSelected());
    // The switch writes straight back to Settings::idChat, with no save step in between.
    them->muted->setIsSelected(false);
    EXPECT_FALSE(Settings::idChat["77"]);
    // No best hand: five backs; no recent achievements: three empty slots.
    for (const auto& c : them->bestCards) EXPECT_EQ(c->name(), "card-back");
    for (const auto& s : them->recentSlots) EXPECT_EQ(s->numChildren(), 1);
    EXPECT_TRUE(achRequests.empty());
    // The gift: the default picture when the player has none.
    ASSERT_TRUE(them->gift);
    EXPECT_EQ(them->gift->texture(), Q::getTexture("icon-gift"));
}

TEST_F(ProfileTest, LevelNameFallsBackToTheNearestLowerOne) {
    ASSERT_FALSE(Q::text("LEVELNAME1").empty());
    EXPECT_EQ(UserInfo::levelName(1), Q::text("LEVELNAME1"));
    // Despite its name, this ends up as the last level of the unbroken run that has a text. If
    // LEVELNAME1 to LEVELNAME20 existed, it would stop at 20 and level 25 would have to yield
    // LEVELNAME20. The loop relies on Q::text returning an empty string for an unknown key.
    int32_t missing = 1;
    while (!Q::text("LEVELNAME" + std::to_string(missing + 1)).empty()) ++missing;
    EXPECT_EQ(UserInfo::levelName(missing + 5), Q::text("LEVELNAME" + std::to_string(missing)));
}

TEST_F(ProfileTest, ItemsFillTwoRowsByTheirCountAndSkipUnknownIds) {
    // The two counts fall on different sides of a layout change: 12 tiles fill column by column, 7
    // fill the first row before the second.
    for (int32_t n : {12, 7}) {
        Settings::ITEMS.clear();
        Settings::COLLECTIONS.clear();
        for (int32_t i = 1; i <= n; ++i) {
            Settings::ITEMS.push_back(i);
            std::string picture = std::to_string(i);
            // Puts one letter c in front of the number, so item 1 gets the picture c1.png and its
            // tile the name item_1|c1.png.
            picture.insert(0, 1, 'c');
            picture += ".png";
            Settings::COLLECTIONS.push_back({i, "", "", picture});
        }
        Settings::ITEMS.push_back(999);  // no collectible: no tile
        auto p = show(std::make_shared<PopupType1>(Settings::me, PopupType1::TAB_ITEMS));
        wait(700);
        ASSERT_EQ(p->itemTiles.size(), size_t(n)) << n;
        EXPECT_FALSE(p->itemsNotFound->visible());
        EXPECT_EQ(p->itemTiles[0]->name(), "item_1|c1.png");
        const float top = p->itemTiles[0]->y();
        std::vector<int> rows;
        // Turns each tile into its row number by comparing its y with that of the first tile,
        // which is by definition in row 0.
        for (const auto& t : p->itemTiles) rows.push_back(t->y() == top ? 0 : 1);
        // Seven tiles split into five above and two below, so tile 1 stands to the right of tile
        // 0, one tile width and 10 design pixels on. With twelve, the rows alternate and tile 1
        // hangs under tile 0 at the same x.
        if (n == 7) EXPECT_EQ(rows, (std::vector<int>{0, 0, 0, 0, 0, 1, 1}));
        else EXPECT_EQ(rows, (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}));
        EXPECT_EQ(p->itemTiles[1]->x(),
                  n == 7 ? p->itemTiles[0]->x() + p->itemTiles[0]->width() + PopupKit::u(10) : p->itemTiles[0]->x());
        p->dispose();
    }
    Settings::ITEMS.clear();
    auto empty = show(std::make_shared<PopupType1>(Settings::me, PopupType1::TAB_ITEMS));
    EXPECT_TRUE(empty->itemsNotFound->visible());
}

TEST_F(ProfileTest, ChangingTheItemBlocksUntilTheReplyOrFifteenSeconds) {
    Settings::ITEMS = {5};
    Settings::COLLECTIONS = {{5, "", "", "hat.png"}};
    auto p = show(std::make_shared<PopupType1>(Settings::me, PopupType1::TAB_ITEMS));
    ASSERT_EQ(p->itemTiles.size(), 1u);
    // Selecting a tile reveals the change button and the overlay; nothing is sent until that
    // button is used.
    p->onAction(p->itemTiles[0]);
    EXPECT_TRUE(p->btnChange->visible());
    EXPECT_TRUE(p->itemOverlay->visible());
    p->onAction(p->btnChange);
    ASSERT_TRUE(PopupType1::bigBk);
    EXPECT_TRUE(PopupType1::bigBk->parent());
    ASSERT_EQ(zone->requests.size(), 1u);
    EXPECT_EQ(zone->requests[0].params, (std::vector<std::string>{"0", "5"}));
    // Disposed while the request is still unanswered, to show that the blocker does not belong to
    // the popup's lifetime.
    p->dispose();
    EXPECT_TRUE(PopupType1::bigBk) << "the blocker outlives the popup";

    // The reply arrives with no popup left to receive it, yet it must still remove the blocker and
    // store the picture name as the player's gift.
    auto reply = std::make_shared<const SfsLobbySelectItem>(SfsLobbySelectItem{"hat.png", true, 5});
    zem::Event e(CEvent::SFS_LOBBY_SELECT_ITEM, reply);
    stage->dispatchEvent(e);
    EXPECT_FALSE(PopupType1::bigBk);
    EXPECT_EQ(Settings::me->gift, "hat.png");

    // This second change gets no reply, so the timeout alone has to take the blocker away.
    auto q = show(std::make_shared<PopupType1>(Settings::me, PopupType1::TAB_ITEMS));
    q->onAction(q->itemTiles[0]);
    q->onAction(q->btnChange);
    // Checks 100 ms before the limit and again 100 ms after it, so a timer that is too short fails
    // as surely as one that is too long.
    wait(PopupType1::BLOCKER_TIMEOUT_MS - 100);
    EXPECT_TRUE(PopupType1::bigBk);
    wait(200);
    EXPECT_FALSE(PopupType1::bigBk);
}

TEST_F(ProfileTest, AchievementsShowTheChosenCategoryWithOverlaysOnUnownedOnes) {
    // The one owned achievement is the first of category 1, so that category has an owned tile at
    // index 0 and an unowned one at index 1.
    Settings::me->achievements = {std::string(CDef::ACHIEVEMENTS_AV_1[0])};
    auto p = show(std::make_shared<PopupType1>(Settings::me, PopupType1::TAB_ACHIEVEMENTS));
    wait(3000);
    EXPECT_EQ(p->category, 0);
    EXPECT_EQ(p->achievementHolders[0]->content()->numChildren(), int(CDef::ACHIEVEMENTS_AV_0.size()));
    EXPECT_TRUE(p->achievementHolders[0]->visible());
    EXPECT_FALSE(p->achievementHolders[1]->visible());
    p->showCategory(1);
    wait(3000);
    // Switching empties the holder of the category left behind instead of just hiding it.
    EXPECT_EQ(p->achievementHolders[0]->content()->numChildren(), 0);
    auto first = std::dynamic_pointer_cast<zem::Container>(p->achievementHolders[1]->content()->getChildAt(0));
    auto second = std::dynamic_pointer_cast<zem::Container>(p->achievementHolders[1]->content()->getChildAt(1));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->numChildren(), 2) << "owned: background and picture";
    EXPECT_EQ(second->numChildren(), 3) << "not owned: with the overlay";
}

TEST_F(ProfileTest, ReportReasonsFillTheDropDownAndSubmitSendsOnce) {
    auto p = show(std::make_shared<PopupType1>(other(), PopupType1::TAB_REPORT));
    EXPECT_EQ(p->dropDown->prompt(), Q::text("POPUP_REPORT1"));
    EXPECT_TRUE(p->reasons[0]->selected());
    p->reasonRadio.onClick(p->reasons[1]);
    EXPECT_EQ(p->dropDown->prompt(), Q::text("POPUP_REPORT2"));
    EXPECT_TRUE(p->reasons[1]->selected());
    EXPECT_FALSE(p->reasons[0]->selected());
    // Counts the texts numbered from 1 until the first missing one, so the test follows the
    // language data without a fixed number.
    size_t entries = 0;
    while (!Q::text("POPUP_REPORT2_ITEM" + std::to_string(entries + 1)).empty()) ++entries;
    EXPECT_EQ(p->dropDown->selected.items.size(), entries + 1) << "the thumb and one button per entry";

    p->onAction(p->btnSubmit);
    wait(600);
    EXPECT_TRUE(transport.requests().empty()) << "an empty text is not sent";
    p->reportText->setText("rude & loud?");
    // Two submits in a row before any time passes must end in a single request, which is seen only
    // after the wait.
    p->onAction(p->btnSubmit);
    p->onAction(p->btnSubmit);
    EXPECT_TRUE(transport.requests().empty());
    wait(600);
    ASSERT_EQ(transport.requests().size(), 1u);
    const auto& r = transport.requests()[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_TRUE(r.body.empty());
    // The data travels in the query string and the body stays empty. The message has to be
    // encoded, since its & would otherwise end the parameter early. Here uid is the local player
    // and report the player complained about.
    const std::string expected =
        "http://127.0.0.1:9/report/raporteaza?uid=42&room=&message=" + zem::UrlEncoding::encode("rude & loud?") +
        "&game=kessmarlow&report=77&category=" + zem::UrlEncoding::encode(Q::text("POPUP_REPORT2"));
    EXPECT_EQ(r.url, expected);
    EXPECT_TRUE(p->disposed());
}
