// fuzz-sources: client/src/social/Fbsocial.cpp client/src/social/FbsocialFacebook.cpp client/src/social/FbsocialShare.cpp client/src/social/SocialHooks.cpp client/src/social/SocialSession.cpp client/src/android_ios/ActionMap.cpp client/src/android_ios/AdMobCore.cpp client/src/q/file/QFileLoader.cpp client/src/q/QServices.cpp client/platform/http/FakeTransport.cpp client/platform/http/HttpClient.cpp client/platform/http/HttpTransport.cpp client/platform/http/UrlEncoding.cpp client/platform/events/*.cpp client/platform/social/ScriptedFacebook.cpp client/platform/social/DevFacebook.cpp client/platform/time/*.cpp
//
// Arbitrary bytes as the account service's reply to each of its requests (sign-in, registration,
// password reset, token refresh, Facebook sign-in), read by the client's reply table: no crash
// and no throw; whatever the client keeps as the saved login is a JSON object whose status is
// LOGIN_OK, and the game server is only asked to connect after an accepted reply.
//
// Input: byte 0 picks the request (0 login, 1 register, 2 forgot, 3 token refresh, 4 Facebook
// sign-in); byte 1 bit 0 keeps a saved login from before; the rest is the reply body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "events/EventDispatcher.h"
#include "http/FakeTransport.h"
#include "http/HttpClient.h"
#include "q/QServices.h"
#include "q/Q.h"
#include "social/Fbsocial.h"
#include "social/ScriptedFacebook.h"
#include "social/SocialEvents.h"
#include "social/SocialHooks.h"
#include "social/SocialSession.h"
#include "storage/MemoryCredentialStore.h"
#include "time/Clock.h"

// The framework's texts and scenes stay out of this target: the hooks below replace the
// defaults that would ask for them, so these are never reached.
std::optional<std::string> Q::getText(const std::string&) { std::abort(); }
std::shared_ptr<QScene> Q::changeScene(const std::string&, const std::vector<std::string>&, const std::any&) {
    std::abort();
}

namespace {

constexpr const char* kAuth = "http://127.0.0.1:9/auth/";

void check(bool ok) {
    if (!ok) std::abort();
}

// Counts the connections; every other request of the services is answered quietly.
struct QuietSession : SocialSession {
    int connects = 0;
    void connect(const std::string&, const std::string&) override { ++connects; }
    void showError(const std::string&, ErrorBehaviour) override {}
    std::string getError(const std::string& id) override { return id; }
    std::string text(const std::string& key) override { return key; }
    void changeScene(const std::string&) override {}
    void leaveGameServer() override {}
    void dailyBonus() override {}
    void log(const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int kind = data[0] % 5;
    const bool savedBefore = data[1] & 1;
    const std::string body(reinterpret_cast<const char*>(data) + 2, size - 2);

    zem::FakeTransport transport;
    zem::HttpClient http{transport};
    zem::MemoryCredentialStore credentials;
    zem::ScriptedFacebook fb;
    zem::EventDispatcher stage;

    Fbsocial::reset();
    SocialHooks::reset();
    QServices::reset();
    QServices::http = &http;
    const zem::ManualClock wallClock(1700000000123);
    QServices::wallClock = &wallClock;
    SocialHooks::facebook = &fb;
    SocialHooks::credentials = &credentials;
    QuietSession session;
    SocialSession::install(&session);
    Fbsocial::SERVER_SOCIAL_PATH = kAuth;
    const std::string before = R"({"type":"normal","status":"LOGIN_OK","user_id":"1","zemtoken":"old"})";
    if (savedBefore) credentials.save(Fbsocial::LOGIN_SAVED_VALUE, before);
    Fbsocial::start(stage);

    const char* paths[] = {"login", "register", "forgot", "reset_token", "login_facebook"};
    transport.replyText(std::string(kAuth) + paths[kind], body);
    switch (kind) {
        case 0: Fbsocial::doLogin({{"username", "ann"}, {"password", "pw"}, {"target", "android"}}); break;
        case 1: Fbsocial::doRegister({{"username", "ann"}, {"email", "a@b.c"}, {"password", "secret"}}); break;
        case 2: Fbsocial::doForgotPassword({{"username", "ann"}}); break;
        case 3: Fbsocial::getAuth(Fbsocial::decodeMsg(before)); break;
        case 4:
            fb.openSessionNow();
            Fbsocial::doLoginFacebook();
            break;
    }
    for (int i = 0; i < 20; ++i) {
        transport.poll();
        if (fb.poll() == 0 && transport.activeCount() == 0) break;
    }
    check(Fbsocial::pendingRequests() == 0);

    // The saved login, when there is one, reads back as an accepted sign-in.
    if (auto saved = credentials.load(Fbsocial::LOGIN_SAVED_VALUE); saved && !saved->empty()) {
        auto j = Fbsocial::decodeMsg(*saved);
        check(j.is_object() && j.contains("status") && j["status"] == "LOGIN_OK");
        check(Fbsocial::isLogged().has_value());
    }
    // A refused or unreadable reply never opens the game server.
    auto reply = Fbsocial::decodeMsg(body);
    const bool accepted = reply.is_object() && reply.contains("type") && reply.contains("status") &&
                          reply["status"].is_string() &&
                          (reply["status"] == "LOGIN_OK" || reply["status"] == "REGISTER_OK");
    if (!accepted) check(session.connects == 0);
    Fbsocial::reset();
    SocialHooks::reset();
    QServices::reset();
    SocialSession::install(nullptr);
    return 0;
}
