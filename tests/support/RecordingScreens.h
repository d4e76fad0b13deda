#pragma once
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Screens.h"
#include "sfs/records/SfsLobby.h"

// A recording fake of the client's screens. Every request lands in `calls` as its name and its
// arguments separated by spaces ("closeShop", "setLevelBar 0.5", "showNormalError ER03
// welcome_simple Text", "joinTable 3" for the own seat), and is passed on to `real` when one is given: every request, or only
// those named in `passOn`. Derive and override a request to answer it otherwise.
class RecordingScreens : public Screens {
public:
    explicit RecordingScreens(Screens* real = nullptr, std::set<std::string> passOn = {})
        : real_(real), passOn_(std::move(passOn)) {}

    std::vector<std::string> calls;

    // How many requests of that name (the first word) came.
    int count(const std::string& name) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
            return c == name || c.rfind(name + " ", 0) == 0;
        }));
    }
    bool asked(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    // The arguments of the last request of that name; "" when none came.
    std::string last(const std::string& name) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->rfind(name + " ", 0) == 0) return it->substr(name.size() + 1);
        return "";
    }

    void registerScenes() override {
        if (note("registerScenes")) real_->registerScenes();
    }
    void showNormalError(const std::string& text, const std::string& behaviour, const std::string& id) override {
        if (note("showNormalError", id + " " + behaviour + " " + text)) real_->showNormalError(text, behaviour, id);
    }
    void showGuestPopup() override {
        if (note("showGuestPopup")) real_->showGuestPopup();
    }
    void closeShop() override {
        if (note("closeShop")) real_->closeShop();
    }
    void closeBank() override {
        if (note("closeBank")) real_->closeBank();
    }
    void closeProfile() override {
        if (note("closeProfile")) real_->closeProfile();
    }
    void refreshBalances() override {
        if (note("refreshBalances")) real_->refreshBalances();
    }
    void animateTotalFunds() override {
        if (note("animateTotalFunds")) real_->animateTotalFunds();
    }
    void animateZem() override {
        if (note("animateZem")) real_->animateZem();
    }
    void refreshLevel() override {
        if (note("refreshLevel")) real_->refreshLevel();
    }
    void setLevelBar(double progress) override {
        std::string v = std::to_string(progress);
        v.erase(v.find_last_not_of('0') + 1);
        if (!v.empty() && v.back() == '.') v.pop_back();
        if (note("setLevelBar", v)) real_->setLevelBar(progress);
    }
    void startAccountService() override {
        if (note("startAccountService")) real_->startAccountService();
    }
    void doAutoLogin() override {
        if (note("doAutoLogin")) real_->doAutoLogin();
    }
    void openRegistration() override {
        if (note("openRegistration")) real_->openRegistration();
    }
    void facebookLogin() override {
        if (note("facebookLogin")) real_->facebookLogin();
    }
    void finalDoLogOut() override {
        if (note("finalDoLogOut")) real_->finalDoLogOut();
    }
    void joinTable(QScene& game, const SfsLobbyJoinGame& join) override {
        if (note("joinTable", std::to_string(join.my_index))) real_->joinTable(game, join);
    }

private:
    // Records the request; true when it goes on to the real screens.
    bool note(const std::string& name, const std::string& args = "") {
        calls.push_back(args.empty() ? name : name + " " + args);
        return real_ && (passOn_.empty() || passOn_.count(name));
    }

    Screens* real_;
    std::set<std::string> passOn_;
};
