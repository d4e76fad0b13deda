#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Core.h"
#include "ClientScenes.h"
#include "ServiceConfig.h"
#include "Settings.h"
#include "events/EventDispatcher.h"
#include "net/FakeZoneClient.h"
#include "q/Q.h"
#include "q/QServices.h"
#include "scenes/popups/Bank.h"
#include "sfs/CDef.h"
#include "storage/Preferences.h"
#include "time/Clock.h"
#include "support/ClientFixture.h"
#include "time/TimerService.h"

// Core and Settings on fakes: a manual clock, in-memory preferences, a plain event target, a
// fake zone client per CClient and recording screens. The whole client goes back to its
// defaults around each test.
class AppTest : public ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        CoreServices s;
        s.timers = &timers;
        s.preferences = &prefs;
        s.zoneClients = [this] {
            auto z = std::make_unique<zem::net::FakeZoneClient>();
            zone = z.get();
            return z;
        };
        ClientScenes::registerAll();
        Core::start(s);  // no stage: nothing starts but the scene kinds
    }
    // Loads a language document with the given entries of "En" and makes it current.
    static void setTexts(const std::vector<std::pair<std::string, std::string>>& entries) {
        auto doc = std::make_shared<pugi::xml_document>();
        auto lang = doc->append_child("Language").append_child("En");
        for (const auto& [k, v] : entries) lang.append_child(k.c_str()).append_attribute("value") = v.c_str();
        Q::XML_Lang = doc;
        Q::LANG = "En";
    }

    static pugi::xml_document parse(const std::string& text) {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(text.c_str()));
        return doc;
    }

    // A client on the plain target, connected and logged in.
    void connectClient() {
        Core::initClient(&target);
        ASSERT_TRUE(Settings::cClient);
        Settings::cClient->setValues("0", "0");
        Settings::cClient->doConnect();
        Settings::cClient->poll();
        zone->requests.clear();
    }

    zem::ManualClock clock;
    zem::TimerService timers{clock};
    zem::MemoryPreferences prefs;
    zem::EventDispatcher target;
    zem::net::FakeZoneClient* zone = nullptr;
};
