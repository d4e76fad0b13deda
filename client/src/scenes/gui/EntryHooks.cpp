#include "scenes/gui/EntryHooks.h"

#include "Settings.h"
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
void note(const std::string& what) { Q::log("[entry] " + what + " (not wired)"); }
// Field names only: the values may hold a password.
std::string names(const zem::FieldList& fields) {
    std::string out;
    for (const auto& f : fields) out += (out.empty() ? "" : ",") + f.first;
    return out;
}
}  // namespace

void EntryHooks::reset() {
    doLogin = [](const zem::FieldList& f) { note("doLogin " + names(f)); };
    doRegister = [](const zem::FieldList& f) { note("doRegister " + names(f)); };
    doForgotPassword = [](const zem::FieldList& f) { note("doForgotPassword " + names(f)); };
    doLoginFacebook = [] { note("doLoginFacebook"); };
    loggedInWithFacebook = [] { return false; };
    inviteFriends = [](const std::string& p) { note("inviteFriends " + p); };
    showBank = [](int tab) { note("Bank tab " + std::to_string(tab)); };
    buyExternal = [](const std::string& id) { note("Bank buyExternal " + id); };
    showShop = [](int c) { note("Shop category " + std::to_string(c)); };
    showProfile = [](int tab) { note("PopupType1 tab " + std::to_string(tab)); };
    showLeaderboard = [] { note("Top"); };
    showSettings = [] { note("SettingsInfo"); };
    showFirstTime = [] { note("FirstTime"); };
    showFreeBonus = [](double chips) { note("FreeBonus " + std::to_string(static_cast<long long>(chips))); };
    sendFbEvent = [](const std::string& n) { note("sendFbEvent " + n); };
    openUrl = [](const std::string& url, const std::string& window) {
        if (Settings::device && zem::Device::isWebAddress(url)) Settings::device->openUrl(url, window);
        else note("openUrl " + url);
    };
}

namespace {
// The defaults are in place before anything runs.
const bool installed = (EntryHooks::reset(), true);
}  // namespace
