/*
 * Stands in for the client's screens in tests and turns what the client asks of them into lines of
 * text. A request builds its argument text and calls note(), which appends the line and answers
 * through passes() whether the real screens get the request too. Recording comes first, so a
 * request that the real screens send back here lands after the one that caused it. Two questions
 * return a value and skip the recording; they fall back to public fields the test can set.
 */
#pragma once
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Player.h"
#include "Screens.h"
#include "sfs/records/SfsLobby.h"

// A recording fake of the client's screens. Every request lands in `calls` as its name and its
// arguments separated by spaces ("closeShop", "setLevelBar 0.5", "showNormalError ER03
// welcome_simple Text", "joinTable 3" for the own seat), and is passed on to `real` when one is given: every request,
// or only those named in `passOn`. Derive and override a request to answer it otherwise.
class RecordingScreens : public Screens {
public:
    // `real` is not owned and must outlive this object. An empty passOn means every request, not
    // none, and without `real` the names have no effect. Assigning a fresh object, as
    // ClientFixture::passScreensOn() does, also discards the calls recorded so far.
    explicit RecordingScreens(Screens* real = nullptr, std::set<std::string> passOn = {})
        : real_(real), passOn_(std::move(passOn)) {}

    std::vector<std::string> calls;

    // How many requests of that name (the first word) came.
    int count(const std::string& name) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
            // rfind at position 0 is a test for the beginning. The added space keeps names apart
            // that start alike: "showBankThen 1" does not count as showBank.
            return c == name || c.rfind(name + " ", 0) == 0;
        }));
    }
    // Compares the whole line, arguments included: after "showBank 2", asked("showBank") is false
    // and asked("showBank 2") is true.
    bool asked(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    // The arguments of the last request of that name; "" when none came.
    std::string last(const std::string& name) const {
        // Goes from the newest call backwards and cuts off the name with its space, so
        // "setLevelBar 0.5" gives "0.5".
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->rfind(name + " ", 0) == 0) return it->substr(name.size() + 1);
        return "";
    }

    void registerScenes() override {
        if (note("registerScenes")) real_->registerScenes();
    }
    void showNormalError(const std::string& text, ErrorBehaviour behaviour, const std::string& id) override {
        // The recorded order differs from the parameters: the text goes last because it may
        // contain spaces, which would otherwise shift the words after it.
        if (note("showNormalError", id + " " + behaviourName(behaviour) + " " + text))
            real_->showNormalError(text, behaviour, id);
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
        // to_string writes six decimals, so the zeros at the end go, and then a bare point: 0.5
        // becomes "0.500000" and then "0.5"; 1 becomes "1.000000", "1." and then "1". The real
        // screens get the unrounded number.
        std::string v = std::to_string(progress);
        v.erase(v.find_last_not_of('0') + 1);
        if (!v.empty() && v.back() == '.') v.pop_back();
        if (note("setLevelBar", v)) real_->setLevelBar(progress);
    }
    void showBank(int tab) override {
        if (note("showBank", std::to_string(tab))) real_->showBank(tab);
    }
    void buyExternal(const std::string& packageId) override {
        if (note("buyExternal", packageId)) real_->buyExternal(packageId);
    }
    void showShop(int category) override {
        if (note("showShop", std::to_string(category))) real_->showShop(category);
    }
    void showProfile(int tab) override {
        if (note("showProfile", std::to_string(tab))) real_->showProfile(tab);
    }
    void showLeaderboard() override {
        if (note("showLeaderboard")) real_->showLeaderboard();
    }
    void showHandHistory(bool lastHand) override {
        // The flag is recorded as a word: "showHandHistory last" for true, "showHandHistory list"
        // for false.
        if (note("showHandHistory", lastHand ? "last" : "list")) real_->showHandHistory(lastHand);
    }
    void showSettings() override {
        if (note("showSettings")) real_->showSettings();
    }
    void showFirstTime() override {
        if (note("showFirstTime")) real_->showFirstTime();
    }
    void showFreeBonus(double chips) override {
        // The cast drops the fraction and the decimals to_string would add: 2500.75 is recorded as
        // "2500", while the real screens get the full value.
        if (note("showFreeBonus", std::to_string(static_cast<long long>(chips)))) real_->showFreeBonus(chips);
    }
    void startAccountService() override {
        if (note("startAccountService")) real_->startAccountService();
    }
    void applyServiceConfig() override {
        if (note("applyServiceConfig")) real_->applyServiceConfig();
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
    void normalLogout() override {
        if (note("normalLogout")) real_->normalLogout();
    }
    void doLogin(const zem::FieldList& fields) override {
        if (note("doLogin", joined(fields))) real_->doLogin(fields);
    }
    void doRegister(const zem::FieldList& fields) override {
        if (note("doRegister", joined(fields))) real_->doRegister(fields);
    }
    void doForgotPassword(const zem::FieldList& fields) override {
        if (note("doForgotPassword", joined(fields))) real_->doForgotPassword(fields);
    }
    // A question, not a request: answered by the real screens when passed on, else by
    // `facebookSession`; not recorded.
    bool loggedInWithFacebook() override {
        // The name can stand in passOn like that of a request, and real_ is used only after
        // passes() has made sure it is there.
        return passes("loggedInWithFacebook") ? real_->loggedInWithFacebook() : facebookSession;
    }
    // Has no effect while the question is passed on.
    bool facebookSession = false;
    void inviteFriends(const std::string& picture) override {
        if (note("inviteFriends", picture)) real_->inviteFriends(picture);
    }
    void sendFbEvent(const std::string& name) override {
        if (note("sendFbEvent", name)) real_->sendFbEvent(name);
    }
    void openUrl(const std::string& url, const std::string& window) override {
        if (note("openUrl", url + " " + window)) real_->openUrl(url, window);
    }
    void joinTable(QScene& game, const SfsLobbyJoinGame& join) override {
        // Only the seat index shows in the recorded line; a test that checks more of the join has
        // to override this.
        if (note("joinTable", std::to_string(join.my_index))) real_->joinTable(game, join);
    }

    void showTableTopBar(QScene& table) override {
        if (note("showTableTopBar")) real_->showTableTopBar(table);
    }
    void showPlayerProfile(const std::shared_ptr<Player>& player, int tab) override {
        // A null player is written as "-", giving "showPlayerProfile - 1" for tab 1. The
        // parentheses are needed because + binds tighter than ?:.
        if (note("showPlayerProfile", (player ? player->uid : "-") + " " + std::to_string(tab)))
            real_->showPlayerProfile(player, tab);
    }
    void showShopFor(const std::shared_ptr<Player>& player, const std::shared_ptr<QScene>& table) override {
        // The table is left out of the line; it reaches the real screens alone.
        if (note("showShopFor", player ? player->uid : "-")) real_->showShopFor(player, table);
    }
    void showBankThen(int tab, std::function<void()> onClose) override {
        // When the request is not passed on, onClose is dropped without being called. A test that
        // depends on what follows the bank's closing must override this and call it.
        if (note("showBankThen", std::to_string(tab))) real_->showBankThen(tab, std::move(onClose));
    }
    void showReport(const zem::Bitmap& shot) override {
        // The picture itself is not kept, only that a report was asked for.
        if (note("showReport")) real_->showReport(shot);
    }
    void removeProfileBlocker() override {
        if (note("removeProfileBlocker")) real_->removeProfileBlocker();
    }
    void celebrateWin(Cell& seat) override {
        if (note("celebrateWin")) real_->celebrateWin(seat);
    }
    void flashWindow() override {
        if (note("flashWindow")) real_->flashWindow();
    }
    // A question: answered by the real screens when passed on, else with `seated`; not recorded.
    std::vector<std::shared_ptr<Player>> tablePlayers(QScene& table) override {
        return passes("tablePlayers") ? real_->tablePlayers(table) : seated;
    }
    // Returned as a copy of the list, but the players in it are shared, so changes the client
    // makes to them are visible to the test.
    std::vector<std::shared_ptr<Player>> seated;

private:
    // Records the request; true when it goes on to the real screens.
    bool note(const std::string& name, const std::string& args = "") {
        // Without arguments no space follows the name, so asked("closeShop") matches exactly.
        calls.push_back(args.empty() ? name : name + " " + args);
        return passes(name);
    }
    // Names are compared whole: with passOn {"showBank"}, showBank goes on while showBankThen and
    // showShop are only recorded.
    bool passes(const std::string& name) const { return real_ && (passOn_.empty() || passOn_.count(name)); }
    // Writes the fields in list order as key=value with single spaces between: (user, a) and
    // (lang, en) become "user=a lang=en". An empty list gives "", and note() then records the bare
    // name.
    static std::string joined(const zem::FieldList& fields) {
        std::string out;
        for (const auto& [k, v] : fields) out += (out.empty() ? "" : " ") + k + "=" + v;
        return out;
    }

    Screens* real_;
    std::set<std::string> passOn_;
};
