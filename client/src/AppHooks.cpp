/*
 * Holds the replaceable callbacks through which core code reaches screens, popups and services,
 * and fills each with a harmless default. The defaults either do nothing or write a line to
 * stderr, except the automatic login, which goes to the welcome scene. Startup code in this unit
 * installs them, and calling reset again discards whatever has been plugged in since.
 */
#include "AppHooks.h"

#include <cstdio>

#include "q/Q.h"

namespace {
// The returned function keeps only the pointer, so what must outlive it; the callers here pass
// string literals.
std::function<void()> logged(const char* what) {
    return [what] { std::fprintf(stderr, "[core] %s: not available yet\n", what); };
}
}  // namespace

std::function<void(const std::string&, const std::string&, const std::string&)> AppHooks::showNormalError;
std::function<void()> AppHooks::showGuestPopup;
std::function<void()> AppHooks::closeShop, AppHooks::closeBank, AppHooks::closeProfile;
std::function<void()> AppHooks::refreshBalances, AppHooks::animateTotalFunds, AppHooks::animateZem,
    AppHooks::refreshLevel;
std::function<void(double)> AppHooks::setLevelBar;
std::function<void()> AppHooks::finalDoLogOut, AppHooks::startAccountService, AppHooks::doAutoLogin,
    AppHooks::openRegistration, AppHooks::facebookLogin;
std::function<void(QScene&, const SfsLobbyJoinGame&)> AppHooks::joinTable;
std::function<void()> AppHooks::registerScenes;

void AppHooks::reset() {
    showNormalError = [](const std::string& text, const std::string& behaviour, const std::string& id) {
        std::fprintf(stderr, "[core] error popup %s (%s): %s\n", id.c_str(), behaviour.c_str(), text.c_str());
    };
    showGuestPopup = logged("guest popup");
    closeShop = [] {};
    closeBank = [] {};
    closeProfile = [] {};
    refreshBalances = [] {};
    animateTotalFunds = [] {};
    animateZem = [] {};
    refreshLevel = [] {};
    setLevelBar = [](double) {};
    finalDoLogOut = logged("logout");
    startAccountService = logged("account service");
    // Without the account service there is no saved login: the welcome screen follows.
    doAutoLogin = [] { Q::changeScene("Welcome"); };
    openRegistration = logged("registration");
    facebookLogin = logged("Facebook login");
    joinTable = [](QScene&, const SfsLobbyJoinGame&) { std::fprintf(stderr, "[core] table seating: not available yet\n"); };
    registerScenes = [] {};
}

namespace {
// The logged defaults are there before anything runs.
const bool kDefaults = (AppHooks::reset(), true);
}  // namespace
