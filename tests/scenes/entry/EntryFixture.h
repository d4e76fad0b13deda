/*
 * Puts the entry screens under test control. SetUp() hangs the two record lists on the screens
 * object and installs it, start() then wires services, stage, art and session together, and
 * sessionInit() feeds the session reply through the stage as an event. After that a test moves
 * time with frame() and ticks(), touches the stage with tap() or down(), move() and up(), and
 * reads the outcome from hooks, forms, logs and zone. start() has to come before sessionInit() and
 * before any use of zone, which is null until the session has asked for its client.
 */
#pragma once
// The entry screens on a headless stage: the built art set and the language file loaded, a
// manual clock, the animation clock advanced by hand, a fake game server behind the session's
// client, the top bar and the registration box real and every other request of the screens
// recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Core.h"
#include "ClientScenes.h"
#include "ServiceConfig.h"
#include "Settings.h"
#include "assets/AssetManager.h"
#include "audio/RecordingAudio.h"
#include "display/EnterFrameEvent.h"
#include "display/Fonts.h"
#include "display/Juggler.h"
#include "display/Stage.h"
#include "net/FakeZoneClient.h"
#include "q/Q.h"
#include "q/QPopup.h"
#include "q/QPopupManager.h"
#include "q/QServices.h"
#include "q/tween/QTweenManager.h"
#include "scenes/gui/TopBar.h"
#include "scenes/popups/Bank.h"
#include "sfs/CDef.h"
#include "sfs/CEvent.h"
#include "storage/Preferences.h"
#include "support/TestHost.h"
#include "support/ClientFixture.h"
#include "time/Clock.h"
#include "time/TimerService.h"
#include "ui/TouchClaim.h"

// What the entry screens ask of the popups, the account service and analytics, as the tests
// read it: short notes in `hooks` ("bank 0", "event Lobby_play_btn_nomoney", "guest") and the
// forms' fields in `forms`. The rest is recorded only, or passed on where the fixture says.
struct EntryScreens : RecordingScreens {
    using RecordingScreens::RecordingScreens;
    // Not owned. While it is null a call still reaches the recording base, only the note is
    // dropped.
    std::vector<std::string>* hooks = nullptr;
    // Pairs of form kind ("login", "register" or "forgot") and its fields, in the order the forms
    // were sent. Not owned, and null is allowed here too.
    std::vector<std::pair<std::string, zem::FieldList>>* forms = nullptr;

    void note(const std::string& s) {
        if (hooks) hooks->push_back(s);
    }
    void showGuestPopup() override {
        RecordingScreens::showGuestPopup();
        note("guest");
    }
    void facebookLogin() override {
        RecordingScreens::facebookLogin();
        note("facebook");
    }
    void inviteFriends(const std::string& p) override {
        RecordingScreens::inviteFriends(p);
        note("invite " + p);
    }
    void showBank(int tab) override {
        RecordingScreens::showBank(tab);
        note("bank " + std::to_string(tab));
    }
    void buyExternal(const std::string& id) override {
        RecordingScreens::buyExternal(id);
        note("buy " + id);
    }
    void showShop(int c) override {
        RecordingScreens::showShop(c);
        note("shop " + std::to_string(c));
    }
    void showProfile(int tab) override {
        RecordingScreens::showProfile(tab);
        note("profile " + std::to_string(tab));
    }
    void showLeaderboard() override {
        RecordingScreens::showLeaderboard();
        note("leaderboard");
    }
    void showSettings() override {
        RecordingScreens::showSettings();
        note("settings");
    }
    void showFirstTime() override {
        RecordingScreens::showFirstTime();
        note("firstTime");
    }
    // The cast keeps the note short and exact to compare: 2500.0 becomes "freeBonus 2500", where
    // std::to_string of the double would give "2500.000000". A fraction is cut off.
    void showFreeBonus(double c) override {
        RecordingScreens::showFreeBonus(c);
        note("freeBonus " + std::to_string(static_cast<int>(c)));
    }
    void sendFbEvent(const std::string& n) override {
        RecordingScreens::sendFbEvent(n);
        note("event " + n);
    }
    void openUrl(const std::string& u, const std::string& w) override {
        RecordingScreens::openUrl(u, w);
        note("open " + u + " " + w);
    }
    // The three forms go to `forms` alone and leave no note, so a test comparing the whole of
    // `hooks` is not disturbed by them.
    void doLogin(const zem::FieldList& f) override {
        RecordingScreens::doLogin(f);
        if (forms) forms->push_back({"login", f});
    }
    void doRegister(const zem::FieldList& f) override {
        RecordingScreens::doRegister(f);
        if (forms) forms->push_back({"register", f});
    }
    void doForgotPassword(const zem::FieldList& f) override {
        RecordingScreens::doForgotPassword(f);
        if (forms) forms->push_back({"forgot", f});
    }
};

class EntryTest : public ClientFixture {
protected:
    // The pointers are set before the install, so a call arriving through the installed screens
    // already finds both lists.
    void SetUp() override {
        ClientFixture::SetUp();
        entryScreens.hooks = &hooks;
        entryScreens.forms = &forms;
        Screens::install(&entryScreens);
    }
    // The whole client back to its defaults in the middle of a test (the fixture's screens stay).
    static void resetAll() { ClientState::reset(); }

    // Starts everything on a stage of that size; the session has the local player `me`.
    void start(float w = 1024, float h = 768) {
        CoreServices s;
        s.timers = &timers;
        s.preferences = &prefs;
        // The session owns the client it gets from here, and the fixture keeps only a raw pointer
        // to look inside. Each call overwrites `zone`, so it refers to the client made last.
        s.zoneClients = [this] {
            auto z = std::make_unique<zem::net::FakeZoneClient>();
            zone = z.get();
            return z;
        };
        ClientScenes::registerAll();
        Core::start(s);  // the scene kinds
        zem::Fonts::ensureRegistered();
        stage->setSize(w, h);
        Q::BIG_RESOLUTION = 9999;
        Q::DESIGN_RESOLUTION = {2048, 1536};
        host.session = &Core::host();
        QServices::timers = &timers;
        QPlatform p;
        p.stage = stage;
        p.juggler = &juggler;
        p.timers = &timers;
        p.audio = &audio;
        p.assetsDir = ZEM_ART_DIR;
        Q::start(p, host);
        loadArt();
        Settings::DEBUG_MODE = false;
        Settings::onInit();
        Core::registerHandlers(*stage);
        Core::initClient(stage.get());
        Settings::cClient->setValues("0", "0");
        Settings::cClient->doConnect();
        Settings::cClient->poll();
        // Drops whatever the connect above sent, so that a test can expect an exact number of
        // requests of its own. The line also relies on the factory having run by now, since it
        // reads through `zone`.
        zone->requests.clear();
        // The screens' notes count from here.
        hooks.clear();
        forms.clear();
    }

    // Every texture of the art set in one group, and the language file.
    static void loadArt() {
        // An atlas needs both its .xml and its .png, so the first loop queues them in pairs. The
        // pictures of the second loop stand alone and have no description file.
        zem::AssetManager::Options o;
        o.baseDir = ZEM_ART_DIR;
        Q::geeralAssetsManager = std::make_unique<zem::AssetManager>(o);
        for (const char* a : {"preloader", "popups", "game", "cards", "login"}) {
            Q::geeralAssetsManager->enqueue(std::string("textures1024/") + a + ".xml");
            Q::geeralAssetsManager->enqueue(std::string("textures1024/") + a + ".png");
        }
        for (const char* b : {"background-floor-general", "wrapper-list-lobby"})
            Q::geeralAssetsManager->enqueue(std::string("textures1024/big/") + b + ".png");
        Q::geeralAssetsManager->enqueue("others1024/avatar.jpg");
        Q::geeralAssetsManager->enqueue(ZEM_LANG_FILE);
        // Loads the whole queue before going on. The language document is fetched from the manager
        // on the next line, so it has to be there by then.
        Q::geeralAssetsManager->loadAllNow();
        Q::XML_Lang = Q::geeralAssetsManager->getXml("lang");
        // The starting language of each test. Since start() calls this method, a test that wants
        // another language must set it after start().
        Q::LANG = "En";
    }

    // A session-init reply with ten families (stakes 50, 100, ... tax = 20 x stake).
    void sessionInit(const std::string& uid = "77", double funds = 5000) {
        // In these tests a uid with a leading minus, such as "-5", stands for a guest and "77" for
        // a registered player.
        SfsLoginSessionInit r;
        r.user.profile.uid = uid;
        r.user.profile.username = "ann";
        r.user.profile.exp_level = 12;
        r.user.zem = 35;
        r.user.exp_current = 456;
        r.user.exp_needed = 1000;
        for (int i = 0; i < 10; ++i) {
            CRoomType t;
            // The stake grows with the square of the position: 50, 200, 450 and so on up to 50 x
            // 10 x 10 = 5,000. The tax is then 1,000, 4,000, 9,000 up to 100,000. With the player
            // count equal to the index, each row of the lobby has its own values and a mix-up
            // shows.
            t.stake = 50 * (i + 1) * (i + 1);
            t.tax = 20.0 * t.stake;
            t.players = i;
            r.room_types.push_back(t);
        }
        send(CEvent::SFS_LOGIN_SESSION_INIT, r);
        // Written after the event has been handled, so the handlers cannot replace the amount the
        // test asked for.
        Settings::me->my_total_funds = funds;
    }

    // Moves the record into one shared constant object, which the listeners read together. The
    // event name and T have to belong together, as the name alone does not carry the record's
    // type.
    template <class T>
    void send(const char* type, T record) {
        stage->dispatch<T>(type, std::make_shared<const T>(std::move(record)));
    }

    // One step is 1/60 s, first for the juggler and then as an enter-frame event, so frame(5) is
    // about 0.083 s. It does not advance `clock`, and it does not call the tween manager, which
    // ticks() is for.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            juggler.advanceTime(1.0 / 60);
            zem::EnterFrameEvent e(1.0 / 60);
            stage->dispatchEvent(e);
        }
    }
    // Counts updates, not seconds: one call of the tween manager per tick, with no frame event in
    // between.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) QTweenManager::onUpdate();
    }
    // The centre of an element in stage coordinates.
    static zem::Point centre(const zem::DisplayObject& e) {
        const zem::Rect b = e.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    static zem::Rect bounds(const zem::DisplayObject& e) { return e.getBounds(nullptr); }
    // Touch times must go forward. A press comes half a second after the previous touch event,
    // while moves and releases follow after 0.05 s, so a tap is short and two taps lie well apart.
    void down(zem::Point p) { stage->touchBegan(0, p.x, p.y, now += 0.5); }
    void move(zem::Point p) { stage->touchMoved(0, p.x, p.y, now += 0.05); }
    void up(zem::Point p) { stage->touchEnded(0, p.x, p.y, now += 0.05); }
    // The stage is given only a point, not the element, so the touch goes to whatever is hit at
    // the centre of its bounds. An element that is covered there does not get the tap.
    void tap(const zem::DisplayObject& e) {
        const auto p = centre(e);
        down(p);
        up(p);
    }
    // Compares the whole note, arguments included: "bank" does not match "bank 0". logged() below
    // looks for a part of a line instead.
    bool has(const std::string& hook) const { return std::find(hooks.begin(), hooks.end(), hook) != hooks.end(); }
    bool logged(const std::string& part) const {
        for (const auto& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // The scene opened last is at the back of the list. Null when no scene is open.
    std::shared_ptr<QScene> top() const { return Q::scenes().empty() ? nullptr : Q::scenes().back(); }
    bool sceneOpen(const std::string& id) const { return Q::scene(id) != nullptr; }

    // Declared before `timers`, which is constructed from it. Members are built in order of
    // declaration and destroyed in reverse, so the clock outlives its user.
    zem::ManualClock clock;
    zem::TimerService timers{clock};
    zem::Juggler juggler;
    zem::RecordingAudio audio;
    zem::MemoryPreferences prefs;
    std::shared_ptr<zem::Stage> stage = zem::Stage::create(1024, 768);
    zem::net::FakeZoneClient* zone = nullptr;
    TestHost host;
    // Another name for the host's own list, so `host` has to be declared above it.
    std::vector<std::string>& logs = host.logs;
    std::vector<std::string> hooks;
    // The calls named in the list are the ones handed on to realScreens, which keeps the top bar's
    // figures and the registration box working.
    EntryScreens entryScreens{
        &realScreens,
        {"refreshBalances", "animateTotalFunds", "animateZem", "refreshLevel", "setLevelBar", "openRegistration"}};
    std::vector<std::pair<std::string, zem::FieldList>> forms;
    // The time stamp of the last touch event. It is separate from `clock`, and start() does not
    // set it back, so it keeps rising when a test starts the client several times.
    double now = 0;
};
