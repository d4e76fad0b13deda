/*
 * Holds the session's shared state as static fields, with the helpers that sign in, change scenes
 * on server replies, format amounts and fetch pictures. onInit creates the local player's record,
 * the font sizes and the popup skins, so it needs the asset scale and the textures ready. reset
 * starts the session, on the web by connecting directly and elsewhere through the account service;
 * resetState is the one that puts fields back to their defaults. The player record, the device and
 * the picture loader start as null, so the code checks them before use.
 */
#include "Settings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Screens.h"
#include "Core.h"
#include "assets/AssetManager.h"
#include "assets/PictureLoader.h"
#include "display/Application.h"
#include "audio/Audio.h"
#include "device/Device.h"
#include "display/Bitmap.h"
#include "q/Q.h"
#include "q/QPopup.h"
#include "q/QPopupManager.h"
#include "q/QScene.h"
#include "q/utils/QGenerator.h"
#include "q/utils/QMath.h"
#include "sfs/records/SfsGeneric.h"
#include "sfs/records/SfsLobby.h"

std::unique_ptr<CClient> Settings::cClient;
std::shared_ptr<Player> Settings::me;
std::string Settings::LANG = "En";
bool Settings::SOUNDS_BK = true, Settings::SOUNDS_FX = true, Settings::VIBRATIONS = true;
std::string Settings::RATE = "1";
bool Settings::DEBUG_MODE = true;
std::string Settings::V_ZEM, Settings::ZEM_TOK, Settings::ZEM_LOC, Settings::ZEM_TRACKING;
double Settings::FIRST_TIME_BONUS = 0, Settings::FIRST_TIME_BONUS_FACEBOOK = 0;
std::string Settings::CDN_URL, Settings::FB_APP_URL, Settings::ITEMS_PATH, Settings::REPORT_LINK;
std::string Settings::BANNER_LINK, Settings::BANNER_CLICK, Settings::BANNER_TARGET, Settings::BANNER_PARAM;
std::string Settings::PH_BANNER_LINK, Settings::PH_BANNER_CLICK, Settings::PH_BANNER_TARGET, Settings::PH_BANNER_PARAM;
std::string Settings::CURRENCY = "$";
std::vector<CRoomType> Settings::LOBBY_ROOMS;
CShop Settings::SHOP;
std::vector<int32_t> Settings::ITEMS, Settings::ITEMS_GARBAGE;
std::vector<CCollectable> Settings::COLLECTIONS;
bool Settings::IS_PROCESSING = false;
int32_t Settings::SELECTED_ROOM = -1;
std::string Settings::GAME_STATE;
std::string Settings::ROOM_ID;
// NaN rather than 0, so a tax of zero stays distinct from none set; test it with isnan, as NaN
// equals nothing, itself included.
double Settings::ROOM_TAX = std::numeric_limits<double>::quiet_NaN();
bool Settings::FIRST_TIME_ACCOUNT = false;
std::string Settings::AUTO_STATE;
// Spares one directConnect the overlay. Not to be confused with FIRST_TIME below, which lets
// onInit do its work once.
bool Settings::firstTime = true;
bool Settings::FIRST_TIME = true;
bool Settings::reoppenedChat = false;
std::string Settings::CHAT_INPUT;
std::map<std::string, bool> Settings::idChat;
std::shared_ptr<zem::ColorMatrixFilter> Settings::filter2;
int32_t Settings::dpi = 0;
int32_t Settings::FONT_SIZE02 = 0, Settings::FONT_SIZE01 = 0, Settings::FONT_SIZE1 = 0, Settings::FONT_SIZE2 = 0,
        Settings::FONT_SIZE2a = 0, Settings::FONT_SIZE3 = 0, Settings::FONT_SIZE4 = 0, Settings::FONT_SIZE4a = 0,
        Settings::FONT_SIZE5 = 0, Settings::FONT_SIZE6 = 0;
std::unique_ptr<QGenerator> Settings::star_animation_generator =
    std::make_unique<QGenerator>(100, nullptr, 1, 0, 100, 300);
// Borrowed pointers: nothing here deletes them, and resetState only drops them.
zem::Device* Settings::device = nullptr;
zem::PictureLoader* Settings::pictures = nullptr;

namespace {

// A user id as a number: the empty text is 0, anything that is not a number is NaN.
double uidNumber(const std::string& uid) {
    if (uid.empty()) return 0;
    char* end = nullptr;
    double v = std::strtod(uid.c_str(), &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    return (end && *end == 0) ? v : std::nan("");
}

void replaceFirst(std::string& text, const std::string& what, const std::string& with) {
    auto at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
}

// The cast drops the fraction, so a resolution of 2.0 gives the folder suffix "2" and not
// "2.000000".
std::string resolutionText() { return std::to_string(static_cast<int>(Q::assetResolution)); }

}  // namespace

void Settings::onInit() {
    // Later calls return here, which keeps the player record and the room list from being
    // replaced; resetState allows another run.
    if (!FIRST_TIME) return;
    FIRST_TIME = false;
    dpi = device ? device->dpi() : 96;
    filter2 = std::make_shared<zem::ColorMatrixFilter>();
    filter2->adjustBrightness(-0.2f).adjustSaturation(-1);
    QPopup::opens.clear();

    const double f = Q::assetsScaleFactor;
    // Fractions are cut off, not rounded: at a scale of 0.5 the base 76 gives 38 and 13 gives 6.
    auto size = [f](double base) { return static_cast<int32_t>(base * f); };
    FONT_SIZE02 = size(76);
    FONT_SIZE01 = size(66);
    FONT_SIZE1 = size(56);
    FONT_SIZE2 = size(46);
    FONT_SIZE2a = size(38);
    FONT_SIZE3 = size(30);
    FONT_SIZE4 = size(26);
    FONT_SIZE4a = size(20);
    FONT_SIZE5 = size(16);
    FONT_SIZE6 = size(13);

    me = std::make_shared<Player>();
    // Made-up rooms and a made-up player, so the screens have something to show before real data
    // arrives.
    if (DEBUG_MODE) {
        LOBBY_ROOMS.clear();
        for (int i = 1; i <= 10; ++i) {
            CRoomType r;
            r.name = "room " + std::to_string(i);
            r.stake = static_cast<int32_t>(Qrandom(1, 1000));
            r.tax = Qrandom(10, 100000);
            r.players = static_cast<int32_t>(Qrandom(1, 10));
            LOBBY_ROOMS.push_back(r);
        }
        me->name = me->playerName = me->share_name = "Debug Player";
        me->avatar = "avatar";
        me->my_zem = 50;
        me->my_total_funds = Qrandom(1000, 1000000);
        me->level = 5;
        me->prog_level = 0.5;
        me->levelID = 1;
        me->since = "xxxx";
        me->my_game_coins = 0;
    }

    QPopup::DEFAULT_WIDTH = 1700 * f;
    QPopup::DEFAULT_HEIGHT = 1030 * f;
    QPopup::BACKGROUNDS = {Q::getTexture("popup-general")};
    QPopup::BTN_CLOSE_DEFAULT_SKIN = Q::getTexture("button-close-popup");
    QPopup::BTN_CLOSE_DOWN_SKIN = Q::getTexture("button-close-popup-pressed");
    QPopup::BTN_CLOSE_HOVER_SKIN = Q::getTexture("button-close-popup-pressed");
}

void Settings::reset() {
    // On the web the user id and token are already in V_ZEM and ZEM_TOK, so no account service
    // starts. The service configuration is applied before the connection, and firstTime is left
    // alone so that directConnect can still skip the overlay.
    if (Core::TARGET == "web") {
        screens().applyServiceConfig();
        directConnect(V_ZEM, ZEM_TOK);
        return;
    }
    firstTime = false;
    screens().startAccountService();
    // AUTO_STATE selects the way in: empty tries the saved login, "register" opens the
    // registration box over the Login scene, "facebook" starts that login.
    if (AUTO_STATE.empty()) {
        screens().doAutoLogin();
    } else {
        if (AUTO_STATE == "register") {
            Q::changeScene("Login");
            screens().openRegistration();
        } else if (AUTO_STATE == "facebook") {
            screens().facebookLogin();
        }
        // Used once: the next reset finds it empty and tries the saved login again.
        AUTO_STATE.clear();
    }
}

void Settings::directConnect(const std::string& userId, const std::string& token) {
    // Every connection but the first of a start-up flow shows the connecting overlay.
    if (!firstTime) Q::addScene("Preloading");
    // Cleared even when there is no client, so the exemption from the overlay covers a single
    // call.
    firstTime = false;
    if (!cClient) return;
    cClient->setValues(userId, token);
    cClient->doConnect();
}

// Shortens an amount to at most two decimals and a letter: 1234567 is divided by 1000000, rounded
// to 1.23 and shown as "$1.23M"; -1500 becomes "-$1.5K". The sign is kept apart so that it stands
// before the currency.
std::string Settings::getSum(double amount) {
    // A missing amount shows as nothing rather than as "nan".
    if (!std::isfinite(amount)) amount = 0;
    std::string out = amount < 0 ? "-" : "";
    double v = std::fabs(amount);
    double unit = 1;
    const char* letter = "";
    if (v >= 1000000000) unit = 1000000000, letter = "B";
    else if (v >= 1000000) unit = 1000000, letter = "M";
    else if (v >= 1000) unit = 1000, letter = "K";
    char buf[64];
    // Two decimals are always printed, so a point is always there to stop the removal of zeros:
    // "100.00" shrinks to "100." and then to "100", never to "1".
    std::snprintf(buf, sizeof buf, "%.2f", Qround(v / unit, 2));
    std::string number = buf;
    while (!number.empty() && number.back() == '0') number.pop_back();
    if (!number.empty() && number.back() == '.') number.pop_back();
    return out + CURRENCY + number + letter;
}

void Settings::startGame() {
    Q::changeScene("Preloader");
    Core::createGameResources();
}

void Settings::onLobbyInfoReceived(const zem::Event& e) {
    if (const auto* r = e.data<SfsGenericLobbyDisplay>()) {
        // Counts are matched to rooms by position, and the shorter list ends the loop: three
        // counts for ten rooms update the first three and leave the rest. Without a payload the
        // lobby still opens with the old counts.
        for (size_t i = 0; i < r->playing_users.size() && i < LOBBY_ROOMS.size(); ++i)
            LOBBY_ROOMS[i].players = r->playing_users[i];
    }
    Q::changeScene("Lobby");
}

void Settings::onJoinGame(const zem::Event& e) {
    auto game = Q::changeScene("Game");
    const auto* join = e.data<SfsLobbyJoinGame>();
    // The local player's seat uses this very record, so a robot mark left on it would carry over
    // to the new table; it is cleared before joinTable seats everybody.
    if (me) me->robot = false;
    if (game && join) screens().joinTable(*game, *join);
}

std::string Settings::getError(const std::string& id) {
    std::string text = Q::text("ERROR_" + id);
    // A text missing from the language data still shows the id, so the error can be identified.
    if (text.empty()) return "Unkown Error :: " + id;
    return text;
}

void Settings::showPopup(const std::shared_ptr<QPopup>& popup, bool) {
    if (popup) QPopupManager::showPopup(popup);
}

std::string Settings::itemUrl(const std::string& picture) {
    // Nothing is put between ITEMS_PATH and the folder, so the path must bring its own closing
    // slash. At resolution 2, "rose.png" becomes "items2/rose.png" under that path; a changed
    // Q::CACHE makes a new address, which gets round cached copies.
    return ITEMS_PATH + "items" + resolutionText() + "/" + picture + "?" + Q::CACHE;
}

std::string Settings::achievementUrl(const std::string& code) {
    // Takes the bare code, unlike itemUrl, which takes a whole file name: "CW1" becomes
    // "MA_CW1.png".
    return ITEMS_PATH + "achievements" + resolutionText() + "/MA_" + code + ".png?" + Q::CACHE;
}

namespace {
// The callback gets the context back with the texture, and false because this is not the default
// picture. A failed load only writes a log line, so callers must not wait for an answer.
void loadPicture(const std::string& url, std::any context, Settings::PictureCallback callback) {
    if (!Settings::pictures || !callback) return;
    auto handle = Settings::pictures->load(
        url, [context, callback](zem::Texture::Ptr t) { callback(context, std::move(t), false); },
        [url](const std::string& why) { std::fprintf(stderr, "[core] picture %s: %s\n", url.c_str(), why.c_str()); });
    // The caller gets no handle and cannot cancel, so the callback may run after the asking screen
    // has gone.
    handle.release();
}
}  // namespace

void Settings::loadItem(const std::string& picture, std::any context, PictureCallback callback) {
    loadPicture(itemUrl(picture), std::move(context), std::move(callback));
}

void Settings::loadAch(std::any context, const std::string& code, PictureCallback callback) {
    loadPicture(achievementUrl(code), std::move(context), std::move(callback));
}

// Leaves playerName, avatar, my_zem and the level fields as they were. An empty shop_item makes
// loadGift show the default picture.
void Settings::populateProfile(Player& p, const CProfile& profile) {
    p.uid = profile.uid;
    p.name = profile.username;
    p.since = profile.join_date;
    p.my_coins = profile.coins;
    p.my_total_funds = profile.total_funds;
    p.record_coins = profile.record_coins;
    p.hands_played = profile.games;
    p.hands_won = profile.wins;
    p.best_hand = profile.best_hand;
    p.achievements = profile.cheevz;
    p.achievements_recent = profile.recent_chievz;
    p.gift = profile.shop_item;
}

void Settings::updateLevel(Player& player, int32_t level) {
    player.level = level;
    // Ten levels share a band, starting at 1: level 9 gives 1, level 10 gives 2 and level 25 gives
    // 3.
    player.levelID = 1 + std::floor(level / 10.0);
    // Compared by id, not by address, so a separate record of the local player refreshes the top
    // bar too.
    if (me && player.uid == me->uid) screens().refreshLevel();
}

void Settings::updateExp(Player& player, double current, double needed) {
    double progress = current / needed;
    // No experience needed (or none known) leaves the bar empty instead of undefined.
    player.prog_level = std::isfinite(progress) ? progress : 0;
}

void Settings::animateExpBar() {
    if (me) screens().setLevelBar(me->prog_level);
}

std::shared_ptr<zem::SoundChannel> Settings::setFkSound(zem::AssetManager* store, const std::string& sound,
                                                        double start, int loops) {
    // Callers must expect nullptr, the normal result while effects are switched off.
    if (!SOUNDS_FX || !store) return nullptr;
    return store->playSound(sound, start, loops);
}

void Settings::setVibrations() {
    if (VIBRATIONS && device) device->vibrate(300);
}

void Settings::loadGift(const Player& player, PictureCallback callback) {
    if (!callback) return;
    if (player.gift.empty()) {
        // The default picture arrives within this call, flagged true; a real gift arrives later,
        // flagged false.
        callback({}, Q::getTexture("icon-gift"), true);
        return;
    }
    // Copied because the timer fires after this call returns, when the player reference may no
    // longer be valid.
    std::string gift = player.gift;
    if (auto* timers = Q::timers()) {
        timers->callLater(500, [gift, callback] { loadItem(gift, {}, callback); }).release();
    } else {
        loadItem(gift, {}, callback);
    }
}

// Either test is enough: a diagonal under 6 inches or a wide shape. 1024 x 768 at 240 dpi is about
// 5.3 inches and passes; at 96 dpi it is 13.3 inches with a ratio of 1.33 and fails, while 1920 x
// 1080 passes on its ratio of 1.78 at any density. The height check avoids a division by zero.
bool Settings::isMobile(double w, double h, double dotsPerInch) {
    const double diagonal = std::sqrt(w * w + h * h) / dotsPerInch;
    return diagonal < 6 || (h > 0 && w / h >= 1.6);
}

bool Settings::isMobile() { return isMobile(Q::stageWidth, Q::stageHeight, dpi); }

zem::Bitmap Settings::takeScreenshot(float scale) {
    auto* app = Q::application();
    // Without an application window, as in tests, the result is an empty bitmap.
    return app ? app->drawToBitmap(scale, false) : zem::Bitmap();
}

std::string Settings::getShareTitle(const std::string& code, int32_t level) {
    std::string title;
    if (code == "LVL") {
        title = Q::text("STR_FBTITLE_LVL");
        replaceFirst(title, "%lvl", std::to_string(level));
        // The same bands as in updateLevel, by integer division: level 25 reads "LEVELNAME3".
        replaceFirst(title, "%title", Q::text("LEVELNAME" + std::to_string(level / 10 + 1)));
    } else {
        title = Q::text("STR_FBTITLE_XXX");
        // Codes starting with "CW" share one title text; any other code has its own, looked up by
        // the code.
        const bool collection = code.rfind("CW", 0) == 0;
        replaceFirst(title, "%bonus", Q::text(collection ? "STR_FB_CWX_TITLE" : "STR_FB_" + code + "_TITLE"));
    }
    // The name goes in last, so a name that happens to contain "%title" or "%bonus" is not itself
    // filled in.
    replaceFirst(title, "%name", me ? me->share_name : "");
    return title;
}

double Settings::checkFreeBonus() {
    // Written as a negated >= so that NaN is turned away along with the negative ids of guests; an
    // empty id counts as 0 and passes.
    if (!me || !(uidNumber(me->uid) >= 0)) return 0;
    for (const auto& offer : OFFERS_CHIPS)
        if (offer.extra_flag == 2) return offer.chips;
    return 0;
}

// True means the guest popup has been shown, so the caller should drop the action it was about to
// start.
bool Settings::checkGuest() {
    if (!me || !(uidNumber(me->uid) < 0)) return false;
    screens().showGuestPopup();
    return true;
}

// Repeats the starting values of the definitions above, so a changed default belongs in both
// places. Font sizes and popup skins are not touched: with FIRST_TIME true again, the next onInit
// sets them anew.
void Settings::resetState() {
    cClient.reset();
    me.reset();
    LANG = std::string("En");
    SOUNDS_BK = SOUNDS_FX = VIBRATIONS = true;
    RATE = std::string("1");
    DEBUG_MODE = true;
    V_ZEM.clear();
    ZEM_TOK.clear();
    ZEM_LOC.clear();
    ZEM_TRACKING.clear();
    FIRST_TIME_BONUS = FIRST_TIME_BONUS_FACEBOOK = 0;
    for (auto* s : {&CDN_URL, &FB_APP_URL, &ITEMS_PATH, &REPORT_LINK, &BANNER_LINK, &BANNER_CLICK, &BANNER_TARGET,
                    &BANNER_PARAM, &PH_BANNER_LINK, &PH_BANNER_CLICK, &PH_BANNER_TARGET, &PH_BANNER_PARAM})
        s->clear();
    CURRENCY = std::string("$");
    LOBBY_ROOMS.clear();
    SHOP = CShop();
    ITEMS.clear();
    ITEMS_GARBAGE.clear();
    OFFERS_ZEM.clear();
    OFFERS_CHIPS.clear();
    COLLECTIONS.clear();
    IS_PROCESSING = false;
    SELECTED_ROOM = -1;
    GAME_STATE.clear();
    ROOM_ID.clear();
    ROOM_TAX = std::numeric_limits<double>::quiet_NaN();
    FIRST_TIME_ACCOUNT = false;
    AUTO_STATE.clear();
    firstTime = true;
    FIRST_TIME = true;
    reoppenedChat = false;
    CHAT_INPUT.clear();
    idChat.clear();
    filter2.reset();
    dpi = 0;
    star_animation_generator = std::make_unique<QGenerator>(100, nullptr, 1, 0, 100, 300);
    device = nullptr;
    pictures = nullptr;
}
