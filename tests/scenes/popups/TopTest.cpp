/*
 * Checks Top, the leaderboard popup, which sends one request when it opens and receives its lists
 * through an event on the stage. One reply carries four lists, and the main tab together with the
 * sub tab decides which of them is drawn. Drawing follows half a second later, so the tests wait
 * 600 ms before they read rows. The lists are static, which is why the first test plants an old
 * entry and expects it to be gone on opening.
 */
#include "PopupFixture.h"
#include "display/Stage.h"
#include "scenes/popups/BkItem.h"
#include "sfs/CEvent.h"
#include "sfs/records/SfsGeneric.h"

namespace {
// Leaves the picture address empty, so rows built from it need the default avatar.
CLeader leader(int32_t spot, const std::string& name, double rating, bool me = false) {
    return CLeader{spot, name, "", rating, me};
}
}  // namespace

class TopTest : public PopupTest {
protected:
    // Each list has its own names, so the drawn rows show which list was used. The monthly user
    // list is empty on purpose, and the rank 12345 tests a wide number.
    void reply() {
        auto r = std::make_shared<SfsGenericLeaderboardUpdate>();
        r->top_general = {leader(1, "G1", 5e6), leader(12345, "Ana", 1500, true)};
        r->top_user = {leader(1, "U1", 9e5), leader(2, "U2", 8e5), leader(3, "Ana", 7e5, true)};
        r->top_general_month = {leader(1, "GM1", 100)};
        r->top_user_month = {};
        zem::Event e(CEvent::SFS_GENERIC_LEADERBOARD, std::shared_ptr<const SfsGenericLeaderboardUpdate>(r));
        stage->dispatchEvent(e);
    }
    std::vector<std::string> names(const Top& top) {
        std::vector<std::string> out;
        for (const auto& r : top.rows) out.push_back(r.name->text());
        return out;
    }
};

TEST_F(TopTest, AsksOncePerOpeningAndDrawsTheListsHalfASecondAfterTheReply) {
    Top::GENERAL = {leader(9, "stale", 1)};
    auto top = show(std::make_shared<Top>());
    EXPECT_EQ(commands().size(), 1u);
    EXPECT_TRUE(Top::GENERAL.empty());
    EXPECT_TRUE(top->rows.empty());
    // Selecting a sub tab starts a drawing of its own, but without a reply it has to leave the
    // list empty.
    top->selectSubTab(1);
    wait(600);
    EXPECT_TRUE(top->rows.empty()) << "nothing before the reply";
    top->selectSubTab(0);

    reply();
    EXPECT_TRUE(top->rows.empty());
    wait(600);
    EXPECT_EQ(names(*top), (std::vector<std::string>{"U1", "U2", "Ana"}));
    // Rows are 120 design pixels apart, so the second one starts at 120.
    EXPECT_EQ(top->rows[1].view->y(), PopupKit::u(120));
    // Stripes go to the even indexes, while the highlight follows the me flag of the entry, here
    // the third.
    EXPECT_TRUE(top->rows[0].striped);
    EXPECT_FALSE(top->rows[1].striped);
    EXPECT_TRUE(top->rows[2].striped);
    EXPECT_FALSE(top->rows[1].highlighted);
    EXPECT_TRUE(top->rows[2].highlighted);
    EXPECT_EQ(top->rows[0].rating->text(), Settings::getSum(9e5));
    auto last = std::dynamic_pointer_cast<BkItem>(top->rows[2].view->getChildAt(1));
    ASSERT_TRUE(last);
    EXPECT_FLOAT_EQ(last->bottom->alpha(), 0.0f) << "the last row has no bottom line";

    top->selectSubTab(1);
    wait(600);
    EXPECT_EQ(names(*top), (std::vector<std::string>{"G1", "Ana"}));
    // The longer rank widens its box from 100 to 125 design pixels, in that row alone.
    EXPECT_EQ(top->rows[1].rank->text(), "12,345");
    EXPECT_FLOAT_EQ(top->rows[1].rankBoxWidth, PopupKit::u(125));
    EXPECT_FLOAT_EQ(top->rows[0].rankBoxWidth, PopupKit::u(100));
    top->dispose();
    // A new opening asks again, which makes two commands in total; changing sub tabs has added
    // none.
    show(std::make_shared<Top>())->dispose();
    EXPECT_EQ(commands().size(), 2u);
}

TEST_F(TopTest, AReplyAfterATabChangeDrawsTheTabThenSelected) {
    auto top = show(std::make_shared<Top>());
    // The tab is changed before the reply arrives, so the drawing must go by the selection at that
    // moment and not by the one at opening.
    top->onAction(top->tabsIcons[1]);
    EXPECT_EQ(top->subTab, 0);
    reply();
    wait(600);
    EXPECT_TRUE(top->rows.empty()) << "this month's user list is empty";
    EXPECT_EQ(top->lists[1]->content()->numChildren(), 0);
    top->selectSubTab(1);
    wait(600);
    EXPECT_EQ(names(*top), std::vector<std::string>{"GM1"});
    EXPECT_EQ(top->lists[1]->content()->numChildren(), 1);
    EXPECT_EQ(top->lists[0]->content()->numChildren(), 0);
    // Going back to the first tab also resets the sub tab from 1 to 0, both in the popup and in
    // its control.
    top->onAction(top->tabsIcons[0]);
    EXPECT_EQ(top->subTab, 0);
    EXPECT_EQ(top->subTabs->selected, 0);
    wait(600);
    EXPECT_EQ(names(*top).size(), 3u);
}

TEST_F(TopTest, RowsWithoutAPictureShowTheDefaultAvatar) {
    std::vector<std::string> asked;
    // Answers at once with a plain picture and notes each address, so the loading of avatars can
    // be checked by order.
    pictures.onAvatar = [&asked](const std::string& address, PopupKit::Picture done) {
        asked.push_back(address);
        done(zem::Texture::solid(40, 40, 0x888888FF));
    };
    // Set before the popup is shown, because the default avatar's path begins with it.
    Core::assetsPath = "/art/";
    auto top = show(std::make_shared<Top>());
    auto r = std::make_shared<SfsGenericLeaderboardUpdate>();
    r->top_user = {leader(1, "U1", 9e5), CLeader{2, "U2", "http://127.0.0.1:9/u2.png", 8e5, false}};
    zem::Event e(CEvent::SFS_GENERIC_LEADERBOARD, std::shared_ptr<const SfsGenericLeaderboardUpdate>(r));
    stage->dispatchEvent(e);
    wait(600);
    ASSERT_EQ(top->rows.size(), 2u);
    EXPECT_EQ(asked, (std::vector<std::string>{PopupKit::defaultAvatar(), "http://127.0.0.1:9/u2.png"}));
    // rfind with position 0 can match at the start alone, so this checks the beginning of the path
    // and lets something follow it.
    EXPECT_EQ(PopupKit::defaultAvatar().rfind("/art/assets/others1024/profile-default.png", 0), 0u);
}
