#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "events/EventDispatcher.h"
#include "sfs/CClient.h"
#include "sfs/records/CItem.h"

class QHost;
class QurlLoader;
namespace pugi {
class xml_document;
}
namespace zem {
class Application;
class Audio;
class Container;
class Device;
class HostingPage;
class Juggler;
class Preferences;
class Stage;
class TextField;
class TimerService;
}  // namespace zem

// What Core runs on. The application fills it from the real platform; tests from fakes.
struct CoreServices {
    std::shared_ptr<zem::Stage> stage;
    zem::TimerService* timers = nullptr;
    zem::Juggler* juggler = nullptr;
    zem::Audio* audio = nullptr;
    zem::Application* application = nullptr;  // the window; none in tests
    zem::Preferences* preferences = nullptr;  // the saved preferences
    zem::Device* device = nullptr;
    zem::HostingPage* page = nullptr;
    CClient::ZoneClientFactory zoneClients;  // a fresh game-server connection per CClient
    std::string assetsDir = ".";             // the application's folder (art set, manifests, language file)
    std::string configBase;                  // the configuration server; ends in "/cfg/"
    std::string crashFolder;                 // where crash reports go; empty: no crash reporter
    std::string historyFolder;               // where the hands seen are kept; empty: for the run only
};

// The application's entry: shows the logo, fetches and applies the configuration, restores the
// preferences, starts the framework, loads the manifest and the resource groups, moves between
// first start, lobby, table and welcome, and keeps the handlers of the session-wide events.
class Core {
public:
    // State.
    static std::string TARGET;
    static std::string path;
    static std::string assetsPath;
    static std::shared_ptr<pugi::xml_document> data;
    static std::shared_ptr<pugi::xml_document> assetsData;
    static std::shared_ptr<zem::Container> logo;
    static std::string stateScene;
    static bool resGenCreated;
    static bool resCreated;

    // Construction: device settings, scene kinds, then onInit.
    static void start(CoreServices services);
    static const CoreServices& services() { return services_; }
    // The session's answers to the framework; Core starts the runtime with them.
    static QHost& host();

    // A fresh game-server client on target (the stage when none) into Settings::cClient.
    static void initClient(zem::EventDispatcher* target = nullptr);
    static void loadInfo();
    static void saveInfo();
    // assetsPath + path of every asset of the manifest group, then assetsPath + each extra path.
    static std::vector<std::string> getAssets(const std::string& group, const std::vector<std::string>& extra = {});
    static void createPreloader();
    static void createResources();
    static void createGameResources();
    static void gameAssetsComplete();
    static void assetsComplete();
    static void backToLobby();
    static void backToWelcome();
    static void updateMoney();
    static void checkItem(bool permanent, int32_t itemId, const std::string& picture, int32_t forMe);
    static void updateBank(const std::vector<COfferZem>& zem, const std::vector<COfferChips>& chips);

    // Start-up steps, in order.
    static void onInit();
    static void loadPrimaryData();
    // The configuration address for a target: base + target + its suffix.
    static std::string configPath(const std::string& base, const std::string& target);
    static void onNetworkError();
    // Parses and applies the configuration, overlays the preferences and starts the framework;
    // false (with a log line) when the text is not a configuration document.
    static bool onConfigLoaded(const std::string& text);
    // Applies a parsed configuration document to the services.
    static void applyConfig(const pugi::xml_document& doc);
    static void onCreate();
    static void loadAssets();
    // The manifest's address for the framework's asset resolution.
    static std::string manifestPath();
    static bool onManifestLoaded(const std::string& text);
    // Whether the no-network message is on screen.
    static bool noNetworkShown() { return noNetwork_.size() == 2; }

    // The session-wide handlers, subscribed on target by onCreate.
    static void registerHandlers(zem::EventDispatcher& target);
    static void onDisconnect(const zem::Event& e);
    static void onServerLogout(const zem::Event& e);
    static void onError(const zem::Event& e);
    static void onPing(const zem::Event& e);
    static void onIOError(const zem::Event& e);
    static void onSessionInit(const zem::Event& e);
    static void onShopUpdate(const zem::Event& e);
    static void onPurchaseDo(const zem::Event& e);
    static void onMoneyUpdate(const zem::Event& e);
    static void onZemUpdate(const zem::Event& e);

    // Back to the defaults, for tests (the framework is not touched).
    static void reset();

private:
    static void showLogo();
    static void removeNoNetwork();
    static void bringTopLayerUp();

    static CoreServices services_;
    static std::shared_ptr<zem::Container> topLayer_;
    static std::vector<std::shared_ptr<zem::TextField>> noNetwork_;
    static zem::Subscription retryTap_;
    static std::unique_ptr<QurlLoader> configLoader_;
    static zem::SubscriptionBag handlers_;
    // The player has been told that this connection's session is over (a fatal error such as the
    // maintenance notice, or the loss itself): a later logout or loss adds no second popup.
    static bool endTold_;
};
