// The table's chat, gifts, free-bonus button and level-up popup with real clients against a real
// zem-server on a loopback port. One client runs in this process on the application class (its
// table is inspected and, where a person would tap, driven from a timer of its own main loop);
// the other is the zempoker executable in a child process, driven by a harness script.
#include <gtest/gtest.h>

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AppScreens.h"
#include "support/ClientProcess.h"
#include "Core.h"
#include "Settings.h"
#include "ZemApp.h"
#include "display/RichText.h"
#include "display/Stage.h"
#include "q/Q.h"
#include "q/QPopup.h"
#include "q/QServices.h"
#include "scenes/Game.h"
#include "scenes/game/BottomPart.h"
#include "scenes/game/extras/TableSideFeatures.h"
#include "scenes/popups/Bank.h"
#include "scenes/popups/Chat.h"
#include "scenes/popups/LevelComplete.h"
#include "scenes/popups/Shop.h"
#include "sfs/CDef.h"
#include "support/ServerProcess.h"
#include "time/TimerService.h"
#include "support/ClientFixture.h"

namespace fs = std::filesystem;

namespace {

size_t collect(char* data, size_t size, size_t n, void* out) {
    static_cast<std::string*>(out)->append(data, size * n);
    return size * n;
}

// A form post to the server; the reply's body ("" when it fails).
std::string post(int port, const std::string& path, const std::string& form) {
    std::string body;
    CURL* c = curl_easy_init();
    if (!c) return body;
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + path;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, form.c_str());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 20L);
    if (curl_easy_perform(c) != CURLE_OK) body.clear();
    curl_easy_cleanup(c);
    return body;
}

struct Account {
    std::string name, email, password = "secret-12", uid;
    std::string token = {};  // the session the registration opened
};

// Registers an e-mail account; its uid, or "" when refused (the session's token into a.token).
std::string registerAccount(int port, Account& a) {
    const auto reply = nlohmann::json::parse(
        post(port, "/auth/register",
             "id=1&target=android&username=" + a.name + "&email=" + a.email + "&password=" + a.password),
        nullptr, false);
    if (!reply.is_object() || reply.value("status", "") != "REGISTER_OK") return "";
    a.token = reply.value("zemtoken", "");
    return reply.value("user_id", "");
}

// The harness lines that sign an e-mail account in from the welcome screen and reach the lobby.
std::string signIn(const Account& a) {
    return "wait-scene Welcome within 30\n"
           "tap LOGIN\n"
           "wait-scene Login within 10\n"
           "wait 500\n"
           "type " +
           a.email +
           "\n"
           "key tab\n"
           "type " +
           a.password +
           "\n"
           "tap LOGIN\n"
           "wait-scene Lobby within 30\n"
           // A new account's welcome gift, then today's free bonus (tapped once it has slid in).
           "wait-text Welcome gift within 20\n"
           "wait 1000\n"
           "tap COLLECT\n"
           "wait-gone Welcome gift within 10\n"
           "wait-text GO TO BANK within 15\n"
           "wait 1500\n"
           "tap popup-close\n"
           "wait 500\n";
}

// A touch that begins and ends on the middle of the object, as a finger's tap.
void tap(const std::shared_ptr<zem::DisplayObject>& object) {
    if (!object || !Q::stage) return;
    const zem::Rect r = object->getBounds(Q::stage.get());
    const float x = r.x + r.width / 2, y = r.y + r.height / 2;
    Q::stage->touchBegan(7, x, y, 0);
    Q::stage->touchEnded(7, x, y, 0.05);
}

template <class T>
T* openPopup() {
    const int i = QPopup::checkPopup<T>();
    return i < 0 ? nullptr : dynamic_cast<T*>(QPopup::opens[size_t(i)]);
}

// The real screens; each table the session seats is driven by the test from then on.
struct DrivenScreens : AppScreens {
    std::function<void(QScene&)> seated;
    void joinTable(QScene& scene, const SfsLobbyJoinGame& join) override {
        AppScreens::joinTable(scene, join);
        if (seated) seated(scene);
    }
};

class TableExtrasLive : public ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        if (!fs::exists(zemtest::ServerProcess::binary())) GTEST_SKIP() << "zem-server is not built";
        dir = fs::path(::testing::TempDir()) / ("live-extras-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "me/config/zempoker");
        fs::create_directories(dir / "me/data");
        ::setenv("XDG_CONFIG_HOME", (dir / "me/config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir / "me/data").c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::ofstream(dir / "me/config/zempoker/application-name.json") << R"({"LANG":"En"})";
    }
    void TearDown() override {
        driver = zem::TimerHandle();
        ClientFixture::TearDown();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // The client in this process, until its script quits; `tick` runs every 100 ms of its main
    // loop once a table has opened.
    int runClient(int port, const std::string& script, std::function<void(Game&)> tick) {
        const std::string file = (dir / "me/script.txt").string();
        std::ofstream(file) << script;
        DrivenScreens screens;
        screens.seated = [this, tick](QScene& scene) {
            std::weak_ptr<Game> game = std::dynamic_pointer_cast<Game>(scene.shared_from_this());
            if (!QServices::timers || game.expired()) return;
            driver = QServices::timers->every(100, [game, tick] {
                if (auto g = game.lock(); g && !g->disposed()) tick(*g);
            });
        };
        std::vector<std::string> args = {"zempoker",      "--headless",
                                         "--size",        "1024x768",
                                         "--config-base", "http://127.0.0.1:" + std::to_string(port) + "/cfg/",
                                         "--script",      file,
                                         "--target",      "android"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        const int status = ZemApp(static_cast<int>(argv.size()), argv.data(), screens).run();
        driver = zem::TimerHandle();
        return status;
    }

    fs::path dir;
    zem::TimerHandle driver;
};

// What the in-process client saw and did at the table, step by step.
struct TableRun {
    enum Step { WaitLine, ChatOpen, Gift, Shopping, Flying, FreeBonus, BankOpen, Done } step = WaitLine;
    std::string stripText, popupText;
    bool popupHadLine = false;
    std::vector<std::string> recipients;
    std::string item;
    bool landed = false, slotShown = false, flyingHidden = false;
    bool freeBonusAtStart = false, stayedAfterPlainClose = false, hiddenAfterClaim = false;
};

// Two players at one table: a chat line with markup and "%" arrives as typed; a gift bought in the
// shop for the other player lands in that seat's gift slot; the free-bonus button goes once the
// bank closes without a free bonus left.
TEST_F(TableExtrasLive, ChatLineAndGiftReachTheOtherPlayer) {
    zemtest::ServerProcess server((dir / "server").string(), 0, {"--sims", "0", "--dev-services"});
    const int port = server.port();
    ASSERT_GT(port, 0);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    Account alice{"alice_live", "alice@example.com", "secret-12", ""},
        bob{"bob_live", "bob@example.com", "secret-12", ""};
    alice.uid = registerAccount(port, alice);
    bob.uid = registerAccount(port, bob);
    ASSERT_FALSE(alice.uid.empty());
    ASSERT_FALSE(bob.uid.empty());
    // Zem for the gift: Zem are not at stake at the table, so the purchase is allowed mid-hand.
    ASSERT_NE(post(port, "/page/buy", "uid=" + bob.uid + "&offer_id=101&zemtoken=" + bob.token).find("CREDITED"),
              std::string::npos);

    const std::string typed = "hi <b>bold</b> 100% %s %d %n zz-end";
    // Alice, in her own process: sits first, waits for Bob, writes the line and stays until Bob is done.
    zemtest::ClientProcess alicesClient(dir / "alice", port,
                                        signIn(alice) +
                                            "tap PLAY NOW\n"
                                            "wait-scene Game within 30\n"
                                            "wait-text " +
                                            bob.name +
                                            " within 90\n"
                                            "tap btnChat within 20\n"
                                            "wait 500\n"
                                            "type " +
                                            typed +
                                            "\n"
                                            "key enter\n"
                                            "wait-text zz-end within 20\n"
                                            "wait-text zz-bye within 120\n"
                                            "quit 0\n");

    TableRun run;
    const std::string expectedLine = alice.name + ": " + typed;
    auto tick = [&](Game& game) {
        auto& bar = *game.bottomPart;
        // Keep the hands going: check, else call.
        if (bar.btnCheck->visible()) tap(bar.btnCheck);
        else if (bar.btnCall->visible()) tap(bar.btnCall);
        Cell::Ptr aliceSeat;
        for (const auto& c : game.cells)
            if (c->player && c->player->sit && c->player->uid == alice.uid) aliceSeat = c;
        switch (run.step) {
            case TableRun::WaitLine:
                if (game.chat->strip->history().find("zz-end") == std::string::npos) return;
                run.stripText = game.chat->strip->history();
                tap(bar.btnChat);
                run.step = TableRun::ChatOpen;
                return;
            case TableRun::ChatOpen:
                if (auto* chat = openPopup<Chat>()) {
                    run.popupText = chat->txChat->text();
                    run.popupHadLine = run.popupText.find("zz-end") != std::string::npos;
                    tap(chat->btnClose);
                    run.step = TableRun::Gift;
                }
                return;
            case TableRun::Gift:
                if (openPopup<Chat>() || !aliceSeat) return;
                game.side->onGiftSlotTap(aliceSeat->player->position);
                run.step = TableRun::Shopping;
                return;
            case TableRun::Shopping: {
                auto* shop = openPopup<Shop>();
                if (!shop) return;
                // The Zem items' tab.
                const auto& cats = Settings::SHOP.categories;
                int32_t zemCategory = -1;
                for (const auto& it : Settings::SHOP.allItems())
                    if (it->zem > 0 && it->zem <= 10) zemCategory = it->category;
                const auto at = std::find(cats.begin(), cats.end(), zemCategory);
                if (at == cats.end()) return;
                const int32_t tab = int32_t(at - cats.begin());
                if (shop->idTabSelected != tab) return shop->showTabs(tab);
                for (size_t i = 0; i < shop->items.size(); ++i) {
                    const auto& it = shop->items[i].item;
                    if (it->zem <= 0 || it->zem > 10) continue;
                    shop->selectItem(int32_t(i));
                    run.recipients = shop->recipients();
                    run.item = it->icon_small;
                    shop->buy();
                    run.step = TableRun::Flying;
                    return;
                }
                return;
            }
            case TableRun::Flying:
                if (!aliceSeat || aliceSeat->player->gift != run.item || !aliceSeat->giftPicture) return;
                run.landed = true;
                run.slotShown = aliceSeat->gift->visible();
                {
                    const auto& flying = game.side->giftFlights.gifts[size_t(aliceSeat->player->position)];
                    run.flyingHidden = flying && !flying->visible();
                }
                run.step = TableRun::FreeBonus;
                return;
            case TableRun::FreeBonus:
                if (openPopup<Shop>()) return;
                run.freeBonusAtStart = game.side->btnFreeBonus && game.side->btnFreeBonus->visible();
                if (!run.freeBonusAtStart) {
                    run.step = TableRun::Done;
                    Settings::cClient->doSendChatMess("zz-bye");
                    tap(bar.btnChat);  // read in the popup: a notice may hold the strip's place
                    return;
                }
                game.side->onClick(game.side->btnFreeBonus);
                run.step = TableRun::BankOpen;
                return;
            case TableRun::BankOpen: {
                auto* bank = openPopup<Bank>();
                if (!bank) return;
                if (!run.stayedAfterPlainClose) {
                    // Closed with the free bonus still on offer: the button stays.
                    bank->dispose();
                    run.stayedAfterPlainClose = game.side->btnFreeBonus->visible();
                    game.side->onClick(game.side->btnFreeBonus);
                    return;
                }
                for (const auto& row : bank->chipRows)
                    if (row.daily) {
                        bank->onAction(row.button);
                        break;
                    }
                run.hiddenAfterClaim = !openPopup<Bank>() && !game.side->btnFreeBonus->visible();
                run.step = TableRun::Done;
                Settings::cClient->doSendChatMess("zz-bye");
                tap(bar.btnChat);  // read in the popup: a notice may hold the strip's place
                return;
            }
            case TableRun::Done: return;
        }
    };
    const int status = runClient(port,
                                 signIn(bob) +
                                     "tap PLAY NOW\n"
                                     "wait-scene Game within 30\n"
                                     "wait-text zz-bye within 150\n"
                                     "quit 0\n",
                                 tick);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(alicesClient.wait(std::chrono::seconds(60)), 0) << alicesClient.log();

    // The line reads as typed: no markup took effect, no "%" was consumed or expanded.
    EXPECT_EQ(zem::RichText::plainText(run.stripText), expectedLine) << run.stripText;
    for (const auto& r : zem::RichText::parse(run.stripText)) EXPECT_FALSE(r.bold) << r.text;
    EXPECT_TRUE(run.popupHadLine);
    EXPECT_EQ(zem::RichText::plainText(run.popupText), expectedLine) << run.popupText;
    // The gift went to Alice alone and landed in her slot.
    EXPECT_EQ(run.recipients, std::vector<std::string>{alice.uid});
    EXPECT_FALSE(run.item.empty());
    EXPECT_TRUE(run.landed);
    EXPECT_TRUE(run.slotShown);
    EXPECT_TRUE(run.flyingHidden);
    // A new account has today's free bonus; the button follows the bank's closing.
    EXPECT_TRUE(run.freeBonusAtStart);
    EXPECT_TRUE(run.stayedAfterPlainClose);
    EXPECT_TRUE(run.hiddenAfterClaim);
    EXPECT_EQ(run.step, TableRun::Done);
}

// With quick levels a guest's first hand reaches level 2: the level-up popup comes with its eight
// stars on the root, and closing it by its named close button takes them away.
TEST_F(TableExtrasLive, TheFirstHandsExperienceBringsTheLevelUpPopup) {
    zemtest::ServerProcess server((dir / "server").string(), 0, {"--sims", "40", "--no-pacing", "--xp-scale", "10"});
    ASSERT_GT(server.port(), 0);
    int32_t level = 0;
    std::string title;
    int starsOnRoot = 0, starsLeft = -1;
    bool closeNamed = false;
    std::vector<std::weak_ptr<zem::Image>> stars;
    auto tick = [&](Game&) {
        if (auto* popup = openPopup<LevelComplete>()) {
            if (level) return;
            level = popup->level;
            title = popup->txtTitle->text();
            closeNamed = popup->btnClose->name() == QPopup::CLOSE_NAME;
            for (const auto& s : popup->stars) {
                stars.push_back(s);
                if (s && s->parent() == Q::root.get()) ++starsOnRoot;
            }
        } else if (level && starsLeft < 0) {
            starsLeft = 0;
            for (const auto& w : stars)
                if (auto s = w.lock(); s && s->parent()) ++starsLeft;
        }
    };
    const int status = runClient(server.port(),
                                 "wait-scene Welcome within 30\n"
                                 "tap PLAY AS GUEST\n"
                                 "wait-scene Lobby within 30\n"
                                 "wait-text COLLECT within 15\n"
                                 "wait 1500\n"
                                 "tap COLLECT\n"
                                 "tap PLAY NOW within 10\n"
                                 "wait-scene Game within 30\n"
                                 "wait-text reached! within 120\n"
                                 "wait 500\n"
                                 "tap popup-close\n"
                                 "wait-gone reached! within 10\n"
                                 "wait 500\n"
                                 "quit 0\n",
                                 tick);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(title, "Level 2 reached!");
    EXPECT_TRUE(closeNamed);
    EXPECT_EQ(starsOnRoot, LevelComplete::STARS);
    EXPECT_EQ(starsLeft, 0);
}

}  // namespace
