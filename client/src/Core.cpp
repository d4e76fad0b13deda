#include "Core.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "Screens.h"
#include "Base64.h"
#include "BuildSettings.h"
#include "ServiceConfig.h"
#include "Settings.h"
#include "history/HandHistory.h"
#include "assets/AssetManager.h"
#include "crash/CrashReporter.h"
#include "device/Device.h"
#include "display/DisplayEvents.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "display/TouchEvent.h"
#include "page/HostingPage.h"
#include "q/Q.h"
#include "q/QHost.h"
#include "q/file/QurlLoader.h"
#include "sfs/CDef.h"
#include "sfs/CEvent.h"
#include "storage/Preferences.h"

std::string Core::TARGET = BuildSettings::TARGET;
std::string Core::path;
std::string Core::assetsPath;
std::shared_ptr<pugi::xml_document> Core::data;
std::shared_ptr<pugi::xml_document> Core::assetsData;
std::shared_ptr<zem::Container> Core::logo;
std::string Core::stateScene;
bool Core::resGenCreated = false;
bool Core::resCreated = false;
CoreServices Core::services_;
std::shared_ptr<zem::Container> Core::topLayer_;
std::vector<std::shared_ptr<zem::TextField>> Core::noNetwork_;
zem::Subscription Core::retryTap_;
std::unique_ptr<QurlLoader> Core::configLoader_;
zem::SubscriptionBag Core::handlers_;
bool Core::endTold_ = false;

namespace {

void logLine(const std::string& line) { std::fprintf(stderr, "[core] %s\n", line.c_str()); }

// A number as the configuration writes it: the empty text is 0.
double number(const char* text) {
    if (!text || !*text) return 0;
    char* end = nullptr;
    // The whole text has to be a number: "250" gives 250, while "12a" leaves a rest behind and
    // gives NaN instead of 12.
    double v = std::strtod(text, &end);
    return (end && *end == 0) ? v : std::nan("");
}

// Gives 0 for anything that is not a whole port number: the empty text, trailing characters,
// negatives and values above 65535. So "9933" gives 9933 and "70000" gives 0.
int32_t portNumber(const std::string& text) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || !end || *end != 0 || v < 0 || v > 65535) return 0;
    return static_cast<int32_t>(v);
}

std::vector<std::string> splitComma(const std::string& text) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, ',')) out.push_back(part);
    // getline reports no empty part after a final comma, so it is added here: "a,b," gives "a",
    // "b" and "". The empty text gives no parts at all.
    if (!text.empty() && text.back() == ',') out.emplace_back();
    return out;
}

// The attribute of a child of the root, when both are there.
std::optional<std::string> attr(const pugi::xml_node& root, const char* element, const char* name) {
    auto node = root.child(element);
    if (!node) return std::nullopt;
    auto a = node.attribute(name);
    // An attribute that is present but blank still counts as found and comes back as the empty
    // text.
    if (!a) return std::nullopt;
    return std::string(a.value());
}

// Leaves the target as it was when the document lacks the attribute, so defaults survive; a blank
// attribute does overwrite it.
void keep(const pugi::xml_node& root, const char* element, const char* name, std::string& into) {
    if (auto v = attr(root, element, name)) into = *v;
}

// The attribute as text, the empty text when missing.
std::string text(const pugi::xml_node& root, const char* element, const char* name) {
    return attr(root, element, name).value_or("");
}

std::string resolution() { return std::to_string(static_cast<int>(Q::assetResolution)); }

// The session's answers to the framework: the asset groups load in turn, the device is a phone
// by the stage's size and density, the device maker is the build target.
class CoreHost : public QHost {
public:
    void onReady() override { Core::loadAssets(); }
    void onPreloaderReady() override { Core::createResources(); }
    bool isMobile() override { return Settings::isMobile(); }
    std::string deviceMaker() override { return Core::TARGET; }
    void log(const std::string& line) override { std::fprintf(stderr, "%s\n", line.c_str()); }
};
CoreHost coreHost;

}  // namespace

void Core::start(CoreServices services) {
    services_ = std::move(services);
    if (services_.device) {
        services_.device->setAudioMode("ambient");
        services_.device->keepAwake(true);
    }
    screens().registerScenes();
    if (services_.stage) onInit();
}

void Core::onInit() {
    if (!services_.crashFolder.empty() &&
        !zem::CrashReporter::init(BuildSettings::CRASH_APP_KEY, BuildSettings::CRASH_SECRET_KEY, services_.crashFolder,
                                  logLine))
        logLine("crash reporter not installed");
    showLogo();
    initClient(services_.stage.get());
    loadPrimaryData();
}

void Core::showLogo() {
    auto& stage = *services_.stage;
    // A layer that was disposed is still held by this pointer, so a null test alone would reuse a
    // dead one.
    if (!topLayer_ || topLayer_->disposed()) {
        topLayer_ = zem::Container::create();
        topLayer_->setName("topLayer");
        stage.addChild(topLayer_);
    }
    // The half-size picture on every stage narrower than 10000 pixels.
    const bool full = stage.stageWidth() > 9999;
    const float w = full ? 1200.f : 600.f, h = full ? 240.f : 120.f;
    zem::TextFormat format;
    format.font = "OpenSansExtraBold";
    format.size = full ? 128.f : 64.f;
    format.color = 0xF2C14E;
    format.bold = true;
    format.align = zem::TextAlign::Center;
    format.verticalAlign = zem::VerticalAlign::Center;
    auto mark = zem::TextField::create(w, h, "ZEM POKER", format);
    mark->setTouchable(false);
    logo = zem::Container::create();
    logo->setName("logo");
    logo->addChild(mark);
    // Centres the mark by its own size: a stage of 2048 by 1536 takes the 600 by 120 one and puts
    // it at 724, 708.
    logo->setPosition((stage.stageWidth() - w) / 2, (stage.stageHeight() - h) / 2);
    logo->setTouchable(false);
    topLayer_->addChild(logo);
}

// Runs last in onCreate, so the logo's layer is added after whatever Q::start put on the stage.
void Core::bringTopLayerUp() {
    if (topLayer_ && services_.stage) services_.stage->addChild(topLayer_);
}

void Core::initClient(zem::EventDispatcher* target) {
    zem::EventDispatcher* on = target ? target : (Q::stage ? Q::stage.get() : services_.stage.get());
    if (!on || !services_.timers || !services_.zoneClients) return;
    if (Settings::cClient) {
        // The old client may be inside one of its own callbacks: it goes on the next turn.
        Settings::cClient->destroyClient();
        std::shared_ptr<CClient> old(Settings::cClient.release());
        services_.timers->callLater(0, [old] {}).release();
    }
    Settings::cClient = std::make_unique<CClient>(*on, *services_.timers, services_.zoneClients);
    endTold_ = false;
}

// The target's name is followed by its fixed suffix: "ios" gives the base, then
// "ios/70/1/10/En/IOS/". A target that is neither web nor ios gets the ANDROID suffix after its
// own name.
std::string Core::configPath(const std::string& base, const std::string& target) {
    std::string suffix = "/70/1/10/En/ANDROID/";
    if (target == "web") suffix = "/55/1/10/En/FB/false";
    else if (target == "ios") suffix = "/70/1/10/En/IOS/";
    return base + target + suffix;
}

void Core::loadPrimaryData() {
    removeNoNetwork();
    path = configPath(services_.configBase, TARGET);
    if (services_.page) {
        for (const auto& [name, value] : services_.page->parameters()) {
            if (name != "zemCfg") continue;
            path = value;
            TARGET = "web";
            ServiceConfig::loginWithFacebook = true;
        }
    }
    // The query may carry the page's session values: it stays out of the log.
    logLine("configuration " + path.substr(0, path.find('?')));
    configLoader_ = std::make_unique<QurlLoader>(
        path,
        [](QurlLoader& loader) {
            std::string text = loader.data;
            // The loader is done with; it goes after this callback.
            if (services_.timers) {
                std::shared_ptr<QurlLoader> done(configLoader_.release());
                services_.timers->callLater(0, [done] {}).release();
            }
            onConfigLoaded(text);
        },
        nullptr,
        [](const zem::HttpResponse& r) {
            logLine("configuration not loaded: " + r.error);
            onNetworkError();
        });
}

void Core::removeNoNetwork() {
    for (auto& t : noNetwork_) t->removeFromParent(true);
    noNetwork_.clear();
    retryTap_.reset();
}

void Core::onNetworkError() {
    if (noNetworkShown() || !services_.stage) return;
    auto& stage = *services_.stage;
    const float w = stage.stageWidth() / 2, h = stage.stageHeight();
    zem::TextFormat format;
    format.size = 16;
    format.color = 0xFFFFFF;
    format.align = zem::TextAlign::Center;
    auto make = [&](const char* text) {
        auto t = zem::TextField::create(w, 10, text, format);
        t->setAutoSize(zem::AutoSize::Vertical);
        t->setTouchable(false);
        t->setX((stage.stageWidth() - w) / 2);
        return t;
    };
    auto first = make("ERROR: NO NETWORK FOUND\nPLEASE CHECK YOUR CONNECTION");
    first->setY(0.75f * h - 1.2f * first->height());
    auto second = make("AND TAP ANYWHERE");
    second->setY(first->y() + 1.2f * first->height());
    if (!topLayer_ || topLayer_->disposed()) {
        topLayer_ = zem::Container::create();
        topLayer_->setName("topLayer");
        stage.addChild(topLayer_);
    }
    topLayer_->addChild(first);
    topLayer_->addChild(second);
    noNetwork_ = {first, second};
    retryTap_ = stage.addEventListener(zem::DisplayEvents::TOUCH, [](zem::Event& e) {
        const auto* te = zem::TouchEvent::from(e);
        if (!te || !services_.stage || !te->getTouch(services_.stage.get(), zem::TouchPhase::Began)) return;
        // The retry runs after this dispatch: it replaces the listener that is running.
        if (services_.timers)
            services_.timers
                ->callLater(0,
                            [] {
                                if (noNetworkShown()) loadPrimaryData();
                            })
                .release();
        else loadPrimaryData();
    });
}

// Takes the document over only once it has parsed, so a bad one leaves the earlier data in place.
// The order below matters: loadInfo overrides the document's language with the user's saved one,
// and onCreate then copies the result into Q.
bool Core::onConfigLoaded(const std::string& text) {
    auto doc = std::make_shared<pugi::xml_document>();
    auto parsed = doc->load_string(text.c_str());
    if (!parsed || !doc->document_element()) {
        logLine(std::string("configuration unreadable: ") + parsed.description());
        return false;
    }
    data = doc;
    applyConfig(*doc);
    loadInfo();
    onCreate();
    return true;
}

void Core::applyConfig(const pugi::xml_document& doc) {
    const pugi::xml_node root = doc.document_element();
    Settings::LANG = text(root, "lang", "def");
    // Account service.
    keep(root, "ZEM_FBAPP_ID", "value", ServiceConfig::FACEBOOK_APP_ID);
    if (auto perms = attr(root, "ZEM_FBAPP_PERMS", "value"))
        ServiceConfig::FACEBOOK_extendedPermissions = splitComma(*perms);
    ServiceConfig::SERVER_SOCIAL_PATH = text(root, "ZEM_AUTH", "value");
    // Session values.
    Settings::V_ZEM = text(root, "ZEM_UID", "value");
    Settings::ZEM_TOK = text(root, "ZEM_TOK", "value");
    Settings::ZEM_LOC = text(root, "ZEM_LOC", "value");
    Settings::ZEM_TRACKING = text(root, "ZEM_TRACKING", "value");
    if (auto v = attr(root, "ZEM_FIRST_TIME_BONUS", "value")) Settings::FIRST_TIME_BONUS = number(v->c_str());
    if (auto v = attr(root, "ZEM_FIRST_TIME_BONUS_FACEBOOK", "value"))
        Settings::FIRST_TIME_BONUS_FACEBOOK = number(v->c_str());
    keep(root, "ZEM_FBAPP_URL", "value", Settings::FB_APP_URL);
    keep(root, "ZEM_CDN_SSL", "value", Settings::CDN_URL);
    keep(root, "ZEM_ITEMS_ACHIEVEMENTS", "value", Settings::ITEMS_PATH);
    keep(root, "ZEM_REPORT_LINK", "value", Settings::REPORT_LINK);
    keep(root, "ZEM_LOBBY_BANNER_URL", "value", Settings::BANNER_LINK);
    keep(root, "ZEM_LOBBY_BANNER_URL", "click", Settings::BANNER_CLICK);
    keep(root, "ZEM_LOBBY_BANNER_URL", "target", Settings::BANNER_TARGET);
    keep(root, "ZEM_LOBBY_BANNER_URL", "param", Settings::BANNER_PARAM);
    keep(root, "ZEM_LOBBY_BANNER_URL_PHONE", "value", Settings::PH_BANNER_LINK);
    keep(root, "ZEM_LOBBY_BANNER_URL_PHONE", "click", Settings::PH_BANNER_CLICK);
    keep(root, "ZEM_LOBBY_BANNER_URL_PHONE", "target", Settings::PH_BANNER_TARGET);
    keep(root, "ZEM_LOBBY_BANNER_URL_PHONE", "param", Settings::PH_BANNER_PARAM);
    // Analytics.
    keep(root, "ZEM_TRACKING", "value", ServiceConfig::UA);
    // Purchase verification, then what only the Android build reads.
    keep(root, "ZEM_PAYMENT_IOS_IPN", "value", ServiceConfig::SERVER_VERIFICATION_LINK);
    if (TARGET == "android") {
        ServiceConfig::PUBLIC_KEY = attr(root, "ANDROID_PUBLIC_KEY", "value").value_or(BuildSettings::STORE_PUBLIC_KEY);
        keep(root, "ZEM_PAYMENT_ANDROID_IPN", "value", ServiceConfig::SERVER_VERIFICATION_LINK);
    }
    Q::CACHE = text(root, "ZEM_CACHE", "value");
    CDef::SFS_IP = Base64::decode(text(root, "server", "ip"));
    CDef::SFS_PORT = portNumber(Base64::decode(text(root, "server", "port")));
    Settings::DEBUG_MODE = std::string(root.attribute("debug_mode").value()) != "false";
    ServiceConfig::canSend = text(root, "ZEM_TRACKING", "enabled") == "true";
}

void Core::loadInfo() {
    auto* prefs = services_.preferences;
    if (!prefs) return;
    // The preferences are read one after another, so an exception part way keeps those already
    // taken and leaves the rest at their present values. A preference never saved changes nothing.
    try {
        if (auto v = prefs->getString("LANG")) Settings::LANG = *v;
        if (auto v = prefs->getBool("SOUNDS_BK")) Settings::SOUNDS_BK = *v;
        if (auto v = prefs->getBool("SOUNDS_FX")) Settings::SOUNDS_FX = *v;
        if (auto v = prefs->getBool("VIBRATIONS")) Settings::VIBRATIONS = *v;
        if (auto v = prefs->getString("RATE")) Settings::RATE = *v;
    } catch (const std::exception& e) {
        logLine(std::string("preferences not read: ") + e.what());
    }
}

void Core::saveInfo() {
    auto* prefs = services_.preferences;
    if (!prefs) return;
    prefs->set("LANG", Settings::LANG);
    prefs->set("SOUNDS_BK", Settings::SOUNDS_BK);
    prefs->set("SOUNDS_FX", Settings::SOUNDS_FX);
    prefs->set("VIBRATIONS", Settings::VIBRATIONS);
    prefs->set("RATE", Settings::RATE);
    // A failed write is logged and no more; the values in Settings stay in force for this run.
    if (!prefs->flush(1000)) logLine("preferences not saved");
}

QHost& Core::host() { return coreHost; }

void Core::onCreate() {
    Q::LANG = Settings::LANG;
    Q::BIG_RESOLUTION = 9999;
    Q::FULL_SCREEN = false;
    Q::SHOW_LOADING_ASSETS = false;
    Q::MIP_MAPS = true;
    Q::DESIGN_RESOLUTION = {2048, 1536};
    QPlatform platform;
    platform.stage = services_.stage;
    platform.juggler = services_.juggler;
    platform.timers = services_.timers;
    platform.audio = services_.audio;
    platform.application = services_.application;
    platform.assetsDir = services_.assetsDir;
    Q::start(platform, coreHost);
    // After the start: a restart of the framework clears every listener of the stage. Nothing
    // reaches the game server before the resource groups are in, a few frames later.
    registerHandlers(*services_.stage);
    // A restart sweeps the stage's children away: the logo comes back on a new layer.
    if (topLayer_ && topLayer_->disposed()) topLayer_.reset();
    if (logo && logo->disposed()) {
        logo.reset();
        showLogo();
    }
    bringTopLayerUp();
}

void Core::registerHandlers(zem::EventDispatcher& t) {
    handlers_.clear();
    handlers_ += t.addEventListener(CEvent::SFS_GENERIC_DISCONNECT, onDisconnect);
    handlers_ += t.addEventListener(CEvent::SFS_GENERIC_ERROR, onError);
    handlers_ += t.addEventListener(CEvent::SFS_GENERIC_PING, onPing);
    handlers_ += t.addEventListener(CEvent::SFS_LOGIN_NOLINK, onIOError);
    handlers_ += t.addEventListener(CEvent::SFS_GENERIC_LOGOUT, onServerLogout);
    handlers_ += t.addEventListener(CEvent::SFS_LOGIN_SESSION_INIT, onSessionInit);
    handlers_ += t.addEventListener(CEvent::SFS_GENERIC_DISPLAY_LOBBY, Settings::onLobbyInfoReceived);
    handlers_ += t.addEventListener(CEvent::SFS_LOBBY_JOIN_GAME, Settings::onJoinGame);
    handlers_ += t.addEventListener(CEvent::SFS_GENERIC_SHOP_UPDATE, onShopUpdate);
    handlers_ += t.addEventListener(CEvent::SFS_GENERIC_PURCHASE_DO, onPurchaseDo);
    handlers_ += t.addEventListener(CEvent::SFS_GENERIC_MONEY_UPDATE, onMoneyUpdate);
    handlers_ += t.addEventListener(CEvent::SFS_GENERIC_ZEM_UPDATE, onZemUpdate);
    HandHistory::start(t, services_.historyFolder);
}

// Builds the name from the resolution's element and the cache value. At 2048, with path "2048" and
// cache value "7", the name is "assets2048.xml?7" after the assets path; without a path attribute
// it is "assets.xml?7".
std::string Core::manifestPath() {
    const char* element = Q::assetResolution >= 2048 ? "assets2048" : "assets1024";
    std::string middle = data ? text(data->document_element(), element, "path") : "";
    return assetsPath + "assets" + middle + ".xml?" + Q::CACHE;
}

void Core::loadAssets() {
    // The manifest ships with the application: it is read from the application's folder.
    std::string name = manifestPath();
    // The query after the name is not part of the file's name on disk, so it is taken off for
    // opening.
    std::string file = services_.assetsDir + "/" + zem::AssetManager::stripQuery(name);
    std::ifstream in(file, std::ios::binary);
    std::stringstream body;
    body << in.rdbuf();
    // A file that cannot be opened fails the stream, while an empty or malformed one opens but is
    // refused by onManifestLoaded; both end in the same message.
    if (!in || !onManifestLoaded(body.str())) {
        logLine("asset manifest not loaded: " + file);
        // Shown like a missing network: each tap tries the whole start again.
        onNetworkError();
    }
}

// Replaces assetsData only when the text has an "assets" root. On success it also moves the chain
// on, so a caller must not start the preloader itself.
bool Core::onManifestLoaded(const std::string& text) {
    auto doc = std::make_shared<pugi::xml_document>();
    if (!doc->load_string(text.c_str()) || !doc->child("assets")) return false;
    assetsData = doc;
    createPreloader();
    return true;
}

std::vector<std::string> Core::getAssets(const std::string& group, const std::vector<std::string>& extra) {
    std::vector<std::string> out;
    if (assetsData) {
        // pugixml returns empty nodes for names it cannot find, so an unknown group simply adds
        // nothing and only the extra files are returned, after the assets path.
        for (auto a : assetsData->child("assets").child(group.c_str()).children("asset"))
            out.push_back(assetsPath + a.attribute("path").value());
    }
    for (const auto& p : extra) out.push_back(assetsPath + p);
    return out;
}

void Core::createPreloader() { Q::createPreloaderResources(getAssets("preloader")); }

// Starts a load only for a group whose flag is down. Each callback raises its own flag and calls
// assetsComplete, which passes only when both are up, so the groups may finish in either order.
void Core::createResources() {
    Settings::GAME_STATE.clear();
    if (!resGenCreated) {
        Q::createGeneralAssets(getAssets("general", {"lang.xml?" + Q::CACHE}), [] {
            resGenCreated = true;
            assetsComplete();
        });
    }
    if (!resCreated) {
        Q::createResources(getAssets("assets"), [] {
            resCreated = true;
            assetsComplete();
        });
    }
    // With both groups already in, no load starts and no callback would come, so the end is
    // reached from here.
    if (resGenCreated && resCreated) assetsComplete();
}

void Core::assetsComplete() {
    if (!resGenCreated || !resCreated) return;
    // The texts are taken from the general group on every pass, before any branch below can need
    // them.
    if (Q::geeralAssetsManager) Q::XML_Lang = Q::geeralAssetsManager->getXml("lang");
    // From a game to the lobby the server has to be told, through the client; to the welcome
    // screen a reset of Settings is enough. Any other state is the first start, which also
    // initialises Settings and resets Q between the two steps.
    if (stateScene == "lobby") {
        if (Settings::cClient) Settings::cClient->doExitGame();
    } else if (stateScene == "welcome") {
        Settings::reset();
    } else {
        Settings::onInit();
        Q::onReset();
        Settings::reset();
    }
}

void Core::createGameResources() {
    // The main group is let go before the game group is requested, so that the two need not be
    // held together. This is why both ways back lower resCreated.
    if (Q::assetsManager) Q::assetsManager->purge();
    // glibc keeps freed memory for reuse; this call gives what it can back to the system before
    // the next large load.
    malloc_trim(0);
    Q::createGameResources(getAssets("game"), [] { gameAssetsComplete(); });
}

void Core::gameAssetsComplete() {
    if (Q::geeralAssetsManager) Q::XML_Lang = Q::geeralAssetsManager->getXml("lang");
    // In debug mode the game scene opens directly and no room is asked for.
    if (Settings::DEBUG_MODE) {
        Q::changeScene("Game");
        return;
    }
    if (!Settings::cClient) return;
    // Room 0 is a valid choice; a negative number means none was chosen, and the server is asked
    // for a quick game.
    if (Settings::SELECTED_ROOM >= 0) Settings::cClient->doJoinRoom(Settings::SELECTED_ROOM);
    else Settings::cClient->doQuickGame();
}

// The general group counts as present and is kept, while the main group is loaded again.
// stateScene has to be set before createResources, because assetsComplete reads it when the load
// ends.
void Core::backToLobby() {
    resGenCreated = true;
    resCreated = false;
    stateScene = "lobby";
    Q::changeScene("Preloading");
    if (Q::gameAssetsManager) Q::gameAssetsManager->purge();
    malloc_trim(0);
    createResources();
}

// Works like backToLobby but ends in Settings::reset instead of leaving the game through the
// client. firstTime is raised before the load begins, so it is already set when that reset runs.
void Core::backToWelcome() {
    resGenCreated = true;
    resCreated = false;
    stateScene = "welcome";
    Q::changeScene("Preloader");
    if (Q::gameAssetsManager) Q::gameAssetsManager->purge();
    Settings::firstTime = true;
    createResources();
}

void Core::updateMoney() {
    screens().closeShop();
    screens().closeProfile();
    screens().refreshBalances();
}

void Core::checkItem(bool permanent, int32_t itemId, const std::string& picture, int32_t forMe) {
    auto& list = permanent ? Settings::ITEMS : Settings::ITEMS_GARBAGE;
    // An item already owned is not listed twice, so receiving the same id again changes only the
    // gift picture, if that.
    if (std::find(list.begin(), list.end(), itemId) == list.end()) list.push_back(itemId);
    // Only an item meant for this player, marked by 1, becomes the gift shown with them.
    if (forMe == 1 && Settings::me) Settings::me->gift = picture;
}

void Core::updateBank(const std::vector<COfferZem>& zem, const std::vector<COfferChips>& chips) {
    screens().closeShop();
    screens().closeBank();
    Settings::OFFERS_ZEM = zem;
    Settings::OFFERS_CHIPS = chips;
}

void Core::onDisconnect(const zem::Event&) {
    if (endTold_) return;
    endTold_ = true;
    screens().showNormalError(Settings::getError("ER03"), ErrorBehaviour::SignInAgain, "ER03");
}

// The client's own logout lets go of the connection before the server answers, so a logout that
// arrives was the server's doing: zem-server logs everyone out as it stops, and logs out an
// account that signed in elsewhere. It is told like a loss; RECONNECT keeps the saved login.
void Core::onServerLogout(const zem::Event& e) { onDisconnect(e); }

void Core::onError(const zem::Event& e) {
    const auto* r = e.data<SfsGenericError>();
    if (!r) return;
    if (r->behavior == CDef::ERR_BHV_FATAL) {
        endTold_ = true;
        screens().showNormalError(Settings::getError(r->id),
                                  r->id == "EC03" ? ErrorBehaviour::LogOut : ErrorBehaviour::SignInAgain, r->id);
    } else if (r->behavior == CDef::ERR_BHV_NORMAL && r->id == CDef::ERR_INVALID_PURCHASE) {
        // A refused purchase leaves the session as it was: the shop lets go of it and closes, and
        // the message (the kind without RECONNECT, as a failed store purchase) just closes.
        Settings::IS_PROCESSING = false;
        screens().closeShop();
        screens().showNormalError(Settings::getError(r->id), ErrorBehaviour::Notice, r->id);
    } else if (r->behavior == CDef::ERR_BHV_NORMAL) {
        screens().showNormalError(Settings::getError(r->id), ErrorBehaviour::SignInAgain, r->id);
    }
}

void Core::onPing(const zem::Event&) {}

void Core::onIOError(const zem::Event&) {
    screens().showNormalError(Q::text("LOGIN_ERROR"), ErrorBehaviour::SignInAgain, "");
}

void Core::onSessionInit(const zem::Event& e) {
    const auto* r = e.data<SfsLoginSessionInit>();
    if (!r) return;
    if (!Settings::me) Settings::me = std::make_shared<Player>();
    Player& me = *Settings::me;
    Settings::FIRST_TIME_ACCOUNT = r->inserted;
    Settings::LOBBY_ROOMS = r->room_types;
    for (size_t i = 0; i < Settings::LOBBY_ROOMS.size(); ++i)
        Settings::LOBBY_ROOMS[i].name = Q::text("ROOM_NAME" + std::to_string(i + 1));
    me.share_name = r->user.share_name;
    me.my_zem = r->user.zem;
    me.avatar = r->user.profile.avatar;
    if (me.avatar.empty()) me.avatar = assetsPath + "assets/others" + resolution() + "/profile-default.png?" + Q::CACHE;
    Settings::SHOP = r->shop;
    Settings::ITEMS = r->user.items_inventory;
    Settings::ITEMS_GARBAGE = r->user.items_garbage;
    Settings::COLLECTIONS = r->collection;
    updateBank(r->bank_zem, r->bank_chips);
    me.premium = r->user.premium;
    me.banned = r->banned;
    me.first_time = r->inserted;
    me.email = r->user.email;
    me.gift = r->user.profile.shop_item;
    Settings::populateProfile(me, r->user.profile);
    Settings::updateLevel(me, r->user.profile.exp_level);
    Settings::updateExp(me, r->user.exp_current, r->user.exp_needed);
    Settings::animateExpBar();
}

void Core::onShopUpdate(const zem::Event& e) {
    const auto* r = e.data<SfsGenericShopUpdate>();
    if (!r) return;
    updateBank(r->bank_zem, r->bank_chips);
    Settings::SHOP = r->shop;
    Settings::COLLECTIONS = r->collection;
    screens().closeShop();
}

void Core::onPurchaseDo(const zem::Event& e) {
    const auto* r = e.data<SfsGenericPurchaseDo>();
    if (!r) return;
    // The processing mark is taken down even when there is no player yet; the money and zem events
    // do the same.
    Settings::IS_PROCESSING = false;
    if (Settings::me) {
        Settings::me->my_total_funds = r->total_funds;
        Settings::me->my_zem = r->zem;
    }
    // The balances above must be in place before this refresh; the item lists follow it.
    updateMoney();
    checkItem(r->my_item_permanent, r->my_item_id, r->my_item, r->for_me);
}

void Core::onMoneyUpdate(const zem::Event& e) {
    const auto* r = e.data<SfsGenericUpdateMoney>();
    if (!r) return;
    if (Settings::me) Settings::me->my_total_funds = r->total_funds;
    Settings::IS_PROCESSING = false;
    screens().animateTotalFunds();
    updateMoney();
}

void Core::onZemUpdate(const zem::Event& e) {
    const auto* r = e.data<SfsGenericUpdateZem>();
    if (!r) return;
    if (Settings::me) Settings::me->my_zem = r->zem;
    screens().animateZem();
    Settings::IS_PROCESSING = false;
    updateMoney();
}

void Core::reset() {
    TARGET = BuildSettings::TARGET;
    path.clear();
    assetsPath.clear();
    data.reset();
    assetsData.reset();
    if (logo) logo->removeFromParent(true);
    logo.reset();
    stateScene.clear();
    resGenCreated = resCreated = false;
    noNetwork_.clear();
    retryTap_.reset();
    configLoader_.reset();
    handlers_.clear();
    if (topLayer_) topLayer_->removeFromParent(true);
    topLayer_.reset();
    services_ = CoreServices();
    endTold_ = false;
}
