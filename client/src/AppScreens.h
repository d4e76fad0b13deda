#pragma once
#include "Screens.h"

// The client's screens as the session reaches them: the real popups, top bar, account service
// and table. ZemApp installs one for its run; tests that run the real client may derive from it
// to watch a request and pass it on.
class AppScreens : public Screens {
public:
    void registerScenes() override;

    void showNormalError(const std::string& text, ErrorBehaviour behaviour, const std::string& id) override;
    void showGuestPopup() override;
    void closeShop() override;
    void closeBank() override;
    void closeProfile() override;

    void refreshBalances() override;
    void animateTotalFunds() override;
    void animateZem() override;
    void refreshLevel() override;
    void setLevelBar(double progress) override;

    void showBank(int tab) override;
    void buyExternal(const std::string& packageId) override;
    void showShop(int category) override;
    void showProfile(int tab) override;
    void showLeaderboard() override;
    void showSettings() override;
    void showFirstTime() override;
    void showFreeBonus(double chips) override;
    void showHandHistory(bool lastHand) override;

    void startAccountService() override;
    void applyServiceConfig() override;
    void doAutoLogin() override;
    void openRegistration() override;
    void facebookLogin() override;
    void finalDoLogOut() override;
    void normalLogout() override;
    void doLogin(const zem::FieldList& fields) override;
    void doRegister(const zem::FieldList& fields) override;
    void doForgotPassword(const zem::FieldList& fields) override;
    bool loggedInWithFacebook() override;
    void inviteFriends(const std::string& picture) override;
    void sendFbEvent(const std::string& name) override;
    void openUrl(const std::string& url, const std::string& window) override;

    void joinTable(QScene& game, const SfsLobbyJoinGame& join) override;
    std::vector<std::shared_ptr<Player>> tablePlayers(QScene& table) override;
    void showTableTopBar(QScene& table) override;
    void showPlayerProfile(const std::shared_ptr<Player>& player, int tab) override;
    void showShopFor(const std::shared_ptr<Player>& player, const std::shared_ptr<QScene>& table) override;
    void showBankThen(int tab, std::function<void()> onClose) override;
    void showReport(const zem::Bitmap& shot) override;
    void removeProfileBlocker() override;
    void celebrateWin(Cell& seat) override;
    void flashWindow() override;
};
