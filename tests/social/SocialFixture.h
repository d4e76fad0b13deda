#pragma once
// The account and store services over a fake HTTP transport, a memory credential store and the
// scripted Facebook and store; the fixture is the session the services ask, and writes down
// every request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "android/BuyIn.h"
#include "android_ios/ActionMap.h"
#include "android_ios/AdMobCore.h"
#include "android_ios/Analytics.h"
#include "billing/ScriptedStore.h"
#include "events/EventDispatcher.h"
#include "http/FakeTransport.h"
#include "http/HttpClient.h"
#include "http/UrlEncoding.h"
#include "q/QServices.h"
#include "social/Fbsocial.h"
#include "social/ScriptedFacebook.h"
#include "social/SocialEvents.h"
#include "social/SocialHooks.h"
#include "social/SocialSession.h"
#include "storage/MemoryCredentialStore.h"
#include "support/ClientFixture.h"
#include "time/Clock.h"

struct SocialFixture : ClientFixture, SocialSession {
    static constexpr const char* AUTH = "http://127.0.0.1:8080/auth/";
    zem::FakeTransport transport;
    zem::HttpClient http{transport};
    zem::MemoryCredentialStore credentials;
    zem::ScriptedFacebook fb;
    zem::ScriptedStore store;
    zem::EventDispatcher stage;
    zem::ManualClock wallClock{1700000000123};

    struct Connect {
        std::string uid, token;
    };
    std::vector<Connect> connects;
    std::vector<std::pair<std::string, std::string>> errors;  // text, behaviour
    std::vector<std::string> scenes;
    int leaves = 0;
    int dailyBonuses = 0;
    std::vector<std::string> logs;
    std::vector<std::string> heard;  // social events dispatched on the stage

    void SetUp() override {
        ClientFixture::SetUp();
        listeners_.clear();
        QServices::http = &http;
        QServices::wallClock = &wallClock;
        SocialHooks::facebook = &fb;
        SocialHooks::billing = &store;
        SocialHooks::credentials = &credentials;
        SocialSession::install(this);
        Fbsocial::SERVER_SOCIAL_PATH = AUTH;
        for (const char* type :
             {"ON_ERROR", "ON_LOGIN", "ON_AUTO_LOGIN", "ON_AUTO_LOGIN_ERROR", "ON_AUTH", "ON_REGISTER",
              "ON_REGISTER_ERROR", "ON_FORGOT", "ON_FORGOT_ERROR", "ON_SERVER_DATA_ERROR", "ON_LOGIN_ERROR"})
            listeners_.add(stage.addEventListener(type, [this](const zem::Event& e) { heard.push_back(e.type()); }));
    }
    void TearDown() override {
        listeners_.clear();
        ClientFixture::TearDown();
    }

    // What the services ask of the session, written down.
    void connect(const std::string& u, const std::string& t) override { connects.push_back({u, t}); }
    void showError(const std::string& text, ErrorBehaviour b) override { errors.emplace_back(text, behaviourName(b)); }
    std::string getError(const std::string& id) override { return "err:" + id; }
    std::string text(const std::string& key) override { return "txt:" + key; }
    void changeScene(const std::string& s) override { scenes.push_back(s); }
    void leaveGameServer() override { ++leaves; }
    void dailyBonus() override { ++dailyBonuses; }
    void log(const std::string& l) override { logs.push_back(l); }
    // Every static of the client back to its start in the middle of a test (a new process).
    static void resetAll() { ClientState::reset(); }

    // Runs HTTP replies and extension results until nothing more happens.
    void pump() {
        for (int i = 0; i < 20; ++i) {
            const size_t before = transport.requests().size();
            transport.poll();
            const int ran = fb.poll() + store.poll();
            if (ran == 0 && transport.activeCount() == 0 && transport.requests().size() == before) break;
        }
    }
    void replyJson(const std::string& path, const std::string& body) {
        transport.replyText(std::string(AUTH) + path, body);
    }
    // The form fields of the n-th request.
    zem::FieldList fieldsOf(size_t n) const { return zem::UrlEncoding::decodeFields(transport.requests().at(n).body); }
    static std::vector<std::string> names(const zem::FieldList& f) {
        std::vector<std::string> out;
        for (const auto& [k, v] : f) out.push_back(k);
        return out;
    }
    static std::string field(const zem::FieldList& f, const std::string& name) {
        for (const auto& [k, v] : f)
            if (k == name) return v;
        return "<missing>";
    }
    std::string saved() { return credentials.load(Fbsocial::LOGIN_SAVED_VALUE).value_or(""); }

private:
    // Declared last, so it is destroyed before the stage its subscriptions belong to.
    zem::SubscriptionBag listeners_;
};
