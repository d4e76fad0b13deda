#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "http/HttpRequest.h"
#include "social/ErrorBehaviour.h"

namespace zem {
class Bitmap;
}  // namespace zem
class Cell;
class QScene;
struct Player;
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

    // The error popup: its text, what closing it does, and the error's id.
    virtual void showNormalError(const std::string& text, ErrorBehaviour behaviour, const std::string& id) = 0;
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
    // The hand history; with lastHand, the newest hand opened in the replayer over it.
    virtual void showHandHistory(bool lastHand) = 0;

    // Account service: start, saved login, the registration box, Facebook login, full logout,
    // and the forms' fields as typed.
    virtual void startAccountService() = 0;
    // The social, store and analytics services take the applied configuration and the running
    // target; on the web, which starts no account service, before its session connects.
    virtual void applyServiceConfig() = 0;
    virtual void doAutoLogin() = 0;
    virtual void openRegistration() = 0;
    virtual void facebookLogin() = 0;
    virtual void finalDoLogOut() = 0;
    // Ends the game session and signs in again.
    virtual void normalLogout() = 0;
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
    // Everybody seated at that table (the shop sells gifts for them); nobody for another scene.
    virtual std::vector<std::shared_ptr<Player>> tablePlayers(QScene& table) = 0;
    // The table's top bar, built into the table scene.
    virtual void showTableTopBar(QScene& table) = 0;
    // The popups the table's side features open: a seated player's profile on a tab, the shop
    // for a player at that table, the bank on a tab that says when it closes, the game report
    // with a screenshot, and the profile popup's input blocker taken away.
    virtual void showPlayerProfile(const std::shared_ptr<Player>& player, int tab) = 0;
    virtual void showShopFor(const std::shared_ptr<Player>& player, const std::shared_ptr<QScene>& table) = 0;
    virtual void showBankThen(int tab, std::function<void()> onClose) = 0;
    virtual void showReport(const zem::Bitmap& shot) = 0;
    virtual void removeProfileBlocker() = 0;
    // The burst of stars over a winning seat.
    virtual void celebrateWin(Cell& seat) = 0;
    // Draws the player's attention to an unfocused window (the own turn came).
    virtual void flashWindow() = 0;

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
