#pragma once
#include <string>

#include "http/HttpRequest.h"

class QScene;
struct SfsLobbyJoinGame;

// What the session and the screens ask of the screens and services built above them: the
// popups, the top bar, the account service and the table's seating. The application implements
// it once (AppScreens) and installs it before Core starts; a request nobody provides does not
// compile. Tests install a recording fake.
class Screens {
public:
    virtual ~Screens() = default;

    // Registers the client's screens with the framework and connects them to one another; runs
    // at every start of Core.
    virtual void registerScenes() = 0;

    // The error popup: its text, its closing behaviour ("welcome", "welcome_simple", "ios") and id.
    virtual void showNormalError(const std::string& text, const std::string& behaviour, const std::string& id) = 0;
    // The popup that asks a guest to sign up.
    virtual void showGuestPopup() = 0;
    // Closes the popup if it is open.
    virtual void closeShop() = 0;
    virtual void closeBank() = 0;
    virtual void closeProfile() = 0;

    // Top bar: the balances' texts, the animated counters, the level texts and the level bar;
    // each does nothing while no top bar is shown.
    virtual void refreshBalances() = 0;
    virtual void animateTotalFunds() = 0;
    virtual void animateZem() = 0;
    virtual void refreshLevel() = 0;
    virtual void setLevelBar(double progress) = 0;

    // Popups of the lobby and the top bar: the bank on a tab (0 chips, 1 Zem), a package bought
    // straight away, the shop on a category (for the open table, if any), the player's profile
    // on a tab, the leaderboard, the settings, the first-time welcome and the free-bonus offer.
    virtual void showBank(int tab) = 0;
    virtual void buyExternal(const std::string& packageId) = 0;
    virtual void showShop(int category) = 0;
    virtual void showProfile(int tab) = 0;
    virtual void showLeaderboard() = 0;
    virtual void showSettings() = 0;
    virtual void showFirstTime() = 0;
    virtual void showFreeBonus(double chips) = 0;

    // Account service: start, saved login, the registration box, Facebook login, full logout,
    // and the forms' fields as typed.
    virtual void startAccountService() = 0;
    virtual void doAutoLogin() = 0;
    virtual void openRegistration() = 0;
    virtual void facebookLogin() = 0;
    virtual void finalDoLogOut() = 0;
    virtual void doLogin(const zem::FieldList& fields) = 0;
    virtual void doRegister(const zem::FieldList& fields) = 0;
    virtual void doForgotPassword(const zem::FieldList& fields) = 0;
    // Whether the session signed in through Facebook.
    virtual bool loggedInWithFacebook() = 0;
    // The Facebook invite dialog with its preview picture's address.
    virtual void inviteFriends(const std::string& picture) = 0;
    // An analytics event by name.
    virtual void sendFbEvent(const std::string& name) = 0;
    // Opens a web address in the browser window of that name.
    virtual void openUrl(const std::string& url, const std::string& window) = 0;

    // The table scene just shown for a join reply: subscribe it and seat everybody.
    virtual void joinTable(QScene& game, const SfsLobbyJoinGame& join) = 0;

    // The screens of the running client; a client that asks before any are installed stops
    // with a message (a start without them is a fault of the caller, not a state to run in).
    static Screens& current();
    // Installs (or, with nullptr, removes) the screens and gives back the ones installed
    // before; the caller keeps them alive meanwhile.
    static Screens* install(Screens* screens);
    static bool installed();
};

// Shorthand for Screens::current().
inline Screens& screens() { return Screens::current(); }
