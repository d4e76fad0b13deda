/*
 * Fills the global state the popups draw from and walks through them in one fixed sequence.
 * fixtures() writes the player, offers, catalogue and picture handlers; everyPopup() then builds
 * each popup and hands it to the caller's Shot with a name and, where needed, a callback that
 * brings it into the wanted state. Because popups read Settings and Top directly, the sequence
 * changes those globals between shots, so the order of the calls is part of the result. The Shot
 * must finish with a popup before it returns, since the next lines may already change what that
 * popup reads.
 */
#pragma once
// Every popup and tab with fixture data, for the screenshot tool and the fit check: the data the
// popups show (fixtures(), set once the settings are initialised) and each popup opened by name
// with what to do once it is open.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Settings.h"
#include "q/Q.h"
#include "q/QPopup.h"
#include "q/QScene.h"
#include "HistoryHands.h"
#include "scenes/history/HandHistoryPopup.h"
#include "scenes/history/Replayer.h"
#include "scenes/popups/Bank.h"
#include "scenes/popups/FirstTime.h"
#include "scenes/popups/FreeBonus.h"
#include "scenes/popups/Guest.h"
#include "scenes/popups/NormalError.h"
#include "scenes/popups/PopupKit.h"
#include "scenes/popups/Report.h"
#include "scenes/popups/SettingsInfo.h"
#include "scenes/popups/Shop.h"
#include "scenes/popups/Top.h"
#include "scenes/popups/popuptype1/PopupType1.h"
#include "sfs/CDef.h"
#include "ServedPictures.h"
#include "support/RecordingScreens.h"

namespace gallery {
inline const std::string kItems = std::string(ZEM_ART_DIR) + "/../items/";

// A picture that can't be loaded becomes a flat 100x100 square in the fallback colour, so callers
// get a texture either way and a missing file shows up as a plain block in the shot.
inline zem::Texture::Ptr file(const std::string& path, uint32_t fallback) {
    auto t = zem::Texture::fromFile(path);
    return t ? t : zem::Texture::solid(100, 100, fallback);
}

// The one price text is written to all three price fields, so an offer looks the same whichever of
// them a popup reads.
inline COfferChips chips(int32_t id, double amount, double bonus, int32_t flag, const std::string& price) {
    COfferChips o;
    o.offer_id = id;
    o.chips = amount;
    o.bonus = bonus;
    o.extra_flag = flag;
    o.price_usd = o.price_android_usd = o.price_ios_usd = price;
    return o;
}
inline COfferZem zems(int32_t id, int32_t amount, int32_t bonus, int32_t flag, const std::string& price) {
    COfferZem o;
    o.offer_id = id;
    o.zem = amount;
    o.bonus = bonus;
    o.extra_flag = flag;
    o.price_usd = o.price_android_usd = o.price_ios_usd = price;
    return o;
}
// The catalogue below gives each item a price in either cash or zem and leaves the other at 0. An
// item is not permanent unless the caller says so.
inline CItem item(int32_t id, int32_t category, const std::string& picture, int32_t cash, int32_t zem,
                  int32_t permanent = 0) {
    CItem i;
    i.id = id;
    i.category = category;
    i.icon_big = picture;
    i.cash = cash;
    i.zem = zem;
    i.permanent = permanent;
    return i;
}

inline void fixtures() {
    Settings::CURRENCY = "$";
    Settings::GAME_STATE = "lobby";
    Settings::FIRST_TIME_BONUS = 5000;
    Settings::FIRST_TIME_BONUS_FACEBOOK = 25000;
    auto& me = *Settings::me;
    me.uid = "42";
    me.name = me.playerName = "Ana Moreau";
    me.email = "ana@example.org";
    me.my_total_funds = 1284500;
    me.my_coins = 84500;
    me.record_coins = 2400000;
    me.my_zem = 35;
    me.level = 27;
    me.prog_level = 0.62;
    me.hands_played = 1520;
    me.hands_won = 311;
    me.since = "2025-03-14";
    // Card codes are three characters wide: a one-character rank gets a leading underscore, as in
    // _AH, while 10H already fills the width.
    me.best_hand = {"_AH", "_KH", "_QH", "_JH", "10H"};
    me.achievements = {"WCM", std::string(CDef::ACHIEVEMENTS_AV_0[1]), std::string(CDef::ACHIEVEMENTS_AV_0[4])};
    me.achievements_recent = {"WCM", std::string(CDef::ACHIEVEMENTS_AV_0[1])};
    // The rows differ on purpose: bonuses of zero and above, and flags 0, 1 and 2, so one shot of
    // the tab shows the variants side by side.
    Bank::TOTAL_FUNDS_ITEMS = {chips(1, 2000, 0, 2, "0"), chips(2, 10000, 0, 0, "1.99"),
                               chips(3, 60000, 5000, 1, "9.99"), chips(4, 150000, 25000, 0, "19.99"),
                               chips(5, 500000, 0, 1, "49.99")};
    Bank::ZEM_ITEMS = {zems(11, 20, 0, 0, "2.99"), zems(12, 60, 10, 1, "7.99"), zems(13, 150, 40, 0, "17.99")};
    // Starting from an empty shop keeps a second call of fixtures() from adding the same fourteen
    // items again.
    Settings::SHOP = CShop();
    // Categories 0 to 5 all have at least one item, so none of the shop tabs opened by
    // everyPopup() lacks goods.
    const std::vector<CItem> catalogue = {
        item(1, 0, "crown.png", 0, 5, 1),  item(2, 0, "diamond.png", 0, 12, 1),  item(3, 0, "goldwatch.png", 0, 8),
        item(4, 0, "jet.png", 0, 40),      item(5, 1, "dice.png", 1500, 0),      item(6, 1, "balloon.png", 500, 0),
        item(7, 2, "beer.png", 800, 0),    item(8, 2, "champagne.png", 2500, 0), item(9, 2, "cocktail.png", 1200, 0),
        item(10, 3, "cigar.png", 900, 0),  item(11, 4, "burger.png", 700, 0),    item(12, 4, "fries.png", 300, 0),
        item(13, 5, "firework.png", 0, 3), item(14, 5, "gift_box.png", 2000, 0)};
    for (const auto& i : catalogue) Settings::SHOP.addItem(i.category, i);
    // Owned items are split by kind: 1 and 2 are the permanent ones of the catalogue, while 7 and
    // 10 in the next list are not permanent.
    Settings::ITEMS = {1, 2};
    Settings::ITEMS_GARBAGE = {7, 10};
    Settings::COLLECTIONS = {{1, "", "", "crown.png"}, {2, "", "", "diamond.png"}};
    Top::GENERAL.clear();
    // Static because usePictures() is given its address and the popups ask for pictures long after
    // this function has returned.
    static ServedPictures pictures;
    pictures.onItem = [](const std::string& name, PopupKit::Picture done) {
        done(file(kItems + "items1024/" + name, 0x3366CCFF));
    };
    pictures.onAchievement = [](const std::string& code, PopupKit::Picture done) {
        // The code becomes part of the file name: WCM is looked up as achievements1024/MA_WCM.png.
        done(file(kItems + "achievements1024/MA_" + code + ".png", 0xCC9933FF));
    };
    pictures.onAvatar = [](const std::string&, PopupKit::Picture done) {
        done(file(std::string(ZEM_ART_DIR) + "/others1024/avatar.jpg", 0x888888FF));
    };
    PopupKit::usePictures(&pictures);
}

inline std::shared_ptr<Player> otherPlayer() {
    // Each call makes a new object with the same uid, 77, which differs from the local player's
    // 42.
    auto p = std::make_shared<Player>();
    p->uid = "77";
    p->name = p->playerName = "Bruno";
    p->level = 8;
    p->my_total_funds = 56200;
    p->since = "2024-11-02";
    p->position = 3;
    p->sit = true;
    return p;
}

inline void leaders() {
    std::vector<CLeader> g, u;
    const char* names[] = {"Kestrel", "Marlow", "Ana Moreau", "Juno", "Pike", "Tamsin", "Odile"};
    // Both lists hold the local player once, with the last field true on that row. In g that is i
    // = 2, the third name. u takes the names backwards, so the same name comes at i = 4, because 6
    // - 4 = 2. Scores fall in both: g runs 9.5 million, 4.75 million and so on, u from 42000 down
    // to 36600.
    for (int i = 0; i < 7; ++i) {
        g.push_back(CLeader{i + 1, names[i], "", 9.5e6 / (i + 1), i == 2});
        u.push_back(CLeader{12340 + i, names[6 - i], "", 42000.0 - i * 900, i == 4});
    }
    Top::GENERAL = Top::GENERAL_MONTH = g;
    Top::USER = Top::USER_MONTH = u;
}

// shot(name, popup, then): shows the popup, lets it settle, runs then (when given) and lets
// that settle too, looks at it and closes it.
using Shot = std::function<void(const std::string&, std::shared_ptr<QPopup>, std::function<void()>)>;

inline void everyPopup(RecordingScreens& screens, const Shot& shot) {
    // A std::function type can't carry default arguments, so this wrapper supplies the empty
    // callback for popups that need no further step.
    auto show = [&](const std::string& name, std::shared_ptr<QPopup> popup, std::function<void()> then = nullptr) {
        shot(name, std::move(popup), std::move(then));
    };
    auto table = std::make_shared<QScene>("Game");
    std::vector<std::shared_ptr<Player>> seats = {Settings::me, otherPlayer()};
    screens.seated = seats;

    show("bank-chips", std::make_shared<Bank>(0));
    show("bank-zem", std::make_shared<Bank>(1));
    show("shop-lobby", std::make_shared<Shop>(Settings::me));
    // Every other category tab, up to the sixth icon.
    for (int32_t tab = 1; tab < 6; ++tab)
        show("shop-tab" + std::to_string(tab), std::make_shared<Shop>(Settings::me, nullptr, tab));
    {
        auto shop = std::make_shared<Shop>(Settings::me);
        // The callback holds its own shared_ptr to the shop, so the object is still there when
        // shot runs it after the popup has settled.
        show("shop-item", shop, [shop] { shop->selectItem(1); });
    }
    {
        // The state must be set before the Shop is built and stay until show() returns, because
        // the shop is constructed, opened and photographed in between.
        Settings::GAME_STATE = "playing";
        Settings::me->position = 0;
        auto shop = std::make_shared<Shop>(otherPlayer(), table, 2);
        show("shop-table", shop, [shop] { shop->selectItem(0); });
        Settings::GAME_STATE = "lobby";
    }
    show("profile-stats", std::make_shared<PopupType1>(Settings::me, 0));
    show("profile-achievements", std::make_shared<PopupType1>(Settings::me, 1));
    // Category 0 is what the plain achievements shot shows. The name counts from one, so c = 1
    // gives profile-achievements-category2.
    for (int32_t c = 1; c < 3; ++c) {
        auto p = std::make_shared<PopupType1>(Settings::me, 1);
        show("profile-achievements-category" + std::to_string(c + 1), p, [p, c] { p->showCategory(c); });
    }
    {
        auto p = std::make_shared<PopupType1>(Settings::me, 2);
        show("profile-items", p, [p] {
            if (!p->itemTiles.empty()) p->onAction(p->itemTiles[1]);
        });
    }
    show("profile-other", std::make_shared<PopupType1>(otherPlayer(), 0));
    show("profile-report", std::make_shared<PopupType1>(otherPlayer(), 3));
    {
        // The lists are filled before the popup is built and again in the callback, so they hold
        // the fixture rows at the moment of drawing whatever opening did to them. Setting received
        // by hand takes the place of the server's reply. This first shot switches no tab and calls
        // draw() itself; the three after it go through onAction() or selectSubTab() instead.
        leaders();
        auto top = std::make_shared<Top>();
        show("top-global", top, [top] {
            leaders();
            top->received = true;
            top->draw();
        });
        leaders();
        auto general = std::make_shared<Top>();
        show("top-global-general", general, [general] {
            leaders();
            general->received = true;
            general->selectSubTab(1);
        });
        leaders();
        auto monthUser = std::make_shared<Top>();
        show("top-monthly-user", monthUser, [monthUser] {
            leaders();
            monthUser->received = true;
            monthUser->onAction(monthUser->tabsIcons[1]);
        });
        leaders();
        auto month = std::make_shared<Top>();
        show("top-monthly-general", month, [month] {
            leaders();
            month->received = true;
            month->onAction(month->tabsIcons[1]);
            month->selectSubTab(1);
        });
    }
    show("settings-lobby", std::make_shared<SettingsInfo>());
    {
        auto s = std::make_shared<SettingsInfo>();
        show("settings-language-open", s, [s] { s->language->open(); });
    }
    // The guest uid stays in force for the next two shots, so settings-table shows a guest at a
    // table. Both globals are put back before the error popups.
    Settings::me->uid = "-9";
    show("settings-guest", std::make_shared<SettingsInfo>());
    Settings::GAME_STATE = "playing";
    show("settings-table", std::make_shared<SettingsInfo>());
    Settings::GAME_STATE = "lobby";
    Settings::me->uid = "42";
    show("error-reconnect", std::make_shared<NormalError>(Settings::getError("ER03"), ErrorBehaviour::SignInAgain));
    show("error-purchase",
         std::make_shared<NormalError>(Settings::getError("IOS_BUYIN_FAILED"), ErrorBehaviour::Notice));
    show("error-purchase-refused", std::make_shared<NormalError>(Settings::getError("E014"), ErrorBehaviour::Notice));
    show("notice-stood-up", std::make_shared<NormalError>(Q::text("STOOD_UP_TIMEOUT"), ErrorBehaviour::Notice));
    show("notice-first-time", std::make_shared<FirstTime>());
    show("notice-free-bonus", std::make_shared<FreeBonus>());
    show("notice-guest", std::make_shared<Guest>());
    show("report-game", std::make_shared<Report>(zem::Bitmap(8, 8, 0xFFFFFFFF)));
    // The hand history: the list, the bankroll graph, and the replayer halfway through a hand
    // that went to a showdown.
    const auto hands = historyfixture::hands();
    show("history-hands", std::make_shared<HandHistoryPopup>(hands));
    show("history-bankroll", std::make_shared<HandHistoryPopup>(hands, HandHistoryPopup::TAB_BANKROLL));
    {
        auto h = std::make_shared<HandHistoryPopup>(hands);
        // The loop doesn't stop at the first match, so pick ends on the last hand with a showdown,
        // or stays 0 when there is none.
        size_t pick = 0;
        for (size_t i = 0; i < hands.size(); ++i)
            if (hands[i].showdown) pick = i;
        show("history-replayer", h, [h, pick] {
            // The replayer is a popup of its own that replay() opens, and h gives no handle to it
            // here. It is found by type among the open popups and then moved to the start of the
            // turn.
            h->replay(pick);
            for (auto* p : QPopup::opens)
                if (auto* r = dynamic_cast<Replayer*>(p))
                    r->stepTo(r->replay().streetStart(zem::handhistory::Street::Turn));
        });
    }
}

}  // namespace gallery
