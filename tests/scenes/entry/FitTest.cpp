// Every text of the entry screens and the lobby fits its place, in every language of the
// language file, at a desktop and a phone size.
#include "EntryFixture.h"
#include "FitCheck.h"
#include "scenes/Lobby.h"
#include "scenes/Login.h"
#include "scenes/login/LoginBox.h"
#include "social/SocialEvents.h"

class EntryFit : public EntryTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The 120 tween updates carry the screen's movements on, and the last frame comes after them
    // so that per-frame work sees the positions they left.
    void settle() {
        frame(3);
        ticks(120);
        frame(1);
    }
    // Findings are collected instead of asserted, so one run lists the misfits of all screens and
    // sizes. Each is labelled with language, size and screen.
    void check(const std::string& screen, const fitcheck::StageSize& size) {
        settle();
        const std::string where = GetParam() + " " + size.tag + " " + screen;
        fitcheck::picture(*stage, where);
        for (auto& f : fitcheck::findings(*stage, size.height, where)) found.push_back(std::move(f));
    }
    std::vector<std::string> found;
};

TEST_P(EntryFit, EveryTextFits) {
    for (const auto& size : fitcheck::sizes()) {
        resetAll();
        start(size.width, size.height);
        // Set after start(), because loading the art puts Q::LANG back to "En".
        Q::LANG = Settings::LANG = GetParam();
        Q::changeScene("Welcome");
        check("welcome", size);
        auto login = std::dynamic_pointer_cast<Login>(Q::changeScene("Login"));
        ASSERT_TRUE(login);
        login->showLogin();
        check("login", size);
        login->showRegister();
        // The error is dispatched directly, with no request sent, to put its message on the form
        // before the check.
        SocialEvents err(SocialEvents::ON_REGISTER_ERROR,
                         nlohmann::ordered_json{{"err_code", "ACCOUNT_USERNAME_TAKEN"}});
        stage->dispatchEvent(err);
        check("register with an error", size);
        login->showLogin();
        tap(*login->loginBox->actionForgot);
        check("reset", size);
        // Guest and player are checked separately because their lobbies differ, for instance in
        // the invite button.
        for (const char* uid : {"-5", "77"}) {
            sessionInit(uid, 1250000);
            Settings::me->level = 12;
            auto lobby = std::dynamic_pointer_cast<Lobby>(Q::changeScene("Lobby"));
            ASSERT_TRUE(lobby);
            check(std::string("lobby (") + (uid[0] == '-' ? "guest" : "player") + ")", size);
        }
    }
    EXPECT_TRUE(found.empty()) << found.size() << " texts do not fit:\n" << fitcheck::joined(found);
}

// One run per language. The lambda makes the language code the end of the test's name, so a
// failure or a filter points at a single language.
INSTANTIATE_TEST_SUITE_P(Languages, EntryFit, ::testing::ValuesIn(fitcheck::languages(ZEM_LANG_FILE)),
                         [](const auto& info) { return info.param; });
