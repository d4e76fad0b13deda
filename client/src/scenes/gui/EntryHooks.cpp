/*
 * Defines the replaceable callbacks and gives each one a default in reset(). Sign-in calls, the
 * invite and analytics are passed on to Fbsocial and ActionMap, while the popup defaults just
 * write a log line. The members are shared by the whole program, so an assignment changes the
 * behaviour for all callers until reset() runs again. The constant at the end calls reset() during
 * static initialization, after the members above it have been constructed.
 */
#include "scenes/gui/EntryHooks.h"

#include "Settings.h"
#include "android_ios/ActionMap.h"
#include "social/Fbsocial.h"
#include "device/Device.h"
#include "q/Q.h"

std::function<void(const zem::FieldList&)> EntryHooks::doLogin, EntryHooks::doRegister, EntryHooks::doForgotPassword;
std::function<void()> EntryHooks::doLoginFacebook;
std::function<bool()> EntryHooks::loggedInWithFacebook;
std::function<void(const std::string&)> EntryHooks::inviteFriends;
std::function<void(int)> EntryHooks::showBank;
std::function<void(const std::string&)> EntryHooks::buyExternal;
std::function<void(int)> EntryHooks::showShop;
std::function<void(int)> EntryHooks::showProfile;
std::function<void()> EntryHooks::showLeaderboard, EntryHooks::showSettings, EntryHooks::showFirstTime;
std::function<void(double)> EntryHooks::showFreeBonus;
std::function<void(const std::string&)> EntryHooks::sendFbEvent;
std::function<void(const std::string&, const std::string&)> EntryHooks::openUrl;

namespace {
// Logs which hook was called and with what argument; a popup hook that has not been replaced ends
// here.
void note(const std::string& what) { Q::log("[entry] " + what + " (not wired)"); }
}  // namespace

void EntryHooks::reset() {
    doLogin = [](const zem::FieldList& f) { Fbsocial::doLogin(f); };
    doRegister = [](const zem::FieldList& f) { Fbsocial::doRegister(f); };
    doForgotPassword = [](const zem::FieldList& f) { Fbsocial::doForgotPassword(f); };
    doLoginFacebook = [] { Fbsocial::doLoginFacebook(); };
    // The flag is read on each call, not captured here, so a later sign-in shows up.
    loggedInWithFacebook = [] { return Fbsocial::loginWithFacebook; };
    // Only the caption (the picture's address) is read by the invite dialog.
    inviteFriends = [](const std::string& p) { Fbsocial::doFacebookInviteFriends("1", "2", p, "4", "5", "6"); };
    showBank = [](int tab) { note("Bank tab " + std::to_string(tab)); };
    buyExternal = [](const std::string& id) { note("Bank buyExternal " + id); };
    showShop = [](int c) { note("Shop category " + std::to_string(c)); };
    showProfile = [](int tab) { note("PopupType1 tab " + std::to_string(tab)); };
    showLeaderboard = [] { note("Top"); };
    showSettings = [] { note("SettingsInfo"); };
    showFirstTime = [] { note("FirstTime"); };
    // The cast drops the fraction and the six decimals std::to_string would print, so 1500.0 is
    // logged as 1500.
    showFreeBonus = [](double chips) { note("FreeBonus " + std::to_string(static_cast<long long>(chips))); };
    sendFbEvent = [](const std::string& n) { ActionMap::sendFbEvent(n); };
    openUrl = [](const std::string& url, const std::string& window) {
        // Checking the device first keeps isWebAddress() and openUrl() for when there is one.
        if (Settings::device && zem::Device::isWebAddress(url)) Settings::device->openUrl(url, window);
        else note("openUrl " + url);
    };
}

namespace {
// The defaults are in place before anything runs.
const bool installed = (EntryHooks::reset(), true);
}  // namespace
