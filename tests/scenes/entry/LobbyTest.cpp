/*
 * Checks the lobby from the session's data to the requests it sends. Most tests call start(), then
 * sessionInit(), adjust Settings, and only then open the lobby, because the scene reads its rows,
 * invite button, banners and popups while it is created. Touches then go through the stage, and
 * the results are read from the noted hooks, the opened scenes and the fake game server. Tests
 * that loop over cases and need a fresh client call resetAll() and start() again for each one.
 */
#include "EntryFixture.h"
#include "assets/PictureLoader.h"
#include "http/FakeTransport.h"
#include "http/HttpClient.h"
#include "scenes/Lobby.h"
#include "sfs/records/SfsLobby.h"
#include "sfs/records/SfsLogin.h"

class LobbyTest : public EntryTest {
protected:
    // Uses EXPECT because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns one. The caller gets null if the scene is not a Lobby.
    std::shared_ptr<Lobby> open() {
        auto l = std::dynamic_pointer_cast<Lobby>(Q::changeScene("Lobby"));
        EXPECT_TRUE(l);
        return l;
    }
    // The texts in column order: room name, players, stake, entry cost. A whole row can be
    // compared at once.
    static std::vector<std::string> cells(const TableRow& r) {
        std::vector<std::string> out;
        for (const auto& c : r.cells) out.push_back(c->label());
        return out;
    }
    // Lets the table's art "load" and the join go out.
    std::vector<std::string> sentAfterLoading() {
        // A join does not go out at the moment of the tap: the Preloader scene opens first. The
        // frames let it get on, and the poll lets the session do its work before the server's list
        // is read.
        frame(5);
        Settings::cClient->poll();
        return zone->sentCommands();
    }
};

TEST_F(LobbyTest, TenRowsShowTheFamiliesOfTheSession) {
    start();
    sessionInit();
    auto l = open();
    const auto& rows = l->table->table->rows;
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(cells(*rows[0]), (std::vector<std::string>{Q::text("ROOM_NAME1"), "0", "$50", "$1,000"}));
    EXPECT_EQ(cells(*rows[9]), (std::vector<std::string>{Q::text("ROOM_NAME10"), "9", "$5,000", "$100,000"}));
    // The indicator shows the place counted from one, so the row at index 4 reads "5".
    EXPECT_EQ(rows[4]->indicator->label(), "5");
    EXPECT_FALSE(rows[4]->indicator->isEnabled());
    EXPECT_EQ(l->table->table->columns[0]->label(), Q::text("TABLE_COL1"));
    EXPECT_EQ(l->table->btnRooms->label(), Q::text("ROOMS"));
    EXPECT_FALSE(l->table->btnTournaments->visible());
    EXPECT_EQ(l->btnPlay->label(), Q::text("PLAY_NOW"));
    EXPECT_EQ(Settings::GAME_STATE, "lobby");
    // Rows step by the row height from 10 under the scroller's top.
    EXPECT_FLOAT_EQ(rows[3]->y() - rows[2]->y(), 40);
    EXPECT_FLOAT_EQ(rows[0]->y(), 10);
    // The list stands in the bottom-right corner, 2% of the width from both edges.
    const auto b = bounds(*l->table);
    // Both margins come from the width: 0.02 x 1024 = 20.48, so the right edge is at 1003.52 and
    // the bottom edge at 747.52. Two percent of the height would be 15.36 and fail the second
    // check.
    EXPECT_NEAR(b.x + b.width, 1024 - 0.02 * 1024, 1);
    EXPECT_NEAR(b.y + b.height, 768 - 0.02 * 1024, 1);
    Q::changeScene("Welcome");
    // The state is cleared on leaving, not only set on entering.
    EXPECT_EQ(Settings::GAME_STATE, "");
}

TEST_F(LobbyTest, FewerFamiliesGiveFewerRowsAndNoEmptyOnes) {
    start();
    sessionInit();
    // Cut after sessionInit(), which fills the list, and before open(), which builds the rows from
    // it.
    Settings::LOBBY_ROOMS.resize(3);
    auto l = open();
    EXPECT_EQ(l->table->table->rows.size(), 3u);
}

TEST_F(LobbyTest, FamilyUpdateChangesOnlyThatRowsPlayersCell) {
    start();
    sessionInit();
    auto l = open();
    std::vector<std::vector<std::string>> before;
    for (const auto& r : l->table->table->rows) before.push_back(cells(*r));
    // The family is given by its index from zero. Index 4 starts with 4 players and goes to 7, and
    // only cell 1 of that row may differ from the copy taken before.
    send(CEvent::SFS_LOBBY_UPDATE_FAMILY, SfsLobbyUpdateFamily{4, 7});
    for (size_t i = 0; i < before.size(); ++i) {
        auto expect = before[i];
        if (i == 4) expect[1] = "7";
        EXPECT_EQ(cells(*l->table->table->rows[i]), expect) << "row " << i;
    }
    EXPECT_EQ(l->table->table->rows[4]->indicator->label(), "5");
    // An update for a family that is not listed changes nothing.
    send(CEvent::SFS_LOBBY_UPDATE_FAMILY, SfsLobbyUpdateFamily{12, 3});
    send(CEvent::SFS_LOBBY_UPDATE_FAMILY, SfsLobbyUpdateFamily{-1, 3});
    EXPECT_EQ(cells(*l->table->table->rows[4])[1], "7");
}

TEST_F(LobbyTest, PlayNowNeedsTheEntryCostOfTheFirstFamily) {
    // The first family costs 20 x 50 = 1,000 to enter, so 1000 is just enough and 999 is one
    // short. Without the money a registered player is sent to the bank, while a guest gets the
    // guest popup and no analytics event.
    const struct {
        const char* uid;
        double funds;
        std::vector<std::string> hooks;
        bool joins;
    } cases[] = {
        {"77", 1000, {"event Lobby_play_btn_hasmoney"}, true},
        {"77", 999, {"event Lobby_play_btn_nomoney", "bank 0"}, false},
        {"-5", 999, {"guest"}, false},
        {"-5", 1000, {"event Lobby_play_btn_hasmoney"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.uid) + " " + std::to_string(c.funds));
        resetAll();
        hooks.clear();
        start();
        sessionInit(c.uid, c.funds);
        auto l = open();
        tap(*l->btnPlay);
        EXPECT_EQ(hooks, c.hooks);
        // -1 means no family was chosen. The play button leaves it so, and the request is then the
        // quick game instead of the join of a certain family.
        EXPECT_EQ(Settings::SELECTED_ROOM, -1);
        EXPECT_EQ(sceneOpen("Preloader"), c.joins);
        const auto sent = sentAfterLoading();
        EXPECT_EQ(sent, c.joins ? std::vector<std::string>{CDef::REQ_QUICK_GAME} : std::vector<std::string>{});
    }
}

TEST_F(LobbyTest, ARowTapChoosesItsFamilyUnlessTheTouchTravelled) {
    const struct {
        double drift;  // x scaleFactor
        double funds;
        bool joins;
        bool bank;
    } cases[] = {{10, 1e6, true, false}, {16, 1e6, false, false}, {0, 100, false, true}};
    // The cases bracket the travel limit: 10 still counts as a tap, 16 does not. The last one does
    // not move but lacks the money: row 3 has a stake of 50 x 4 x 4 = 800 and costs 16,000, so 100
    // leads to the bank.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drift);
        resetAll();
        hooks.clear();
        start();
        sessionInit("77", c.funds);
        auto l = open();
        const auto p = centre(*l->table->table->rows[3]->bk);
        // The drift is scaled by the same factor as the screen, so the cases mean the same on any
        // stage size.
        const float dy = static_cast<float>(c.drift * Q::scaleFactor);
        down(p);
        move({p.x, p.y + dy / 2});
        move({p.x, p.y + dy});
        up({p.x, p.y + dy});
        // The family is stored only when the join goes ahead. Both the cancelled tap and the one
        // without funds leave -1.
        EXPECT_EQ(Settings::SELECTED_ROOM, c.joins ? 3 : -1);
        EXPECT_EQ(has("bank 0"), c.bank);
        const auto sent = sentAfterLoading();
        if (c.joins) {
            ASSERT_EQ(zone->requests.size(), 1u);
            EXPECT_EQ(zone->requests[0].cmd, CDef::REQ_QUICK_JOIN);  // the join request of a chosen family
            EXPECT_EQ(zone->requests[0].params, (std::vector<std::string>{"3"}));
        } else {
            EXPECT_TRUE(sent.empty());
        }
    }
}

TEST_F(LobbyTest, HoverHighlightsOneRowAtATime) {
    start();
    sessionInit();
    auto l = open();
    auto& rows = l->table->table->rows;
    auto p = centre(*rows[2]->bk);
    // A hover moves the pointer without a press, so a row can light up without being chosen.
    stage->hover(p.x, p.y, now += 0.1);
    EXPECT_FLOAT_EQ(rows[2]->bk->alpha(), 0.3f);
    EXPECT_TRUE(rows[2]->indicator->isEnabled());
    p = centre(*rows[5]->bk);
    stage->hover(p.x, p.y, now += 0.1);
    // Entering row 5 has to put out row 2 as well, background and indicator both.
    EXPECT_FLOAT_EQ(rows[2]->bk->alpha(), 0);
    EXPECT_FALSE(rows[2]->indicator->isEnabled());
    EXPECT_FLOAT_EQ(rows[5]->bk->alpha(), 0.3f);
    // Off the list nothing stays lit.
    p = centre(*l->btnPlay);
    stage->hover(p.x, p.y, now += 0.1);
    for (const auto& r : rows) EXPECT_FALSE(r->highlighted());
}

TEST_F(LobbyTest, InviteButtonOnlyForFacebookPlayersAndGuests) {
    start();
    sessionInit("77");
    // The button is not created at all for this player, so the pointer is null. Code that uses
    // btnInvite has to test it first.
    EXPECT_FALSE(open()->btnInvite);  // e-mail player

    sessionInit("-5");
    auto l = open();
    ASSERT_TRUE(l->btnInvite);
    EXPECT_EQ(l->btnInvite->label(), Q::text("INVITE_FRIENDS"));
    // Right above the play button, as wide as it.
    EXPECT_NEAR(l->btnInvite->width(), l->btnPlay->width(), 0.5);
    EXPECT_LT(l->btnInvite->y() + l->btnInvite->height(), l->btnPlay->y());
    tap(*l->btnInvite);
    // The lists are compared in order: the popup is asked for first and the event is sent after
    // it.
    EXPECT_EQ(hooks, (std::vector<std::string>{"guest", "event Lobby_invite_btn_guest"}));

    hooks.clear();
    sessionInit("77");
    // Set before open(), as the lobby decides on the button while it is created. The uid stays
    // "77", so it is the Facebook session alone that brings the button back.
    entryScreens.facebookSession = true;
    l = open();
    ASSERT_TRUE(l->btnInvite);
    tap(*l->btnInvite);
    EXPECT_EQ(Lobby::invitePicture(), "http://127.0.0.1:8080/kessmarlowv2/fbinvite_pic_poker.png");
    EXPECT_EQ(hooks, (std::vector<std::string>{"invite " + Lobby::invitePicture(), "event Lobby_invite_btn_fbuser"}));
}

TEST_F(LobbyTest, WideStageBuildsTheInviteAtHalfWidthAndDrawsItTwiceAsLarge) {
    start(1400, 1000);
    ASSERT_FALSE(Settings::isMobile());
    sessionInit("-5");
    auto l = open();
    ASSERT_TRUE(l->btnInvite);
    // buttonWidth() is the width before scaling. Half the width at twice the scale gives the same
    // drawn width as the play button, with the button's contents twice as large.
    EXPECT_FLOAT_EQ(l->btnInvite->buttonWidth(), l->btnPlay->buttonWidth() / 2);
    EXPECT_NEAR(l->btnInvite->scaleX(), 2 * l->btnPlay->scaleX(), 1e-4);
}

TEST_F(LobbyTest, FreeBonusAndFirstTimePopupsOpenOnCreationFirstTimeOnTop) {
    start();
    sessionInit();
    COfferChips bonus;
    bonus.extra_flag = 2;
    bonus.chips = 2500;
    Bank::TOTAL_FUNDS_ITEMS = {bonus};
    Settings::FIRST_TIME_ACCOUNT = true;
    open();
    // The order of opening matters: the popup opened last lies on top.
    EXPECT_EQ(hooks, (std::vector<std::string>{"freeBonus 2500", "firstTime"}));
    EXPECT_FALSE(Settings::FIRST_TIME_ACCOUNT);
    hooks.clear();
    // The first-time flag was used up by the first lobby, but the bonus offer is still in the
    // list, so a second lobby shows the bonus alone.
    open();
    EXPECT_EQ(hooks, (std::vector<std::string>{"freeBonus 2500"}));
}

TEST_F(LobbyTest, BannersLoadAfterHalfASecondAndFollowTheirClickTable) {
    start();
    sessionInit();
    Settings::ITEMS_PATH = "http://127.0.0.1:9/items/";
    Settings::BANNER_LINK = "lobby.png";
    Settings::PH_BANNER_LINK = "side.png";
    Q::CACHE = "7";
    // The address is put together from the items path, the folder, the language, an underscore,
    // the file name and Q::CACHE as the query. With "En" and "7" that gives "En_lobby.png?7".
    EXPECT_EQ(Lobby::bannerUrl("lobby.png"), "http://127.0.0.1:9/items/banners1024/En_lobby.png?7");
    // An "internal" target names one of the client's own screens, with its argument in param. The
    // last two cases show the difference for guests: an internal bank link becomes the guest
    // popup, while an outside link opens for them too.
    const struct {
        const char* target;
        const char* click;
        const char* param;
        const char* uid;
        std::vector<std::string> hooks;
    } cases[] = {
        {"internal", "bank", "1", "77", {"bank 1"}},
        {"internal", "shop", "3", "77", {"shop 3"}},
        {"internal", "buy", "zem_pack_2", "77", {"buy zem_pack_2"}},
        {"internal", "bank", "1", "-5", {"guest"}},
        {"_blank", "http://127.0.0.1:9/promo", "", "-5", {"open http://127.0.0.1:9/promo _blank"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.click) + " " + c.uid);
        hooks.clear();
        sessionInit(c.uid);
        Settings::BANNER_TARGET = c.target;
        Settings::BANNER_CLICK = c.click;
        Settings::BANNER_PARAM = c.param;
        auto l = open();
        // Still transparent, as no picture has arrived. Child 0 is the hit area, which takes the
        // tap all the same.
        EXPECT_FLOAT_EQ(l->banner->alpha(), 0);
        // The hit area works while the picture is missing.
        tap(*l->banner->getChildAt(0));
        EXPECT_EQ(hooks, c.hooks);
    }
    // A banner without a configured picture has no hit area at all.
    Settings::BANNER_LINK.clear();
    hooks.clear();
    auto bare = open();
    EXPECT_FALSE(bare->banner->visible());
    tap(*bare->banner->getChildAt(0));
    EXPECT_TRUE(hooks.empty());
    Settings::BANNER_LINK = "lobby.png";
    // The pictures are asked for 0.5 s after creation.
    logs.clear();
    open();
    // 0.45 s stays just under the delay, and the further 0.1 s makes 0.55 s and passes it.
    juggler.advanceTime(0.45);
    EXPECT_FALSE(logged("banners1024"));
    juggler.advanceTime(0.1);
    EXPECT_TRUE(logged("banners1024/En_lobby.png"));
}

TEST_F(LobbyTest, ANewLanguageRenamesTheRoomsAndBringsItsBanners) {
    // Each of the three works on the one before it, so they are declared in this order and
    // destroyed in reverse.
    zem::FakeTransport transport;
    zem::HttpClient http{transport};
    zem::PictureLoader pictures{http};
    QServices::pictures = &pictures;
    // A real encoded PNG, so the reply can be decoded into a picture like any download.
    auto png = zem::Bitmap(4, 4, 0x336699FF).encodePng();
    zem::HttpResponse ok;
    ok.status = 200;
    ok.body.assign(png.begin(), png.end());
    zem::HttpResponse missing;
    missing.status = 404;
    Settings::ITEMS_PATH = "http://127.0.0.1:9/items/";
    Settings::BANNER_LINK = "lobby.png";
    Q::CACHE = "7";
    const std::string url = "http://127.0.0.1:9/items/banners1024/";
    transport.reply(url + "En_lobby.png?7", ok);
    transport.reply(url + "Fr_lobby.png?7", ok);
    transport.reply(url + "Es_lobby.png?7", missing);
    start();
    sessionInit();
    auto l = open();
    // Passes the half-second delay so that the English banner is requested. The poll then delivers
    // the reply.
    juggler.advanceTime(0.6);
    http.poll();
    ASSERT_EQ(l->banner->numChildren(), 2);  // the hit area and the English picture

    // Returns the addresses asked for since the last call and empties the list, so each check sees
    // only the requests of its own step. The first call below just throws away the English ones.
    auto requested = [&] {
        std::vector<std::string> out;
        for (const auto& r : transport.requests()) out.push_back(r.url);
        transport.clearRequests();
        return out;
    };
    requested();
    Q::LANG = Settings::LANG = "Fr";
    Q::changeLanguage("Fr");
    http.poll();
    EXPECT_EQ(cells(*l->table->table->rows[0])[0], Q::text("ROOM_NAME1"));
    // Guards the comparison above, which would also hold if both texts were empty.
    EXPECT_NE(Q::text("ROOM_NAME1"), "");
    EXPECT_EQ(Settings::LOBBY_ROOMS[9].name, Q::text("ROOM_NAME10"));
    EXPECT_EQ(requested(), std::vector<std::string>{url + "Fr_lobby.png?7"});
    EXPECT_EQ(l->banner->numChildren(), 2) << "the French picture replaces the English one";

    // A language without its own banner falls back to the English one.
    Q::LANG = Settings::LANG = "Es";
    Q::changeLanguage("Es");
    // Two rounds are needed: the first brings the 404 for the Spanish picture, and the second
    // brings the English one that is requested because of it.
    http.poll();
    http.poll();
    EXPECT_EQ(requested(), (std::vector<std::string>{url + "Es_lobby.png?7", url + "En_lobby.png?7"}));
    EXPECT_EQ(l->banner->numChildren(), 2);
    // The loader is a local of this test, so the global pointer must be dropped before it is
    // destroyed.
    QServices::pictures = nullptr;
}

TEST_F(LobbyTest, PhoneListSlidesInWhenThePullTabIsDragged) {
    start(1600, 800);
    ASSERT_TRUE(Settings::isMobile());
    sessionInit();
    auto l = open();
    ASSERT_TRUE(l->btnTable);
    auto& list = *l->table;
    EXPECT_NEAR(list.width(), 1600, 1);  // the full stage width
    // The list waits exactly its own width to the left of the stage, with its right edge at 0.
    EXPECT_FLOAT_EQ(list.x(), -list.width());
    EXPECT_TRUE(l->btnTable->visible());
    EXPECT_NEAR(l->btnTable->x(), 0.92 * l->btnTable->height(), 0.01);
    const auto p = centre(*l->btnTable);
    down(p);
    // Holds the stage x of the press while a drag is under way and -1 otherwise. The release below
    // sets it back.
    EXPECT_FLOAT_EQ(static_cast<float>(l->dragStart), p.x);
    move({p.x + 300, p.y});
    frame();
    // The positions are read after a frame. The tab stands at the finger's travel plus 0.4 of its
    // width, and the list's right edge follows 0.1 of the tab's width to its left, so the two move
    // as one.
    EXPECT_NEAR(l->btnTable->x(), 300 + 0.4 * l->btnTable->width(), 0.5);
    EXPECT_NEAR(list.x() + list.width(), l->btnTable->x() - 0.1 * l->btnTable->width(), 0.5);
    up({p.x + 300, p.y});
    EXPECT_FALSE(l->btnTable->visible());
    EXPECT_EQ(l->dragStart, -1);
    // On release the tab disappears, and the tween takes the list the rest of the way, from
    // wherever the finger left it to x = 0.
    ticks(30);
    EXPECT_NEAR(list.x(), 0, 0.01);
    // The play button's right edge at 95% of the width.
    EXPECT_NEAR(bounds(*l->btnPlay).x + bounds(*l->btnPlay).width, 0.95 * 1600, 1);
    // The rows scroll within the stage's height.
    EXPECT_LE(bounds(*list.table->scroller).y + bounds(*list.table->scroller).height, 801);
}

// The lobby's elements, by name, with their stage bounds.
static std::vector<std::pair<std::string, zem::Rect>> lobbyParts(const Lobby& l) {
    std::vector<std::pair<std::string, zem::Rect>> out = {{"play", l.btnPlay->getBounds(nullptr)},
                                                          {"logo", l.logo->getBounds(nullptr)},
                                                          {"banner", l.banner->getBounds(nullptr)},
                                                          {"side banner", l.banner1->getBounds(nullptr)},
                                                          {"hostess", l.hostess->getBounds(nullptr)}};
    // Only a lobby with an invite button has this part, so the list of parts differs between guest
    // and player.
    if (l.btnInvite) out.push_back({"invite", l.btnInvite->getBounds(nullptr)});
    if (!l.btnTable) out.push_back({"list", l.table->getBounds(nullptr)});  // on a phone it waits off stage
    return out;
}

// Two boxes overlap when each starts before the other ends, on both axes. If a ends at 100, a
// neighbour starting at 99.6 passes as touching (99.6 + 0.5 is not below 100), while one starting
// at 99 counts as an overlap.
static bool overlap(const zem::Rect& a, const zem::Rect& b) {
    const float e = 0.5f;  // touching edges are no overlap
    return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height && b.y + e < a.y + a.height;
}

TEST_F(LobbyTest, LayoutFollowsResizesWithoutOverlaps) {
    // Sizes grow and shrink, and 1600x800, the phone size used above, appears both as the start
    // and as the target. The layout must not depend on the size the lobby was created at.
    const struct {
        float w0, h0, w1, h1;
        const char* uid;  // a guest has the invite button
    } cases[] = {
        {1024, 768, 1280, 900, "-5"},  {1280, 900, 1024, 768, "-5"},  {1024, 768, 1280, 900, "77"},
        {1280, 900, 1440, 900, "-5"},  {1024, 768, 1024, 1000, "-5"}, {1024, 768, 1600, 800, "-5"},
        {1600, 800, 1920, 1080, "-5"}, {1920, 1080, 1280, 900, "-5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.w0)) + "x" + std::to_string(int(c.h0)) + " -> " + std::to_string(int(c.w1)) +
                     "x" + std::to_string(int(c.h1)) + " uid " + c.uid);
        resetAll();
        hooks.clear();
        start(c.w0, c.h0);
        sessionInit(c.uid);
        Settings::BANNER_LINK = "banner.png";
        Settings::PH_BANNER_LINK = "banner-phone.png";
        auto l = open();
        // The stage takes its new size first and the relayout is asked for afterwards, so the
        // bounds measured below belong to w1 and h1.
        stage->setSize(c.w1, c.h1);
        Q::onResize(true);
        const auto parts = lobbyParts(*l);
        for (size_t i = 0; i < parts.size(); ++i) {
            const auto& [name, r] = parts[i];
            // An element without any size would pass the edge and overlap checks unnoticed, so it
            // has to have some width first.
            EXPECT_GT(r.width, 1) << name;
            EXPECT_GE(r.x, -0.5f) << name;
            EXPECT_GE(r.y, -0.5f) << name;
            EXPECT_LE(r.x + r.width, c.w1 + 0.5f) << name;
            EXPECT_LE(r.y + r.height, c.h1 + 0.5f) << name;
            const auto bar = TopBar::topLeft()->getBounds(nullptr);
            EXPECT_GE(r.y + 0.5f, bar.y + bar.height) << name << " under the top bar";
            // Starting at i + 1 compares each pair once and never a part with itself.
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(overlap(r, parts[j].second)) << name << " overlaps " << parts[j].first;
        }
        // The buttons still answer where they are drawn.
        tap(*l->btnPlay);
        // The join goes through for guests and players alike, as sessionInit() gives 5000 by
        // default and the first family costs 1,000.
        EXPECT_TRUE(sceneOpen("Preloader"));
    }
}
