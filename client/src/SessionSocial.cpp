/*
 * Forwards the services' requests to Settings, Core, the screens or the framework, adding steps of
 * its own only when connecting and leaving.
 */
#include "SessionSocial.h"

#include <cstdio>

#include "Core.h"
#include "Screens.h"
#include "Settings.h"
#include "q/Q.h"
#include "sfs/CClient.h"

void SessionSocial::connect(const std::string& userId, const std::string& token) {
    // Set before directConnect, which adds the Preloading overlay only while this flag is false.
    Settings::firstTime = true;
    Settings::V_ZEM = userId;
    Settings::ZEM_TOK = token;
    Settings::directConnect(userId, token);
}

void SessionSocial::showError(const std::string& text, ErrorBehaviour behaviour) {
    screens().showNormalError(text, behaviour, "");
}

std::string SessionSocial::getError(const std::string& id) { return Settings::getError(id); }

std::string SessionSocial::text(const std::string& key) { return Q::text(key); }

void SessionSocial::changeScene(const std::string& scene) { Q::changeScene(scene); }

void SessionSocial::leaveGameServer() {
    if (Settings::cClient) Settings::cClient->doLogout();
    // The logout above goes to the old client, so it must come before a fresh one replaces it.
    Core::initClient();
    Core::backToWelcome();
}

void SessionSocial::dailyBonus() {
    if (Settings::cClient) Settings::cClient->doDailyBonus();
}

void SessionSocial::log(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }
