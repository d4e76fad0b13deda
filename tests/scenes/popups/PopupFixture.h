/*
 * Builds the state a popup test starts from and gives it the tools to drive one. SetUp runs in a
 * fixed order: screens and services first, then Q with its art and language, then the Settings
 * values, and last the zone client, whose connection is polled once. Tests then open popups with
 * show(), let time pass with wait(), touch the stage, and read the effects from commands(), calls
 * and the picture request lists. Much of the state lives in statics of Settings, Q and QServices
 * that point back into the fixture's members.
 */
#pragma once
// Popups on a headless stage: the real art set and language file, a manual clock, in-memory
// preferences, a fake zone client behind CClient, a fake HTTP transport and pictures that
// arrive at once as plain textures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Core.h"
#include "ClientScenes.h"
#include "Settings.h"
#include "android/BuyIn.h"
#include "assets/AssetManager.h"
#include "display/EnterFrameEvent.h"
#include "display/Juggler.h"
#include "display/Stage.h"
#include "http/FakeTransport.h"
#include "http/HttpClient.h"
#include "net/FakeZoneClient.h"
#include "q/Q.h"
#include "q/QPopup.h"
#include "q/QPopupManager.h"
#include "q/QServices.h"
#include "q/tween/QTweenManager.h"
#include "scenes/popups/Bank.h"
#include "scenes/popups/PopupKit.h"
#include "scenes/popups/Popups.h"
#include "scenes/popups/Shop.h"
#include "scenes/popups/Top.h"
#include "sfs/CDef.h"
#include "social/Fbsocial.h"
#include "ServedPictures.h"
#include "social/SocialHooks.h"
#include "storage/Preferences.h"
#include "support/ClientFixture.h"
#include "time/Clock.h"
#include "time/TimerService.h"
#include "ui/TouchClaim.h"

// The logouts and analytics events the popups ask for, as the tests read them ("finalDoLogOut",
// "normalLogout", "fb:NAME"); the rest is recorded, or passed on where the fixture says.
struct PopupScreens : RecordingScreens {
    using RecordingScreens::RecordingScreens;
    // Null until the fixture points it at its own list; while it is null the overrides below still
    // run their base version and simply add no entry.
    std::vector<std::string>* calls = nullptr;
    void finalDoLogOut() override {
        RecordingScreens::finalDoLogOut();
        if (calls) calls->push_back("finalDoLogOut");
    }
    void normalLogout() override {
        RecordingScreens::normalLogout();
        if (calls) calls->push_back("normalLogout");
    }
    void sendFbEvent(const std::string& name) override {
        RecordingScreens::sendFbEvent(name);
        if (calls) calls->push_back("fb:" + name);
    }
};

class PopupTest : public ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        // The popups the session opens and closes are the real ones; the account requests land
        // in `calls`.
        popupScreens.calls = &calls;
        Screens::install(&popupScreens);
        CoreServices s;
        s.timers = &timers;
        s.preferences = &prefs;
        // The raw pointer is taken before ownership leaves with the returned unique_ptr, so zone
        // only borrows: it is good for as long as the client that received the object keeps it. A
        // second call would repoint zone at the newer fake.
        s.zoneClients = [this] {
            auto z = std::make_unique<zem::net::FakeZoneClient>();
            zone = z.get();
            return z;
        };
        ClientScenes::registerAll();
        Core::start(s);
        Q::BIG_RESOLUTION = 9999;
        // Twice the 1024x768 stage on both axes, so design and stage share the 4:3 shape.
        Q::DESIGN_RESOLUTION = {2048, 1536};
        QPlatform p;
        p.stage = stage;
        p.juggler = &juggler;
        p.timers = &timers;
        p.assetsDir = ZEM_ART_DIR;
        Q::start(p, Core::host());
        QServices::timers = &timers;
        QServices::http = &http;
        const std::string art = std::string(ZEM_ART_DIR) + "/textures1024/";
        Q::geeralAssetsManager->enqueue({art + "popups.xml", art + "popups.png", art + "game.xml", art + "game.png",
                                         art + "cards.xml", art + "cards.png", art + "login.xml", art + "login.png"});
        Q::geeralAssetsManager->loadAllNow();
        auto doc = std::make_shared<pugi::xml_document>();
        doc->load_file(ZEM_LANG_FILE);
        Q::XML_Lang = doc;
        Q::LANG = Settings::LANG = "En";
        // The values below are written after onInit so that they stand over whatever it leaves
        // behind.
        Settings::onInit();
        Settings::CURRENCY = "$";
        Settings::GAME_STATE = "lobby";
        Settings::REPORT_LINK = "http://127.0.0.1:9/report/";
        Settings::me->uid = "42";
        Settings::me->name = Settings::me->playerName = "Ana";
        Settings::me->my_total_funds = 100000;
        Settings::me->my_zem = 30;
        Settings::me->position = -1;
        Core::initClient(Q::stage.get());
        Settings::cClient->setValues("0", "0");
        Settings::cClient->doConnect();
        Settings::cClient->poll();
        // zone is dereferenced without a check, so the factory above must have run by now.
        // Clearing the list drops what connecting sent, and a test sees only the requests it
        // caused itself.
        zone->requests.clear();
        // done is called before the handler returns, so a popup gets its texture in the middle of
        // its own request. The names are kept so that a test can check what was asked for.
        pictures.onItem = [this](const std::string& name, PopupKit::Picture done) {
            itemRequests.push_back(name);
            done(zem::Texture::solid(100, 100, 0x3366CCFF));
        };
        pictures.onAchievement = [this](const std::string& code, PopupKit::Picture done) {
            achRequests.push_back(code);
            done(zem::Texture::solid(80, 80, 0xCC9933FF));
        };
        // done is never called here: an avatar stays pending for the whole test.
        pictures.onAvatar = [](const std::string&, PopupKit::Picture) {};
        PopupKit::usePictures(&pictures);
    }

    // Real time and tween time move on together: ms of timers, then enough frames for tweens.
    void wait(int64_t ms) {
        // Time moves in whole steps of 10 ms, rounded up: wait(25) makes three steps and advances
        // the clock by 30 ms, wait(0) makes none. The clock goes first, so a timer falling due in
        // a step fires in that step, before the tweens update.
        for (int64_t t = 0; t < ms; t += 10) {
            clock.advance(10);
            timers.update();
            QTweenManager::onUpdate();
        }
    }
    template <class T>
    std::shared_ptr<T> show(std::shared_ptr<T> popup) {
        // The 600 ms that follow are 60 steps of wait(), and the same pointer comes back so that a
        // test can create and open a popup in one expression.
        QPopupManager::showPopup(popup);
        wait(600);
        return popup;
    }
    template <class T>
    static T* open() {
        // A negative index means that no such popup is open, and gives null. The pointer is
        // borrowed from the list of open popups and must not outlive the popup.
        int i = QPopup::checkPopup<T>();
        return i < 0 ? nullptr : dynamic_cast<T*>(QPopup::opens[size_t(i)]);
    }
    std::vector<std::string> commands() const { return zone ? zone->sentCommands() : std::vector<std::string>{}; }
    // Touch times come from now, in seconds, which wait() does not move. A first tap is stamped
    // 0.5 for down and 0.55 for up, and the next down 1.05, so stamps always rise and taps stay
    // half a second apart.
    void down(float x, float y) { stage->touchBegan(0, x, y, now += 0.5); }
    void move(float x, float y) { stage->touchMoved(0, x, y, now += 0.05); }
    void up(float x, float y) { stage->touchEnded(0, x, y, now += 0.05); }
    // Centre of an element on the stage.
    static zem::Point centre(const zem::DisplayObject& o) {
        auto r = o.getBounds(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    // Order matters from here on: timers is built on clock and http on transport, so each must be
    // declared after the object it refers to, which also makes it go first on destruction.
    zem::ManualClock clock;
    zem::TimerService timers{clock};
    zem::Juggler juggler;
    std::shared_ptr<zem::Stage> stage = zem::Stage::create(1024, 768);
    zem::MemoryPreferences prefs;
    zem::FakeTransport transport;
    zem::HttpClient http{transport};
    zem::net::FakeZoneClient* zone = nullptr;
    ServedPictures pictures;
    std::vector<std::string> itemRequests, achRequests, calls;
    PopupScreens popupScreens{&realScreens,
                              {"showNormalError", "showGuestPopup", "closeShop", "closeBank", "closeProfile"}};
    double now = 0;
};
