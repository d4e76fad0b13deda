/*
 * Holds the shared table of service pointers and callbacks through which the social code reaches
 * the rest of the client. Every entry is static, so one assignment affects all users at once.
 * reset() fills the table during static initialisation, which makes the callbacks callable before
 * the application installs its own.
 */
#include "social/SocialHooks.h"

#include <cstdio>

#include "q/Q.h"

zem::SocialExtension* SocialHooks::facebook = nullptr;
zem::BillingExtension* SocialHooks::billing = nullptr;
zem::CredentialStore* SocialHooks::credentials = nullptr;
zem::HostingPage* SocialHooks::page = nullptr;
std::string SocialHooks::target;
std::string SocialHooks::appLinkBase;
std::function<void(const std::string&, const std::string&)> SocialHooks::connect;
std::function<void(const std::string&, const std::string&)> SocialHooks::showError;
std::function<std::string(const std::string&)> SocialHooks::getError;
std::function<std::string(const std::string&)> SocialHooks::text;
std::function<void(const std::string&)> SocialHooks::changeScene;
std::function<void()> SocialHooks::leaveGameServer;
std::function<void()> SocialHooks::dailyBonus;
std::function<void(const std::string&)> SocialHooks::log;

namespace {
void writeLine(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }
// Has to stay below the member definitions: within one file initialisers run in order, and reset()
// assigns to those members. Order between files is unspecified, so a hook set by another file's
// static initialiser could be overwritten here.
const bool initialised = [] {
    SocialHooks::reset();
    return true;
}();
}  // namespace

// The service pointers are cleared, not deleted; their objects remain the concern of whoever set
// them.
void SocialHooks::reset() {
    (void)initialised;
    facebook = nullptr;
    billing = nullptr;
    credentials = nullptr;
    page = nullptr;
    target = "android";
    appLinkBase = "https://fb.me/";
    log = writeLine;
    connect = [](const std::string&, const std::string&) { writeLine("[social] no game-server connection hooked up"); };
    showError = [](const std::string& text, const std::string& behaviour) {
        writeLine("[social] error popup (" + behaviour + "): " + text);
    };
    getError = [](const std::string& id) {
        // An id of "ER03" looks up "ERROR_ER03"; without such a text the fallback shows the bare
        // id.
        if (auto t = Q::getText("ERROR_" + id)) return *t;
        return "Unkown Error :: " + id;
    };
    text = [](const std::string& key) { return Q::text(key); };
    changeScene = [](const std::string& scene) { Q::changeScene(scene); };
    leaveGameServer = [] { writeLine("[social] no game-server logout hooked up"); };
    dailyBonus = [] { writeLine("[social] no daily-bonus request hooked up"); };
}
