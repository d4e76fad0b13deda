#pragma once
#include "Screens.h"

// The client's screens as the session reaches them: the real popups, top bar, account service
// and table. ZemApp installs one for its run; tests that run the real client may derive from it
// to watch a request and pass it on.
class AppScreens : public Screens {
public:
    void registerScenes() override;

    void showNormalError(const std::string& text, const std::string& behaviour, const std::string& id) override;
    void showGuestPopup() override;
    void closeShop() override;
    void closeBank() override;
    void closeProfile() override;

    void refreshBalances() override;
    void animateTotalFunds() override;
    void animateZem() override;
    void refreshLevel() override;
    void setLevelBar(double progress) override;

    void startAccountService() override;
    void doAutoLogin() override;
    void openRegistration() override;
    void facebookLogin() override;
    void finalDoLogOut() override;

    void joinTable(QScene& game, const SfsLobbyJoinGame& join) override;
};
