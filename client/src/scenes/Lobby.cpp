/*
 * Runs the lobby, where a player picks a room family, starts quick play, follows a banner or
 * invites friends. onCreate builds the parts and starts a delayed banner load and a frame
 * listener; onFrame then drives the tweens and, on a phone, the dragging out of the table. Taps
 * reach onClick, which offers them to the top bar, then the table, then the banners and buttons. A
 * game starts through choose or onPlay, both of which compare the player's funds with a room's tax
 * first. Callbacks capture this, so onDispose drops the subscriptions and the pending call before
 * the base class cleans up.
 */
#include "scenes/Lobby.h"

#include <algorithm>

#include "Settings.h"
#include "assets/PictureLoader.h"
#include "display/DisplayEvents.h"
#include "display/Quad.h"
#include "display/Stage.h"
#include "q/Q.h"
#include "q/QServices.h"
#include "q/QsetProperties.h"
#include "q/tween/QTweenManager.h"
#include "scenes/gui/ButtonFacebook.h"
#include "scenes/gui/ButtonRed.h"
#include "Screens.h"
#include "scenes/gui/TopBar.h"
#include "sfs/CEvent.h"
#include "sfs/records/SfsLobby.h"

namespace {
bool isFacebookPlayerOrGuest() {
    // Without a profile the answer is false and onCreate makes no invite button. A uid such as
    // "-12" counts even without a Facebook login, while "12" counts only with one.
    if (!Settings::me) return false;
    const std::string& uid = Settings::me->uid;
    return screens().loggedInWithFacebook() || (!uid.empty() && uid[0] == '-');
}

int toInt(const std::string& s) {
    try {
        // std::stoi reads leading digits and throws on text without any or on a number too large
        // for int. So "12abc" gives 12, while "abc" and an empty string give 0.
        return std::stoi(s);
    } catch (...) {
        return 0;
    }
}
}  // namespace

Lobby::Lobby() : QScene("Lobby") {
    Settings::SELECTED_ROOM = -1;
    Settings::IS_PROCESSING = false;
    if (Q::stage) {
        // Subscribed before onCreate has built the table, so an update may arrive while table is
        // still null; the handler tests for that and drops it.
        familyUpdate_ = Q::stage->addEventListener(CEvent::SFS_LOBBY_UPDATE_FAMILY, [this](zem::Event& e) {
            const auto* r = e.data<SfsLobbyUpdateFamily>();
            if (r && table) table->updateLine(r->family, r->players);
        });
    }
}

#ifndef ZEM_BUILD_CONTENT_SERVER
#define ZEM_BUILD_CONTENT_SERVER "http://127.0.0.1:8080"
#endif

std::string Lobby::invitePicture() {
    return std::string(ZEM_BUILD_CONTENT_SERVER) + "/kessmarlowv2/fbinvite_pic_poker.png";
}

std::string Lobby::bannerUrl(const std::string& file, const std::string& language) {
    // With assetResolution 2, file "promo" and language "En" the path after ITEMS_PATH is
    // "banners2/En_promo?" followed by Q::CACHE. An empty language means the current one.
    return Settings::ITEMS_PATH + "banners" + std::to_string(static_cast<int>(Q::assetResolution)) + "/" +
           (language.empty() ? Settings::LANG : language) + "_" + file + "?" + Q::CACHE;
}

void Lobby::onCreate() {
    const bool mobile = Settings::isMobile();
    const double f = Q::assetsScaleFactor;
    background = zem::Image::create(Q::getTexture("background-floor-general"));
    background->setTouchable(false);
    addChild(background);

    auto makeBanner = [f](double w, double h) {
        auto c = zem::Container::create();
        c->setAlpha(0);
        // This quad stays at alpha 0 for good and gives the banner a fixed touch area before a
        // picture arrives. It must remain the first child, since onBannerLoaded removes everything
        // after index 0.
        auto hit = zem::Quad::create(static_cast<float>(w * f), static_cast<float>(h * f), 0x000000);
        hit->setAlpha(0);
        c->addChild(hit);
        return c;
    };
    banner = makeBanner(1400, 220);
    banner1 = makeBanner(400, 400);
    // The handle is kept because the lambda holds a bare this: onDispose cancels the call if the
    // scene goes within the half second.
    if (auto* j = Q::juggler()) bannerDelay_ = j->delayedCall(0.5, [this] { loadBanners(); });

    // The banners lie under the buttons: their hit areas must not take the buttons' taps.
    banner->setVisible(!Settings::BANNER_LINK.empty());
    banner1->setVisible(!Settings::PH_BANNER_LINK.empty());
    addChild(banner);
    addChild(banner1);

    btnPlay = std::make_shared<ButtonRed>(static_cast<float>(500 * f));
    btnPlay->setName("btnPlay");
    logo = zem::Image::create(Q::getTexture("logo-zem-general"));
    logo->setTouchable(false);
    hostess = zem::Image::create(Q::getTexture("kv-girl-lobby"));
    hostess->setTouchable(false);
    addChild(addResponsiveChild(hostess, {{"scaleByHeight", mobile ? 0.9 : 0.47}, {"y", 1}, {"align", "bl"}}, 0));
    addChild(addResponsiveChild(logo, {{"scaleByHeight", mobile ? 0.128 : 0.08}, {"y", 0.16}}, 0));
    addChild(addResponsiveChild(btnPlay, {{"scaleByHeight", mobile ? 0.232 : 0.145}}, 0));

    // For other players btnInvite stays null, so code that uses it has to test it first.
    if (isFacebookPlayerOrGuest()) {
        const float w = Q::stageWidth > 1024 ? btnPlay->buttonWidth() / 2 : btnPlay->buttonWidth();
        btnInvite = std::make_shared<ButtonFacebook>(w);
        btnInvite->setName("btnInvite");
        addChild(btnInvite);
    }

    TopBar::onCreate(*this);
    table = std::make_shared<GameTable>();
    if (mobile) {
        addChild(addResponsiveChild(table, {{"scaleByWidth", 1}}, 0));
        btnTable = std::make_shared<QButton>(0, Q::getTexture("button-arrow-up"));
        btnTable->setName("btnTable");
        btnTable->setRotation(static_cast<float>(M_PI / 2));
        addChild(addResponsiveChild(btnTable, {}, 2));
        // The callback is stored in the table and holds the button weakly, so it neither keeps the
        // button alive nor touches one that is gone. A button 100 high comes back at x 92.
        std::weak_ptr<QButton> tab = btnTable;
        table->onClosed = [tab] {
            if (auto t = tab.lock()) {
                t->setVisible(true);
                t->setX(0.92f * t->height());
            }
        };
    } else {
        addChild(addResponsiveChild(table, {}, 1));
    }
    if (Q::stage)
        frame_ = Q::stage->addEventListener(zem::DisplayEvents::ENTER_FRAME,
                                            [this](zem::Event& e) { onFrame(framePacer_.frames(e)); });

    Settings::GAME_STATE = "lobby";
    if (const double bonus = Settings::checkFreeBonus(); bonus != 0) screens().showFreeBonus(bonus);
    if (Settings::FIRST_TIME_ACCOUNT) {
        // Cleared before the screen is shown, so the next lobby does not show it again.
        Settings::FIRST_TIME_ACCOUNT = false;
        screens().showFirstTime();
    }
}

void Lobby::loadBanners() {
    // Remembered even when no banner is configured: a non-empty value tells onSetText that the
    // first load has run, and a changed one makes pending pictures stale.
    bannerLanguage_ = Settings::LANG;
    if (!Settings::BANNER_LINK.empty()) loadBanner(banner, Settings::BANNER_LINK, bannerLanguage_);
    if (!Settings::PH_BANNER_LINK.empty()) loadBanner(banner1, Settings::PH_BANNER_LINK, bannerLanguage_);
}

void Lobby::loadBanner(const zem::Container::Ptr& into, const std::string& file, const std::string& language) {
    if (!QServices::pictures) {
        Q::log("io/error " + bannerUrl(file, language));
        return;
    }
    std::weak_ptr<zem::DisplayObject> self = weak_from_this();
    std::weak_ptr<zem::Container> target = into;
    // This is the language of the whole round, not of this one request. When a French picture
    // fails and the English one is asked for, asked is still "Fr" and matches bannerLanguage_, so
    // the substitute may be shown.
    const std::string asked = bannerLanguage_;
    auto shown = [this, self, target, asked] {
        // The lock comes first because bannerLanguage_ belongs to the scene and may be read only
        // while the scene lives.
        auto s = self.lock();
        // A picture asked for before the language changed again is not shown.
        return s && !s->disposed() && target.lock() && asked == bannerLanguage_;
    };
    QServices::pictures
        ->load(
            bannerUrl(file, language),
            [this, shown, target](zem::Texture::Ptr picture) {
                if (shown()) onBannerLoaded(target.lock(), std::move(picture));
            },
            [this, shown, target, file, language](const std::string&) {
                // A language without its own banner shows the English one.
                if (shown() && language != "En") loadBanner(target.lock(), file, "En");
            })
        .release();
}

void Lobby::onBannerLoaded(const zem::Container::Ptr& into, zem::Texture::Ptr picture) {
    // Returning before the loop keeps the picture already on show when the new one is null.
    if (!picture) return;
    // A picture of another language replaces the one shown; the hit area (first child) stays.
    while (into->numChildren() > 1) into->removeChildAt(1, true);
    auto img = zem::Image::create(std::move(picture));
    img->setAlpha(0);
    into->addChild(img);
    // The container turns opaque at once; the fade is done by the picture alone, from alpha 0 to 1
    // in 0.25.
    into->setAlpha(1);
    QTweenOptions o;
    o.to("alpha", 1);
    QTweenManager::addTween(img, 0.25, o);
}

void Lobby::onSetText() {
    btnPlay->setLabel(Q::text("PLAY_NOW"));
    TopBar::onSetText();
    table->onSetText();
    // Before the delayed first load bannerLanguage_ is empty and nothing is asked for here; that
    // load will take the language current by then.
    if (btnInvite) btnInvite->setLabel(Q::text("INVITE_FRIENDS"));
    // The banners carry words: once shown, a new language brings its own pictures.
    if (!bannerLanguage_.empty() && bannerLanguage_ != Settings::LANG) loadBanners();
}

void Lobby::onFrame(int frames) {
    // The lobby's animations run at two ticks per nominal frame.
    for (int n = frames; n > 0; --n) QTweenManager::onUpdate();
    if (dragStart < 0 || !btnTable || !touch) return;
    // The table follows the button's left side. With the drag begun at 450, the finger at 500 and
    // a button 100 wide, the button goes to 50 + 40 = 90 and the table to 80 minus its own width.
    btnTable->setX(static_cast<float>(touch->globalX - dragStart + 0.4 * btnTable->width()));
    table->setX(static_cast<float>(btnTable->x() - 0.1 * btnTable->width() - table->width()));
}

void Lobby::onOver(const Target& target) {
    if (table) table->onOver(target);
}

void Lobby::onOut() {
    if (table) table->table->onOut();
}

void Lobby::onDown(const Target& target) {
    if (!touch) return;
    table->onDown(target, touch->globalY);
    // A value of 0 or more marks a drag in progress for onFrame and onUp; -1 means none.
    if (btnTable && target == btnTable) dragStart = touch->globalX;
}

void Lobby::onUp(const Target&) {
    // The target is ignored, since the finger may be lifted anywhere. However short the drag was,
    // the table opens and the button hides until the table's onClosed shows it again.
    if (dragStart < 0 || !btnTable) return;
    btnTable->setVisible(false);
    table->open();
    dragStart = -1;
}

void Lobby::choose(int family) {
    // The sign is tested before the cast, because a negative family would turn into a huge index.
    if (family < 0 || static_cast<size_t>(family) >= Settings::LOBBY_ROOMS.size()) return;
    const double funds = Settings::me ? Settings::me->my_total_funds : 0;
    // Funds equal to the tax are enough: with a tax of 500, 500 plays and 499 leads to the bank.
    // Written as a negation, the test also refuses a NaN.
    if (!(funds >= Settings::LOBBY_ROOMS[static_cast<size_t>(family)].tax)) {
        if (!Settings::checkGuest()) screens().showBank(0);
        return;
    }
    // Set before startGame, so the chosen family is in place when the game starts.
    Settings::SELECTED_ROOM = family;
    Settings::startGame();
}

void Lobby::onPlay() {
    const double funds = Settings::me ? Settings::me->my_total_funds : 0;
    // Quick play is measured against the first room's tax and leaves SELECTED_ROOM as it is. With
    // no rooms listed the cost is 0.
    const double cost = Settings::LOBBY_ROOMS.empty() ? 0 : Settings::LOBBY_ROOMS.front().tax;
    if (funds >= cost) {
        screens().sendFbEvent("Lobby_play_btn_hasmoney");
        Settings::startGame();
    } else if (!Settings::checkGuest()) {
        screens().sendFbEvent("Lobby_play_btn_nomoney");
        screens().showBank(0);
    }
}

void Lobby::onBanner(bool first) {
    const std::string& target = first ? Settings::BANNER_TARGET : Settings::PH_BANNER_TARGET;
    const std::string& click = first ? Settings::BANNER_CLICK : Settings::PH_BANNER_CLICK;
    // Any target other than "internal" opens the click value as an address; for "internal" the
    // click value names an action and BANNER_PARAM carries its argument.
    if (target != "internal") {
        screens().openUrl(click, target);
        return;
    }
    if (!first) return;  // the second banner has no internal actions
    const std::string& param = Settings::BANNER_PARAM;
    if (click == "buy") {
        if (!Settings::checkGuest()) screens().buyExternal(param);
    } else if (click == "bank") {
        if (!Settings::checkGuest()) screens().showBank(toInt(param));
    } else if (click == "shop") {
        if (!Settings::checkGuest()) screens().showShop(toInt(param));
    }
}

void Lobby::onClick(const Target& target) {
    QScene::onClick(target);
    if (!target) return;
    if (TopBar::onClick(target)) return;
    // The table answers with a family index, or a negative number when the tap was not on a
    // family; 0 is a valid family.
    const int family = table->onClick(target, touch ? touch->globalY : 0);
    if (family >= 0) {
        choose(family);
        return;
    }
    // A tap may land on the hit area or on the picture over it. Both are children of the banner,
    // hence the comparison with the parent.
    if (target->parent() == banner.get()) {
        onBanner(true);
    } else if (target->parent() == banner1.get()) {
        onBanner(false);
    } else if (btnInvite && target == btnInvite) {
        if (!Settings::checkGuest()) {
            screens().inviteFriends(invitePicture());
            screens().sendFbEvent("Lobby_invite_btn_fbuser");
        } else {
            screens().sendFbEvent("Lobby_invite_btn_guest");
        }
    } else if (target == btnPlay) {
        onPlay();
    }
}

void Lobby::onDispose() {
    Settings::GAME_STATE = "";
    // Both listeners call into this object, so they go before the base class takes the scene down.
    familyUpdate_.reset();
    frame_.reset();
    bannerDelay_.cancel();
    QScene::onDispose();
}
