#pragma once
// The table on a headless stage: the runtime with the built art set and a recording audio
// backend, a manual clock, and a CClient on a fake zone connection through which the tests
// feed the server's replies as value lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Core.h"
#include "Settings.h"
#include "assets/AssetManager.h"
#include "audio/RecordingAudio.h"
#include "display/ColorMatrixFilter.h"
#include "display/Juggler.h"
#include "display/Stage.h"
#include "net/FakeZoneClient.h"
#include "q/Q.h"
#include "q/QServices.h"
#include "q/tween/QTweenManager.h"
#include "scenes/Game.h"
#include "scenes/game/TableKit.h"
#include "sfs/CDef.h"
#include "sfs/CEvent.h"
#include "support/TestHost.h"
#include "support/ClientFixture.h"
#include "time/Clock.h"
#include "time/TimerService.h"

namespace tabletest {

using Values = std::vector<std::string>;

// Lets a test write a message as groups, such as one seat and then its profile, though the client
// receives a single flat list.
inline Values concat(std::initializer_list<Values> parts) {
    Values out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A player profile as the server lists it (no avatar, no gift).
inline Values profile(const std::string& uid, const std::string& name) {
    return {uid,    name,  "",   "15000", "x", "y",  "z", "2020-01-02", "0",    "0", "3000",
            "9000", "120", "45", "2",     "7", "12", "",  "0",          "skip", ""};
}

class TableTest : public ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        // The table seats everybody of a join reply itself.
        passScreensOn({"joinTable"});
        QServices::timers = &timers;
        start(width, height);
    }
    void TearDown() override {
        joinSub = zem::Subscription();
        game.reset();
        ClientFixture::TearDown();
    }

    void start(float w, float h) {
        stage->setSize(w, h);
        Q::BIG_RESOLUTION = 9999;
        Q::DESIGN_RESOLUTION = {2048, 1536};
        QPlatform p;
        p.stage = stage;
        p.juggler = &juggler;
        p.timers = &timers;
        p.audio = &audio;
        p.assetsDir = ZEM_ART_DIR;
        Q::start(p, host);
        loadArt();
        Settings::filter2 = zem::ColorMatrixFilter::greyed();
        Settings::SOUNDS_FX = true;
        Settings::me = std::make_shared<Player>();
        Settings::me->uid = "42";
        Settings::me->name = "Mia";
        Settings::me->playerName = "Mia";
        Settings::me->my_total_funds = 100000;
        Settings::cClient = std::make_unique<CClient>(*stage, timers, [this] {
            auto z = std::make_unique<zem::net::FakeZoneClient>();
            zone = z.get();
            return z;
        });
        Settings::cClient->initClient();
        Settings::cClient->setValues("42", "tok");
        Settings::cClient->doConnect();
        Settings::cClient->poll();
        Game::registerScene();
        // The session's join flow: the join reply opens a fresh table and seats everybody.
        joinSub = stage->addEventListener(CEvent::SFS_LOBBY_JOIN_GAME, [this](zem::Event& e) {
            Settings::onJoinGame(e);
            game = std::dynamic_pointer_cast<Game>(Q::scene("Game"));
        });
        game = std::dynamic_pointer_cast<Game>(Q::changeScene("Game"));
        ASSERT_TRUE(game);
    }

    void loadArt() {
        zem::AssetManager::Options o;
        o.baseDir = ZEM_ART_DIR;
        o.audio = &audio;
        o.log = [this](const std::string& line) { logs.push_back(line); };
        Q::gameAssetsManager = std::make_unique<zem::AssetManager>(o);
        for (const char* atlas : {"game", "cards", "popups"}) {
            Q::gameAssetsManager->enqueue(std::string("textures1024/") + atlas + ".png");
            Q::gameAssetsManager->enqueue(std::string("textures1024/") + atlas + ".xml");
        }
        for (const char* big : {"background-floor-general", "room-table", "user-actions-bg-lobby"})
            Q::gameAssetsManager->enqueue(std::string("textures1024/big/") + big + ".png");
        for (const char* s :
             {"bet_jos", "bet_win", "carte_intoarce", "check", "fold", "impart_carti", "rand_jucator", "win"})
            Q::gameAssetsManager->enqueue(std::string(ZEM_SOURCE_DIR) + "/assets/audio/" + s + ".mp3");
        Q::gameAssetsManager->loadAllNow();
        ASSERT_TRUE(Q::getTexture("card-back"))
            << "the art set is built (target art): " << ::testing::PrintToString(logs);
        auto lang = std::make_shared<pugi::xml_document>();
        ASSERT_TRUE(lang->load_file((std::string(ZEM_SOURCE_DIR) + "/assets/lang.xml").c_str()));
        Q::XML_Lang = lang;
        Q::LANG = Settings::LANG = language;
    }

    // One reply of the server, delivered through the client.
    void reply(const std::string& code, const Values& values) {
        // The frame is code, -1, value count, values: reply("M011", {"8", "true"}) injects M011,
        // -1, 2, 8, true.
        Values framed{code, "-1", std::to_string(values.size())};
        framed.insert(framed.end(), values.begin(), values.end());
        zone->injectReply(framed);
        Settings::cClient->poll();
    }
    void advance(int64_t ms) {
        // The clock jumps in one step and the timers are updated once. Tweens don't move here, so
        // a test that waits for both also calls ticks().
        clock.advance(ms);
        timers.update();
    }
    static void ticks(int n) {
        for (int i = 0; i < n; ++i) QTweenManager::onUpdate();
    }
    // The commands sent since the last call, with their values.
    std::vector<zem::net::FakeZoneClient::Request> sent() {
        auto out = zone->requests;
        zone->requests.clear();
        return out;
    }
    int played(const std::string& sound) const {
        int n = 0;
        for (const auto& name : audio.played()) n += name == sound;
        return n;
    }
    // Whether an image shows the named texture of the art set.
    static bool shows(const std::shared_ptr<zem::Image>& img, const std::string& name) {
        // Textures cut from one atlas share a source, so the region's corner tells them apart. A
        // missing image or an unknown name gives false.
        auto t = Q::getTexture(name);
        const auto& u = img ? img->texture() : nullptr;
        return t && u && t->source() == u->source() && t->region().x == u->region().x && t->region().y == u->region().y;
    }
    // Seats count from 1 and cells from 0, so seat 5 is cells[4]; at() throws for a number outside
    // the table.
    Cell& seat(int n) { return *game->cells.at(n - 1); }
    // Goes straight to the click handler without a hit test, so even a hidden or covered target
    // receives the tap.
    void tap(const std::shared_ptr<zem::DisplayObject>& target) { game->onClick(target); }

    // Seats Ann at 2 and Bob at 8, the local player at 5; the table in its countdown.
    void joinThree(const std::string& roomState = "1") {
        reply("M009", concat({{"skip", "5", "true", "5000", "2", "2", "true", "3000", "false"},
                              profile("7", "Ann"),
                              {"8", "true", "4000", "false"},
                              profile("9", "Bob"),
                              {"55", roomState, "3", "9", "100"}}));
        zone->requests.clear();
    }
    // Hand start, deal (Ann deals; Mia 50, Bob 100 forced) and the first turn, Ann's.
    void dealThree() {
        reply("M012", {"5", "3", "2", "3000", "5", "5000", "8", "4000", "0", "0", "0"});
        reply("MG01",
              {"2", "-1", "3000", "0", "-1", "-1", "4950", "50", "-1", "-1", "3900", "100", "-1", "-1", "_AS", "10H"});
    }

    float width = 1024, height = 768;
    std::string language = "En";  // the table's texts, set before SetUp
    zem::ManualClock clock;
    zem::TimerService timers{clock};
    zem::Juggler juggler;
    zem::RecordingAudio audio;
    std::shared_ptr<zem::Stage> stage = zem::Stage::create(1024, 768);
    zem::net::FakeZoneClient* zone = nullptr;
    std::shared_ptr<Game> game;
    TestHost host;
    std::vector<std::string>& logs = host.logs;
    zem::Subscription joinSub;
};

}  // namespace tabletest
