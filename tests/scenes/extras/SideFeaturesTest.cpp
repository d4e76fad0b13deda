// The table's side features: premium notices and chances, experience and level-ups, profile
// figures, achievements and share offers, gifts in flight, and the table's entry points.
#include <gtest/gtest.h>

#include <filesystem>

#include "ExtrasFixture.h"
#include "assets/PictureLoader.h"
#include "http/FakeTransport.h"
#include "http/HttpClient.h"
#include "page/RecordingPage.h"
#include "scenes/popups/Bank.h"
#include "social/ScriptedFacebook.h"
#include "social/SocialHooks.h"
#include "scenes/game/extras/QPagerItem.h"
#include "scenes/game/extras/TableSideFeatures.h"
#include "scenes/popups/LevelComplete.h"
#include "sfs/CUtils.h"
#include "sfs/records/SfsGeneric.h"
#include "sfs/records/SfsIngame.h"

namespace {

// Exercises the table's side features from outside: server records are dispatched on the stage or
// entry points called directly, and the results are read from the player records, the popups and a
// recording table. That table answers from the fixture's own seats, layer and flags and writes
// most requests into one list of strings, so tests can check both what was asked and in which
// order. Callbacks for gift loads and the bank's closing are held until a test calls them. Seats
// are indexed from 0 here, while the server's messages number them from 1.
struct SideFeaturesTest : ExtrasFixture {
    std::array<std::shared_ptr<Player>, 10> seats{};
    zem::Container::Ptr layer = zem::Container::create();
    std::vector<std::string> calls;
    bool isNot = false, buttonShown = false, barShown = false, shopEnabled = true;
    // Collected by showGift in the order of landing; calling one plays the moment when the seat's
    // own gift picture is in.
    std::vector<std::function<void()>> giftLoads;
    std::function<void()> bankClosed;
    std::unique_ptr<TableSideFeatures> side;
    zem::FakeTransport transport;
    zem::HttpClient http{transport};
    std::unique_ptr<zem::PictureLoader> pictures;
    std::filesystem::path dir;

    void SetUp() override {
        ExtrasFixture::SetUp();
        Q::root->addChild(layer);
        // The process id keeps test processes running at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("zem-extras-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "items1024");
        // Saved without an extension, because the item's bare name, "rose", is what the messages
        // carry and what the loader looks for.
        zem::Bitmap(64, 64, 0x00FF00FF).savePng((dir / "items1024" / "rose").string());
        pictures = std::make_unique<zem::PictureLoader>(http, dir.string());
        Settings::pictures = pictures.get();
        Settings::ITEMS_PATH = "";
        side = std::make_unique<TableSideFeatures>(table);
        side->createEvents(*stage);
    }
    // The features go while the picture loader and the stage still exist; the folder goes once
    // nothing reads from it.
    void TearDown() override {
        side.reset();
        pictures.reset();
        std::filesystem::remove_all(dir);
        ExtrasFixture::TearDown();
    }
    // The table as the side features see it: the fixture's seats and layer, every request
    // written down.
    struct RecordingTable : TableHooks {
        SideFeaturesTest& t;
        explicit RecordingTable(SideFeaturesTest& test) : t(test) {}
        // Numbers outside 0 to 9 answer null instead of indexing the array; message seats 0 and 11
        // in the tests below become -1 and 10.
        std::shared_ptr<Player> record(int32_t s) override { return s >= 0 && s < 10 ? t.seats[size_t(s)] : nullptr; }
        // Seats stand in a row 100 apart: seat 4 has its centre at (400, 50) and its gift slot at
        // (430, 90), so positions in the tests can be worked out by hand.
        zem::Point seatCentre(int32_t s) override { return zem::Point{100.f * float(s), 50.f}; }
        zem::Point giftSlot(int32_t s) override { return zem::Point{100.f * float(s) + 30, 90.f}; }
        std::shared_ptr<zem::Container> layer() override { return t.layer; }
        void animateExp(int32_t s, int32_t a) override {
            t.calls.push_back("exp " + std::to_string(s) + " " + std::to_string(a));
        }
        void showGift(int32_t s, std::function<void()> loaded) override {
            t.calls.push_back("showGift " + std::to_string(s));
            if (loaded) t.giftLoads.push_back(loaded);
        }
        bool isNot() override { return t.isNot; }
        void setIsNot(bool v) override { t.isNot = v; }
        void showNotificationsButton(bool v) override { t.buttonShown = v; }
        void showNoticeBar(bool v) override { t.barShown = v; }
        void showNotification(const std::string& a, const std::string& b) override {
            t.calls.push_back("notice " + a + " | " + b);
            // A shown notice also raises the flag, so a later isNot answers true.
            t.isNot = true;
        }
        // The 40 that comes back as the share pager's y, or as the height hidden under the bar on
        // a phone.
        float topBarMiddleBottom() override { return 40.f; }
        void bringTopBarToFront() override { t.calls.push_back("topBarFront"); }
        bool shopEnabled() override { return t.shopEnabled; }
        void openProfile(const std::shared_ptr<Player>& p, int32_t tab) override {
            t.calls.push_back("profile " + p->uid + " " + std::to_string(tab));
        }
        void openShop(const std::shared_ptr<Player>& p) override { t.calls.push_back("shop " + p->uid); }
        void openBank(int32_t tab, std::function<void()> onClose) override {
            t.calls.push_back("bank " + std::to_string(tab));
            t.bankClosed = onClose;
        }
        void openReport(const zem::Bitmap&) override { t.calls.push_back("report"); }
        void removeProfileBlocker() override { t.calls.push_back("unblock"); }
        void afterShowdown(std::function<void()> fn) override { fn(); }  // no hand's end under way
        void showWaiting() override { t.calls.push_back("wait+"); }
        void hideWaiting() override { t.calls.push_back("wait-"); }
    };
    // Holds only a reference to the fixture, so what a test changes in seats or flags is seen at
    // the next question.
    RecordingTable table{*this};

    std::shared_ptr<Player> seat(int32_t s, const std::string& uid) {
        // The local uid gets the Settings::me record itself, not a copy, so changes made through
        // either are the same change.
        auto p = uid == Settings::me->uid ? Settings::me : std::make_shared<Player>();
        p->uid = uid;
        p->position = s;
        p->sit = true;
        seats[size_t(s)] = p;
        return p;
    }
    // T must be the record type that listeners of this code expect, as the dispatch is typed by
    // it.
    template <class T>
    void send(const char* code, T rec) {
        CEvent::dispatch<T>(*stage, code, std::make_shared<T>(std::move(rec)));
    }
    // Local picture loads complete on the loader's poll.
    void loadPictures() { pictures->poll(); }
};

TEST_F(SideFeaturesTest, PremiumLookAndTheNotificationsSwitch) {
    // Called before the player is premium: nothing may appear until the server's message says so.
    side->makePremium();
    EXPECT_FALSE(buttonShown);
    EXPECT_FALSE(barShown);
    EXPECT_FALSE(isNot);
    send(CEvent::SFS_GENERIC_PREMIUM_SET, SfsGenericPremiumSet{true});
    EXPECT_TRUE(Settings::me->premium);
    EXPECT_TRUE(buttonShown && barShown && isNot);

    send(CEvent::SFS_INGAME_VIP_CHANCE, SfsIngameVipChance{37, 5});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0],
              "notice 37% | " + Q::text("VIP_CHANCE_TEXT") + " " + Q::text("WITH") + " " + Q::text("VIP_CHANCE_5"));
    // Guards the comparison above, which would also pass if the text for hand type 5 were missing
    // on both sides.
    EXPECT_FALSE(Q::text("VIP_CHANCE_5").empty());

    side->onNotificationsButton();  // off: no more chances
    EXPECT_FALSE(isNot);
    EXPECT_FALSE(barShown);
    send(CEvent::SFS_INGAME_VIP_CHANCE, SfsIngameVipChance{12, 1});
    EXPECT_EQ(calls.size(), 1u);
    // The same button switches notices back on, so the next chance is shown again.
    side->onNotificationsButton();
    EXPECT_TRUE(isNot && barShown);

    // A negative hand type: no "with" part, and the key with "-1" appended.
    calls.clear();
    send(CEvent::SFS_INGAME_VIP_CHANCE, SfsIngameVipChance{8, -1});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "notice 8% | " + Q::text("VIP_CHANCE_TEXT") + Q::text("VIP_CHANCE_-1"));
}

TEST_F(SideFeaturesTest, ExperienceFloatsOverTheLocalSeatAndALevelReplacesAnOpenLevelUp) {
    seat(2, "7");
    seat(4, "42");
    Settings::me->sit = true;
    // The float goes to seat 4, where the record with the local uid sits, and not to the other
    // player on seat 2.
    send(CEvent::SFS_INGAME_EXPERIENCE, SfsIngameExperience{15, 0, 0});
    EXPECT_EQ(calls, std::vector<std::string>{"exp 4 15"});
    EXPECT_EQ(QPopup::opens.size(), 0u);

    // No gain but a new level: the two parts of the message work on their own, so the popup opens
    // without a float.
    send(CEvent::SFS_INGAME_EXPERIENCE, SfsIngameExperience{0, 9, 900});
    EXPECT_EQ(calls.size(), 1u);  // no gain, no float
    ASSERT_EQ(QPopup::checkPopup<LevelComplete>(), 0);
    auto* first = QPopup::opens[0];
    send(CEvent::SFS_INGAME_EXPERIENCE, SfsIngameExperience{5, 10, 1000});
    // Still one popup: a level that arrives while the earlier one shows takes its place and does
    // not stack.
    ASSERT_EQ(QPopup::opens.size(), 1u);
    EXPECT_NE(QPopup::opens[0], first);
    EXPECT_EQ(dynamic_cast<LevelComplete*>(QPopup::opens[0])->level, 10);

    // The record stays in its seat; only the sit flag goes, and that alone stops the float.
    Settings::me->sit = false;
    calls.clear();
    send(CEvent::SFS_INGAME_EXPERIENCE, SfsIngameExperience{15, 0, 0});
    EXPECT_TRUE(calls.empty());
}

TEST_F(SideFeaturesTest, ProfileFiguresAtHandStartAndEnd) {
    auto other = seat(1, "7");
    seat(3, "42");
    Settings::me->my_zem = 5;
    Settings::me->my_total_funds = 1000;
    const int before = fakeScreens.count("refreshBalances");
    // Counted from here on, so refreshes from the set-up do not matter.
    auto refreshes = [&] { return fakeScreens.count("refreshBalances") - before; };

    SfsIngameStartProfile start;
    start.zem = 9;
    start.exp_current = 30;
    start.exp_needed = 120;
    // Seat number 2 is seats[1], the other player; 4 is seats[3], the local one.
    start.profile_updates = {{2, 5000, 300, 44, 23}, {4, 2000, 150, 10, 4}};  // seat numbers 1-10
    send(CEvent::SFS_INGAME_START_PROFILES, start);
    // Progress is current over needed: 30 / 120.
    EXPECT_DOUBLE_EQ(Settings::me->prog_level, 0.25);
    EXPECT_EQ(Settings::me->my_zem, 9);
    // Zem and total both changed, yet the displays are refreshed once for the whole message.
    EXPECT_EQ(refreshes(), 1);
    EXPECT_EQ(other->hands_played, 44);
    EXPECT_EQ(other->level, 23);
    EXPECT_EQ(other->levelID, 3);
    EXPECT_EQ(other->my_total_funds, 5000);
    EXPECT_EQ(other->my_coins, 300);
    EXPECT_EQ(Settings::me->my_total_funds, 2000);

    // Without the closing block the local Zem and progress stay.
    SfsIngameStartProfile bare;
    // Seat number 11 is past the table's ten seats and has to be skipped, while the valid entry
    // before it still counts.
    bare.profile_updates = {{2, 5000, 300, 45, 23}, {11, 1, 1, 1, 1}};
    send(CEvent::SFS_INGAME_START_PROFILES, bare);
    EXPECT_EQ(Settings::me->my_zem, 9);
    EXPECT_DOUBLE_EQ(Settings::me->prog_level, 0.25);
    EXPECT_EQ(other->hands_played, 45);
    // No local figure changed, so nothing is redrawn.
    EXPECT_EQ(refreshes(), 1);

    SfsIngameEndProfile end;
    end.exp_current = 60;
    end.exp_needed = 120;
    CProfileUpdateEnd a;
    a.index = 2;
    a.total_funds = 99;
    a.record_coins = 7000;
    a.wins = 12;
    a.exp_level = 40;
    a.best_hand = {"AH", "KH"};
    // Copied from the other player's entry, so only the seat number and the total differ.
    CProfileUpdateEnd mine = a;
    mine.index = 4;
    mine.total_funds = 2500;
    end.profile_updates = {a, mine};
    send(CEvent::SFS_INGAME_END_PROFILES, end);
    EXPECT_DOUBLE_EQ(Settings::me->prog_level, 0.5);
    EXPECT_EQ(other->record_coins, 7000);
    EXPECT_EQ(other->hands_won, 12);
    EXPECT_EQ(other->best_hand, (std::vector<std::string>{"AH", "KH"}));
    EXPECT_EQ(other->my_total_funds, 5000);  // not taken from this message
    // The exp_level of 40 in this message is not taken over; the level stays as the start message
    // set it.
    EXPECT_EQ(other->level, 23);
    EXPECT_EQ(Settings::me->my_total_funds, 2500);  // the bankroll after the hand
    EXPECT_EQ(refreshes(), 2);                      // the local total differs: displays refreshed

    // updateMyMoney: only for the local record and only on a change.
    side->updateMyMoney(*other, 1, 1);
    // Zem 9 and total 2500 are what the record already holds, so no refresh follows.
    side->updateMyMoney(*Settings::me, 9, 2500);
    EXPECT_EQ(refreshes(), 2);
    side->updateMyMoney(*Settings::me, 11, 2500);
    EXPECT_EQ(Settings::me->my_zem, 11);
    EXPECT_EQ(refreshes(), 3);
}

TEST_F(SideFeaturesTest, AShelfAtTheTopEdgeHidesWhileTheTopBarCoversIt) {
    SfsIngameFacebookShare msg;
    msg.shares = {{"PL1", 500, 1}};
    // Desktop: the shelf hangs below the bar, nothing of it is covered.
    send(CEvent::SFS_INGAME_FACEBOOK_SHARE, msg);
    EXPECT_EQ(side->qPager->y(), 40);
    EXPECT_EQ(QPager::hideBelow, 0);

    // A phone: the shelf starts at the top edge, under the bar's 40 pixels.
    stage->setSize(1600, 800);
    // Lets the layout follow the new stage size; at 1600 by 800 the client counts as a phone,
    // which the next line makes sure of.
    Q::onResize(false);
    ASSERT_TRUE(Settings::isMobile());
    send(CEvent::SFS_INGAME_FACEBOOK_SHARE, msg);
    auto pager = side->qPager;
    EXPECT_EQ(pager->y(), 0);
    EXPECT_EQ(QPager::hideBelow, 40);
    // Of the shelf's 30 pixels none reach below the bar's 40, so it hides as a whole.
    pager->setClipHeight(30);
    EXPECT_FALSE(pager->visible()) << "all of it under the bar";
    // At 120 there are 80 pixels below the bar, enough to show the shelf with its tab.
    pager->setClipHeight(120);
    EXPECT_TRUE(pager->visible());
    EXPECT_TRUE(pager->tab->visible());
}

TEST_F(SideFeaturesTest, AchievementsJoinTheRecordOfThatUidAndSharesOpenANewPager) {
    auto p = seat(5, "77");
    p->achievements = {"WCM"};
    // New codes are appended in the order sent, after the WCM already held, while the recent list
    // is replaced as a whole.
    send(CEvent::SFS_INGAME_CHEEV, SfsIngameCheev{77, {"PL1", "PL2"}, {"PL2", "PL1", "WCM"}});
    EXPECT_EQ(p->achievements, (std::vector<std::string>{"WCM", "PL1", "PL2"}));
    EXPECT_EQ(p->achievements_recent, (std::vector<std::string>{"PL2", "PL1", "WCM"}));
    // The player sits at index 5 but has uid 77, so this message finds nobody.
    send(CEvent::SFS_INGAME_CHEEV, SfsIngameCheev{5, {"XX"}, {}});  // a seat number is not a uid
    EXPECT_EQ(p->achievements.size(), 3u);

    SfsIngameFacebookShare msg;
    msg.shares = {{"PL1", 500, 1}, {"WCM", 250, 2}};
    send(CEvent::SFS_INGAME_FACEBOOK_SHARE, msg);
    auto first = side->qPager;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent(), layer.get());
    EXPECT_EQ(first->y(), 40);
    EXPECT_TRUE(first->isOpenned);
    EXPECT_EQ(calls.back(), "topBarFront");
    auto cards = first->cards->content()->children();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<QPagerItem>(cards[1])->id, "WCM");
    EXPECT_EQ(std::dynamic_pointer_cast<QPagerItem>(cards[1])->txtBonusValue->text(), Settings::CURRENCY + "250");

    // The table brings a winning seat to the front of the layer: the next frame puts the pager
    // (and the top bar) back above it.
    calls.clear();
    // Added last, so it lies above the pager until the next frame.
    layer->addChild(zem::Quad::create(10, 10, 0));
    frame();
    EXPECT_EQ(layer->getChildIndex(first.get()), layer->numChildren() - 1);
    EXPECT_EQ(calls, std::vector<std::string>{"topBarFront"});
    frame();
    EXPECT_EQ(calls.size(), 1u);  // nothing to do while it is on top

    msg.shares = {{"WIN", 100, 3}};
    send(CEvent::SFS_INGAME_FACEBOOK_SHARE, msg);
    // Fresh offers do not join the old pager: it leaves the layer and a new one holds just the new
    // card.
    EXPECT_FALSE(first->parent());
    ASSERT_TRUE(side->qPager);
    EXPECT_NE(side->qPager, first);
    EXPECT_EQ(side->qPager->cards->content()->children().size(), 1u);
    // This copy keeps the pager alive past the reset, so its state can still be looked at.
    auto pager = side->qPager;
    side.reset();  // the table goes: so does its pager, which asks the gone table for nothing
    EXPECT_TRUE(pager->disposed());
    const size_t cardsLeft = pager->cards->content()->children().size();
    // Adding to a disposed pager must do nothing, neither make a card nor ask the table, which it
    // no longer has.
    pager->addItem(0, 100);
    EXPECT_EQ(pager->cards->content()->children().size(), cardsLeft);
}

TEST_F(SideFeaturesTest, ACardsShareButtonAndTheInviteGoToFacebook) {
    zem::ScriptedFacebook facebook;
    zem::RecordingPage page;
    // The hooks are shared by the whole program and get pointers to this test's locals, so they
    // are cleared here and again at the end, before those locals go.
    SocialHooks::reset();
    SocialHooks::facebook = &facebook;
    SocialHooks::page = &page;
    SocialHooks::target = "web";
    Settings::CDN_URL = "https://cdn.example";
    Settings::FB_APP_URL = "https://apps.example/zem";
    Fbsocial::loginWithFacebook = true;
    SfsIngameFacebookShare msg;
    msg.shares = {{"PL1", 500, 1}, {"WCM", 250, 2}};
    send(CEvent::SFS_INGAME_FACEBOOK_SHARE, msg);
    // The card must have stopped moving before its button's place is measured for the tap.
    ticks(30);  // slid open
    auto card = std::dynamic_pointer_cast<QPagerItem>(side->qPager->cards->content()->children()[1]);
    ASSERT_TRUE(card);
    auto b = card->btnShare->getBounds(stage.get());
    tap(b.x + b.width / 2, b.y + b.height / 2);
    // The button goes with its tap, so one card is not shared twice.
    EXPECT_FALSE(card->btnShare->visible());
    ASSERT_EQ(facebook.shares.size(), 1u);
    EXPECT_EQ(facebook.shares[0].name, Settings::getShareTitle("WCM", 0));
    EXPECT_EQ(facebook.shares[0].link, "https://apps.example/zem");
    EXPECT_EQ(facebook.shares[0].picture, "https://cdn.example/img/_chiev/dorvelpine/AWCM.png");
    // Sharing does two things: it opens the share itself and reports the achievement to the page
    // with the local uid.
    ASSERT_EQ(page.calls.size(), 1u);
    EXPECT_EQ(page.calls[0],
              "achievement 42 " + Q::text("ACHV_" + CUtils::cheevGetTitleCode("WCM") + "_TITLE") + " WCM");

    side->onInvite();
    ASSERT_EQ(facebook.invites.size(), 1u);
    EXPECT_EQ(facebook.invites[0].second, "https://cdn.example/kessmarlowv2/fbinvite_pic_poker.png");
    SocialHooks::reset();
}

TEST_F(SideFeaturesTest, AGiftFliesFromTheBuyerToEachTargetAndLands) {
    seat(0, "1");
    auto b = seat(2, "2");
    auto c = seat(6, "3");
    // Buyer number 1 is seat 0; targets 3 and 7 are seats 2 and 6. The message only starts the
    // picture load, and the flights wait for it.
    send(CEvent::SFS_INGAME_PURCHASE_SEE, SfsIngamePurchaseSee{1, "rose", 12, false, {3, 7}});
    EXPECT_FALSE(side->giftFlights.gifts[2]);  // not before the picture is in
    loadPictures();
    // A flying gift is twice this wide and is placed by its top left corner, so half is taken off
    // to centre it on a point.
    const float half = float(60 * Q::assetsScaleFactor);
    for (int target : {2, 6}) {
        const auto& g = side->giftFlights.gifts[size_t(target)];
        ASSERT_TRUE(g) << target;
        EXPECT_EQ(g->parent(), layer.get());
        // Seat 0 has its centre at (0, 50), so both gifts start there, still transparent.
        EXPECT_FLOAT_EQ(g->x(), 0 - half);
        EXPECT_FLOAT_EQ(g->y(), 50 - half);
        EXPECT_FLOAT_EQ(g->width(), 2 * half);
        EXPECT_EQ(g->alpha(), 0);
    }
    ticks(10);
    EXPECT_EQ(side->giftFlights.gifts[2]->alpha(), 1);
    // With the 10 before, 101 ticks: the flight is over and the gifts rest on their slots, seat
    // 2's centred on (230, 90).
    ticks(91);
    for (int target : {2, 6}) {
        const auto& g = side->giftFlights.gifts[size_t(target)];
        EXPECT_FLOAT_EQ(g->x(), 100.f * float(target) + 30 - half);
        EXPECT_FLOAT_EQ(g->y(), 90 - half);
    }
    EXPECT_EQ(b->gift, "rose");
    EXPECT_EQ(c->gift, "rose");
    EXPECT_EQ(calls, (std::vector<std::string>{"showGift 2", "showGift 6"}));
    ASSERT_EQ(giftLoads.size(), 2u);
    // The flown picture stays until the seat's own gift has loaded, so the slot is not empty in
    // between; seat 6 still waits for its own.
    giftLoads[0]();
    EXPECT_FALSE(side->giftFlights.gifts[2]->visible());
    EXPECT_TRUE(side->giftFlights.gifts[6]->visible());
}

TEST_F(SideFeaturesTest, ASecondGiftReplacesTheFirstInFlightAndAFailedPictureNeverFlies) {
    auto b = seat(2, "2");
    send(CEvent::SFS_INGAME_PURCHASE_SEE, SfsIngamePurchaseSee{1, "rose", 12, false, {3}});
    loadPictures();
    // About halfway through the flight, so the first gift is in the air when the second arrives.
    ticks(50);
    auto first = side->giftFlights.gifts[2];
    // Buyer 5 is seat 4, hence the start at x 400. Target numbers 0 and 11 lie outside the table
    // and are passed over without stopping the valid one.
    send(CEvent::SFS_INGAME_PURCHASE_SEE, SfsIngamePurchaseSee{5, "rose", 12, false, {3, 0, 11}});
    loadPictures();
    EXPECT_FALSE(first->parent());
    EXPECT_NE(side->giftFlights.gifts[2], first);
    EXPECT_FLOAT_EQ(side->giftFlights.gifts[2]->x(), 400 - float(60 * Q::assetsScaleFactor));
    ticks(200);
    // The replaced gift must not land later on its own; 200 ticks would have been enough for both.
    EXPECT_EQ(calls, std::vector<std::string>{"showGift 2"});  // one landing

    b->gift = "cup";
    // No file of this name is in the folder, so the load fails: nothing flies and the player keeps
    // the old gift.
    send(CEvent::SFS_INGAME_PURCHASE_SEE, SfsIngamePurchaseSee{1, "missing", 13, false, {3}});
    loadPictures();
    ticks(200);
    EXPECT_EQ(b->gift, "cup");
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SideFeaturesTest, TheLocalRecipientGetsTheItemAndTheShopCloses) {
    seat(3, "42");
    Settings::me->active = true;
    send(CEvent::SFS_INGAME_PURCHASE_SEE, SfsIngamePurchaseSee{1, "rose", 12, true, {4}});
    // The item belongs to the player as soon as the message arrives; only the gift shown at the
    // seat waits for the landing.
    EXPECT_EQ(Settings::ITEMS, std::vector<int32_t>{12});
    EXPECT_EQ(fakeScreens.count("closeShop"), 1);
    EXPECT_EQ(Settings::me->gift, "");  // not before the picture lands
    loadPictures();
    ticks(101);
    EXPECT_EQ(Settings::me->gift, "rose");
}

TEST_F(SideFeaturesTest, AChosenItemReloadsOnlyASeatedPlayersSlot) {
    auto p = seat(1, "5");
    // Seat number 2 is index 1. No flight here: the record changes at once, the slot is reloaded
    // and the profile unblocked.
    send(CEvent::SFS_INGAME_SELECT_ITEM, SfsIngameSelectItem{2, "cup", false, 3});
    EXPECT_EQ(p->gift, "cup");
    EXPECT_EQ(calls, (std::vector<std::string>{"showGift 1", "unblock"}));
    // The record is still in its seat, but a player who is not sitting gets no change; number 9
    // below has no record at all.
    p->sit = false;
    send(CEvent::SFS_INGAME_SELECT_ITEM, SfsIngameSelectItem{2, "hat", false, 4});
    send(CEvent::SFS_INGAME_SELECT_ITEM, SfsIngameSelectItem{9, "hat", false, 4});
    EXPECT_EQ(p->gift, "cup");
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SideFeaturesTest, SeatsAndGiftSlotsOpenTheProfileAndTheShopExceptForGuestsAndRobots) {
    seat(1, "5");
    seat(2, "0")->robot = true;
    // The answer tells whether the tap was used up; false leaves it to the sitting down.
    EXPECT_FALSE(side->onSeatTap(0));  // free: the sit-down's
    EXPECT_TRUE(side->onSeatTap(1));
    // A robot's seat uses up the tap too, but opens no profile, as the list of calls below shows.
    EXPECT_TRUE(side->onSeatTap(2));
    side->onGiftSlotTap(1);
    side->onGiftSlotTap(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"profile 5 0", "shop 5"}));
    // With the shop switched off, the same tap that opened it before does nothing.
    shopEnabled = false;
    side->onGiftSlotTap(1);
    EXPECT_EQ(calls.size(), 2u);

    Settings::me->uid = "-3";
    shopEnabled = true;
    side->onSeatTap(1);
    side->onGiftSlotTap(1);
    side->onInvite();
    side->createButtons();
    side->onBug();
    // Seat, gift slot, invite and bug report each bring it once; making the buttons does not.
    EXPECT_EQ(fakeScreens.count("showGuestPopup"), 4);
    // Each action stops at the guest popup, so the table got no further request, not even the
    // report's waiting screen.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SideFeaturesTest, TheFreeBonusButtonGoesOnceNoFreeBonusRemains) {
    side->createButtons();
    EXPECT_FALSE(side->btnFreeBonus);
    EXPECT_FALSE(side->btnInvite);  // not a Facebook login
    ASSERT_TRUE(side->btnBug);

    COfferChips daily;
    daily.extra_flag = 2;
    daily.chips = 2500;
    Bank::TOTAL_FUNDS_ITEMS = {daily};
    Fbsocial::loginWithFacebook = true;
    // createButtons decides by the offers and the login of that moment, so a second set of
    // features is needed to see the other outcome.
    TableSideFeatures other(table);
    other.createButtons();
    ASSERT_TRUE(other.btnFreeBonus);
    ASSERT_TRUE(other.btnInvite);
    EXPECT_EQ(other.btnFreeBonus->label(), "Free Bonus");
    EXPECT_EQ(other.btnInvite->label(), Q::text("INVITE_FRIENDS"));
    EXPECT_TRUE(other.onClick(other.btnFreeBonus));
    EXPECT_EQ(calls.back(), "bank 0");
    // The button hands the bank a callback; the test calls it to play the bank being closed.
    ASSERT_TRUE(bankClosed);
    // On closing, the offers are looked at again: while one remains, the button stays.
    bankClosed();  // still offered
    EXPECT_TRUE(other.btnFreeBonus->visible());
    // No offer is left now, so the next closing takes the button away.
    Bank::TOTAL_FUNDS_ITEMS.clear();
    other.onClick(other.btnFreeBonus);
    bankClosed();
    EXPECT_FALSE(other.btnFreeBonus->visible());
}

TEST_F(SideFeaturesTest, TheBugReportTakesTheScreenshotHalfASecondLater) {
    side->createButtons();
    EXPECT_TRUE(side->onClick(side->btnBug));
    // Dimmed and untouchable for the whole wait, so a second tap cannot start another report.
    EXPECT_EQ(side->btnBug->alpha(), 0.5f);
    EXPECT_FALSE(side->btnBug->touchable());
    EXPECT_EQ(calls, std::vector<std::string>{"wait+"});
    // 499 and then 1 pin the delay to exactly 500 ms of the timers' clock.
    advance(499);
    EXPECT_EQ(calls, std::vector<std::string>{"wait+"}) << "no picture yet";
    advance(1);
    // The picture is taken with the waiting screen away, then the report opens with it.
    EXPECT_EQ(calls, (std::vector<std::string>{"wait+", "wait-", "wait+", "report"}));
    EXPECT_EQ(side->btnBug->alpha(), 1);
    EXPECT_TRUE(side->btnBug->touchable());
}

}  // namespace
