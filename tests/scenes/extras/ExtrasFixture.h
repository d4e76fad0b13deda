#pragma once
// The table extras on a headless runtime: the framework fixture (stage without a window,
// manual clock, recording audio), a game-server client on a fake zone connection, and the
// whole client reset around each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../q/QTestFixture.h"
#include "assets/AssetManager.h"
#include "q/QPopup.h"
#include <pugixml.hpp>
#include "Settings.h"
#include "net/FakeZoneClient.h"
#include "q/QEvents.h"
#include "sfs/CClient.h"
#include "sfs/CDef.h"
#include "sfs/records/SfsIngame.h"
#include "sfs/CEvent.h"
#include "social/Fbsocial.h"

struct ExtrasFixture : QFixture {
    zem::net::FakeZoneClient* zone = nullptr;

    void SetUp() override {
        QFixture::SetUp();
        start();
        loadArt();
        Settings::cClient = std::make_unique<CClient>(*stage, timers, [this] {
            auto z = std::make_unique<zem::net::FakeZoneClient>();
            zone = z.get();
            return z;
        });
        Settings::cClient->initClient();
        Settings::me = std::make_shared<Player>();
        Settings::me->uid = "42";
        Settings::me->name = "me";
    }
    void TearDown() override { QFixture::TearDown(); }

    // The table's art set and the language file, as the table group has them.
    void loadArt() {
        zem::AssetManager::Options o;
        o.baseDir = ZEM_ART_DIR;
        o.audio = &audio;
        o.log = [this](const std::string& line) { logs.push_back(line); };
        Q::gameAssetsManager = std::make_unique<zem::AssetManager>(o);
        for (const char* atlas : {"game", "popups", "login"}) {
            Q::gameAssetsManager->enqueue(std::string("textures1024/") + atlas + ".png");
            Q::gameAssetsManager->enqueue(std::string("textures1024/") + atlas + ".xml");
        }
        Q::gameAssetsManager->enqueue(std::string(ZEM_SOURCE_DIR) + "/assets/audio/level_up.mp3");
        Q::gameAssetsManager->loadAllNow();
        // A failed ASSERT leaves only loadArt(), so SetUp still carries on; the message points to
        // the missing art.
        ASSERT_TRUE(Q::getTexture("button-big-register")) << "the art set is built (target art)";
        auto lang = std::make_shared<pugi::xml_document>();
        ASSERT_TRUE(lang->load_file((std::string(ZEM_SOURCE_DIR) + "/assets/lang.xml").c_str()));
        Q::XML_Lang = lang;
        Q::LANG = "En";
        // Popups take their look from these static values, so they have to be set before a test
        // opens one.
        QPopup::BACKGROUNDS = {Q::getTexture("popup-general")};
        QPopup::BTN_CLOSE_DEFAULT_SKIN = Q::getTexture("button-close-popup");
        QPopup::BTN_CLOSE_DOWN_SKIN = Q::getTexture("button-close-popup-pressed");
        // Design units times the art's factor: at 0.5 this makes 850 by 515.
        QPopup::DEFAULT_WIDTH = 1700 * Q::assetsScaleFactor;
        QPopup::DEFAULT_HEIGHT = 1030 * Q::assetsScaleFactor;
        Settings::SOUNDS_FX = true;
    }

    // Advances real time (timers) by ms.
    void advance(int64_t ms) {
        // The clock has to move first, since update() fires what is due by the new time. Tweens
        // are driven separately, by ticks().
        clock.advance(ms);
        timers.update();
    }
    // The chat lines sent to the server (their escaped texts).
    std::vector<std::string> sentChats() const {
        std::vector<std::string> out;
        if (!zone) return out;
        for (const auto& r : zone->requests)
            if (r.cmd == CDef::REQ_CHAT_ROOM && !r.params.empty()) out.push_back(r.params[0]);
        return out;
    }
    void chatArrives(int32_t uid, const std::string& name, const std::string& mess) {
        // Goes out on the stage as an event, the way the client's listeners receive a chat line,
        // without passing through the connection.
        auto rec = std::make_shared<SfsIngameChat>();
        rec->uid = uid;
        rec->username = name;
        rec->mess = mess;
        CEvent::dispatch<SfsIngameChat>(*stage, CEvent::SFS_INGAME_CHAT, rec);
    }
};
