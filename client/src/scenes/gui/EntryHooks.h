#pragma once
#include <functional>
#include <string>

#include "http/HttpRequest.h"

// Where the entry screens, the lobby and the top bar reach the account service, the popups
// and analytics. The account service and analytics calls go to Fbsocial and ActionMap; each
// popup starts as a logged no-op until the popup that provides it is wired in. reset() puts
// the defaults back (tests).
struct EntryHooks {
    // Account service: the forms' fields as typed.
    static std::function<void(const zem::FieldList&)> doLogin, doRegister, doForgotPassword;
    static std::function<void()> doLoginFacebook;
    // Whether the session signed in through Facebook.
    static std::function<bool()> loggedInWithFacebook;
    // The Facebook invite dialog with its preview picture's address.
    static std::function<void(const std::string& picture)> inviteFriends;
    // Popups: bank on a tab (0 chips, 1 Zem), a package bought straight away, the shop on a
    // category, the player's profile on a tab, the leaderboard, the settings, the free bonus
    // offer (its chips) and the first-time welcome.
    static std::function<void(int tab)> showBank;
    static std::function<void(const std::string& packageId)> buyExternal;
    static std::function<void(int category)> showShop;
    static std::function<void(int tab)> showProfile;
    static std::function<void()> showLeaderboard, showSettings, showFirstTime;
    static std::function<void(double chips)> showFreeBonus;
    // Analytics event by name.
    static std::function<void(const std::string& name)> sendFbEvent;
    // Opens an address in the browser window of that name.
    static std::function<void(const std::string& url, const std::string& window)> openUrl;

    static void reset();
};
