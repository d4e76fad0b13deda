// The client in a real window on a virtual X display against a fresh zem-server: a person's
// session by mouse clicks and keys sent with xdotool at the places the client reports, with
// pictures of the window at the steps that matter.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>

#include "WindowSession.h"

namespace fs = std::filesystem;
using e2e::Rect;

namespace {

constexpr int kHands = 20;
// A chat line without the letters of the table's keys (f, c, r, a): if the popup closes for a
// turn while it is typed, no stray letter acts.
const char* const kChatLine = "Hello, good night";
// The top bar's buttons shown at the window's width (achievements and items stay hidden while narrow).
const char* const kTopBar[] = {"My Profile", "btnShop", "btnLeaderboards", "btnSettings"};

class RealWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string missing = e2e::WindowSession::missingTools();
        if (!missing.empty()) GTEST_SKIP() << missing;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(::testing::TempDir()) / ("e2e-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        s = std::make_unique<e2e::WindowSession>(dir);
    }
    void TearDown() override {
        if (!s) return;
        for (const auto& crash : s->keepEvidence(HasFailure()))
            ADD_FAILURE() << "the client wrote a crash report: " << crash;
        if (HasFailure()) std::fprintf(stderr, "e2e: the client said:\n%s\n", s->clientLog().c_str());
        s.reset();
    }

    void startAt(int width, int height) {
        w = width;
        h = height;
        ASSERT_TRUE(s->start(width, height)) << s->why();
    }

    // Where an element stands once it has stopped moving; fails the test when it does not show.
    Rect need(const std::string& what, double seconds, std::string* found = nullptr) {
        auto r = s->locateStill(what, seconds, found);
        if (!r) {
            ADD_FAILURE() << what << " did not show within " << seconds << " s";
            return {};
        }
        EXPECT_TRUE(r->inside(w, h)) << what << " lies outside the " << w << "x" << h << " window: " << r->x << ","
                                     << r->y << " " << r->w << "x" << r->h;
        return *r;
    }
    bool tap(const std::string& what, double seconds = 15) {
        Rect r = need(what, seconds);
        return r.w > 0 && s->click(r);
    }
    void picture(const std::string& name) { EXPECT_EQ(s->shot(name, w, h), ""); }

    // Closes popups that came up by themselves (a bonus), until none is left.
    // A new account's first lobby: its welcome gift, then whatever else it opened with.
    void collectWelcomeGift() {
        ASSERT_TRUE(s->click(need("COLLECT", 20)));
        ASSERT_TRUE(s->waitGone("COLLECT", 10)) << "COLLECT did not take the gift";
        closePopups();
    }

    void closePopups() {
        for (int i = 0; i < 5; ++i) {
            auto close = s->locateStill("popup-close", 1.5);
            if (!close) return;
            ASSERT_TRUE(s->click(*close));
            ASSERT_TRUE(s->waitGone("popup-close", 10)) << "a popup did not close";
        }
    }

    // The seat holding the named player ("seatN"), within seconds.
    std::string seatOf(const std::string& player, double seconds) {
        for (int tries = 0; tries < int(seconds * 2) + 1; ++tries) {
            for (int n = 1; n <= 10; ++n) {
                auto t = s->texts("seat" + std::to_string(n));
                if (t && t->find(player) != std::string::npos) return "seat" + std::to_string(n);
            }
            s->pause(500);
        }
        return "";
    }

    // From the welcome screen to a seat at a table as a guest.
    void guestToTable() {
        ASSERT_TRUE(s->waitScene("Welcome", 60));
        Rect guest = need("PLAY AS GUEST", 15);
        picture("01-welcome");
        ASSERT_TRUE(s->click(guest));
        ASSERT_TRUE(s->waitScene("Lobby", 60)) << "the guest did not reach the lobby";
        // A new player's welcome gift comes first.
        Rect collect = need("COLLECT", 20);
        picture("02-welcome-gift");
        ASSERT_TRUE(s->click(collect));
        ASSERT_TRUE(s->waitGone("COLLECT", 10)) << "COLLECT did not take the gift";
        closePopups();
        need("PLAY NOW", 15);
        picture("03-lobby");
        // Quick play seats the player; the guest's seat shows the guest's name.
        quickPlay("Guest");
    }

    // What moves on at the table when an own action takes: the dealer button (a new hand), the
    // actions offered, the own chips.
    struct TableState {
        std::optional<Rect> dealer;
        std::string offered, stack;
        bool operator==(const TableState& o) const {
            return dealer.has_value() == o.dealer.has_value() && (!dealer || *dealer == *o.dealer) &&
                   offered == o.offered && stack == o.stack;
        }
    };
    TableState tableState() { return {s->locate("icon-dealer", 0), offered(), readSeatOnce().stack}; }

    // Gives the input while a wait for the element to go already runs, so that it is seen going
    // even when the next turn follows within a few frames; true when the input took. Without
    // pacing the next own turn can follow within the same frame (a fold that ends the hand, the
    // next hand dealt at once): then the table has moved on instead.
    bool seeGone(const std::string& what, const std::function<bool()>& input) {
        const TableState before = tableState();
        const int n = s->post("wait-gone " + what + " within 4");
        const bool given = input();
        if (s->await(n).done) return given;
        return given && !(tableState() == before);
    }
    bool keyGone(const std::string& key, const std::string& what) {
        return seeGone(what, [&] { return s->key(key); });
    }
    bool clickGone(const Rect& r, const std::string& what) {
        return seeGone(what, [&] { return s->click(r); });
    }

    // Acts on the own turn shown now; false when the action did not take. *ended: the hand is
    // over for the player (a fold, or all in).
    bool act(bool firstOfHand, int hand, int turns, const std::string& found, const Rect& at, bool* ended) {
        *ended = false;
        // A dear call (an all in, or more than ten big blinds at the first room's $10) is folded,
        // so that the stack lasts the twenty hands.
        bool dear = found == "btnAllInStanga";
        if (found == "btnCall" && hand != kHands) {
            const std::string label = s->texts("btnCall").value_or("");
            const auto dollar = label.find('$');
            dear = dollar == std::string::npos || label.find_first_of("KM", dollar) != std::string::npos ||
                   std::atoi(label.c_str() + dollar + 1) > 100;
        }
        if (!firstOfHand || hand % 6 == 3 || hand % 6 == 4 || (dear && hand != kHands)) {
            // Folds end the hand, by key or by click by turns; every later turn of a hand folds.
            *ended = true;
            if (turns % 2 == 0) return keyGone("f", "btnFold");
            Rect fold = need("btnFold", 5);
            return fold.w > 0 && clickGone(fold, "btnFold");
        }
        if (hand == kHands && s->locate("btnAllIn|btnAllInStanga", 0)) {
            // The last hand goes all in, by key.
            *ended = true;
            return keyGone("a", "btnFold|btnCheck|btnCall");
        }
        switch (hand % 6) {
            case 1: return clickGone(at, found);  // CHECK or CALL by click
            case 2: return keyGone("c", found);   // C checks or calls
            case 5: {
                // R opens the slider, R again confirms the raise.
                if (!s->locate("btnRaise|btnBet", 0)) return keyGone("c", found);
                if (!s->key("r") || !s->locate("slider", 5)) return false;
                return keyGone("r", "slider");
            }
            default: {
                // RAISE by click opens the slider; the same button, now CONFIRM, sends the raise.
                std::string which;
                auto raise = s->locateStill("btnRaise|btnBet", 0, &which);
                if (!raise) return clickGone(at, found);
                if (!s->click(*raise) || !s->locate("slider", 5)) return false;
                Rect confirm = need(which, 5);
                return confirm.w > 0 && clickGone(confirm, "slider");
            }
        }
    }

    // Plays until kHands hands have had an own action. A new hand is one after the own fold (or
    // all in), or one where the dealer button has moved: the count never runs ahead of the game.
    void playHands() {
        const auto begun = std::chrono::steady_clock::now();
        int hand = 0, turns = 0;
        bool ended = true;
        std::optional<Rect> lastDealer;
        while (hand < kHands) {
            std::string found;
            // A popup of the table (a level reached, a bonus) goes first: it stands over the bar.
            auto turn = s->locate("popup-close|btnCheck|btnCall|btnAllInStanga|btnFold", 60, &found);
            ASSERT_TRUE(turn) << "no own turn after " << hand << " hands";
            if (found == "popup-close") {
                closePopups();
                if (HasFatalFailure()) return;
                continue;
            }
            auto dealer = s->locate("icon-dealer", 0);
            const bool moved = dealer && lastDealer && !(*dealer == *lastDealer);
            if (dealer) lastDealer = dealer;
            const bool firstOfHand = ended || moved;
            if (firstOfHand) ++hand;
            if (std::getenv("ZEM_E2E_TRACE"))
                std::fprintf(stderr, "e2e: %.1f s hand %d turn %s%s\n",
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count(), hand,
                             found.c_str(), firstOfHand ? " (first)" : "");
            if (hand == 2 && firstOfHand) picture("04-table-own-turn");
            ++turns;
            if (!act(firstOfHand, hand, turns, found, *turn, &ended)) {
                // What the table showed while the turn stood after the input.
                ADD_FAILURE() << "hand " << hand << ": the action on " << found << " did not take (see "
                              << (s->shots() / ("missed-action-hand-" + std::to_string(hand) + ".png")).string() << ")";
                std::ignore = s->shot("missed-action-hand-" + std::to_string(hand), w, h);
            }
            if (HasFatalFailure()) return;
        }
        std::fprintf(stderr, "e2e: %d hands, %d own turns\n", hand, turns);
    }

    // One line in the table chat through its popup, sent with Enter.
    void chat() {
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (!s->locate("SEND", 0)) {
                closePopups();
                auto button = s->locateStill("btnChat", 10);
                ASSERT_TRUE(button) << "no chat button at the table";
                ASSERT_TRUE(s->click(*button));
                if (!s->locate("SEND", 5)) continue;
            }
            // What an interrupted attempt left in the input goes first.
            ASSERT_TRUE(s->keys("BackSpace", 40));
            ASSERT_TRUE(s->typeText(kChatLine));
            if (attempt == 0) picture("05-chat-popup");
            ASSERT_TRUE(s->key("Return"));
            // The sent line comes back from the server as "name: line".
            if (s->waitText(std::string(": ") + kChatLine, 10)) {
                closePopups();
                return;
            }
            // The popup closed for an own turn: fold it and try again.
            if (s->locate("btnFold", 1)) {
                ASSERT_TRUE(keyGone("f", "btnFold"));
            }
        }
        ADD_FAILURE() << "the chat line did not show";
    }

    // From the table back to the lobby: BACK stands up, BACK again leaves.
    void leaveTable() {
        for (int i = 0; i < 3 && !s->waitScene("Lobby", 0); ++i) {
            closePopups();
            ASSERT_TRUE(tap("BACK", 15));
            s->pause(300);
        }
        ASSERT_TRUE(s->waitScene("Lobby", 40)) << "BACK did not lead to the lobby";
        closePopups();
    }

    // Quick play from the lobby to a seat held by the named player.
    void quickPlay(const std::string& player) {
        closePopups();
        ASSERT_TRUE(tap("PLAY NOW"));
        ASSERT_TRUE(s->waitScene("Game", 60)) << "quick play did not open a table";
        need("BACK", 15);
        seat = seatOf(player, 20);
        ASSERT_FALSE(seat.empty()) << player << " has no seat at the table";
    }

    // The own seat as shown: the name and the chips (passing notices such as "EXP +10" left out).
    struct Seat {
        std::string name, stack;
    };
    Seat readSeat() {
        // The chips line slides out and back in as blinds and bets go: read it once it stands.
        Seat out;
        for (int tries = 0; tries < 40 && out.stack.empty(); ++tries) {
            if (tries > 0) s->pause(250);
            out = readSeatOnce();
        }
        return out;
    }
    Seat readSeatOnce() {
        Seat out;
        const std::string all = s->texts(seat).value_or("");
        for (size_t from = 0; from <= all.size();) {
            size_t bar = all.find(" | ", from);
            if (bar == std::string::npos) bar = all.size();
            const std::string part = all.substr(from, bar - from);
            if (out.name.empty()) out.name = part;
            else if (out.stack.empty() && part.rfind("$", 0) == 0) out.stack = part;
            from = bar + 3;
        }
        return out;
    }
    // The actions the bar offers now, as "first of check/call" + "first of raise/bet".
    std::string offered() {
        std::string call, raise;
        s->locate("btnCheck|btnCall|btnAllInStanga", 0, &call);
        s->locate("btnRaise|btnBet|btnAllIn", 0, &raise);
        return call + "+" + raise;
    }

    // The seat the dealer button stands beside ("" when it is not shown): it moves every hand,
    // so the same seat at two moments means the same hand (when two or three play).
    std::string dealerSeat() {
        auto dealer = s->locate("icon-dealer", 0);
        if (!dealer) return "";
        std::string best;
        long bestDistance = 0;
        for (int n = 1; n <= 10; ++n) {
            const std::string name = "seat" + std::to_string(n);
            auto r = s->locate(name, 0);
            if (!r) continue;
            const long dx = r->x - dealer->cx(), dy = r->cy() - dealer->cy();
            if (best.empty() || dx * dx + dy * dy < bestDistance) {
                best = name;
                bestDistance = dx * dx + dy * dy;
            }
        }
        return best;
    }

    std::unique_ptr<e2e::WindowSession> s;
    fs::path dir;
    int w = 0, h = 0;
    std::string seat;
};

TEST_F(RealWindowTest, AGuestPlaysTwentyHandsThenRegistersChatsAndLogsOut) {
    startAt(1024, 768);
    guestToTable();
    if (HasFatalFailure()) return;
    playHands();
    if (HasFatalFailure()) return;
    leaveTable();
    if (HasFatalFailure()) return;
    picture("06-lobby-again");

    // Every popup of the top bar opens and closes again (a guest is asked to sign in for some).
    for (const char* button : kTopBar) {
        ASSERT_TRUE(tap(button)) << button;
        Rect close = need("popup-close", 15);
        ASSERT_GT(close.w, 0) << "no popup from " << button;
        std::string name = button;
        for (char& c : name) c = c == ' ' ? '-' : c;
        picture("07-popup-" + name);
        ASSERT_TRUE(s->click(close));
        ASSERT_TRUE(s->waitGone("popup-close", 10)) << "the popup of " << button << " did not close";
    }

    // A guest's settings offer no log-out; connecting with (development) Facebook leaves the guest.
    ASSERT_TRUE(tap("btnSettings"));
    need("popup-close", 15);
    EXPECT_FALSE(s->locate("LOG OUT", 0)) << "a guest is offered a log-out";
    ASSERT_TRUE(tap("CONNECT WITH FACEBOOK"));
    ASSERT_TRUE(tap("Continue as Dana Tester", 30));
    ASSERT_TRUE(s->waitScene("Lobby", 60)) << "the Facebook sign-in did not reach the lobby";
    collectWelcomeGift();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(tap("btnSettings"));
    need("LOG OUT", 15);
    picture("08-settings");
    ASSERT_TRUE(tap("LOG OUT"));
    ASSERT_TRUE(s->waitScene("Welcome", 60)) << "log-out did not lead to the welcome screen";

    // A new account from the login screen's register form.
    ASSERT_TRUE(tap("LOGIN"));
    ASSERT_TRUE(s->waitScene("Login", 30));
    ASSERT_TRUE(tap("Register"));
    Rect user = need("Username", 10);
    const std::string name = "e2e" + std::to_string(::getpid() % 100000);
    ASSERT_TRUE(s->click(user));
    ASSERT_TRUE(s->typeText(name));
    ASSERT_TRUE(s->click(need("Email", 10)));
    ASSERT_TRUE(s->typeText(name + "@example.com"));
    ASSERT_TRUE(s->click(need("Password", 10)));
    ASSERT_TRUE(s->typeText("a-long-secret-9"));
    picture("09-register");
    ASSERT_TRUE(tap("REGISTER"));
    ASSERT_TRUE(s->waitScene("Lobby", 60)) << "the new account did not reach the lobby";
    collectWelcomeGift();
    if (HasFatalFailure()) return;
    // The lobby stands once its button has come to rest (the waiting overlay is gone by then).
    need("PLAY NOW", 20);
    picture("10-lobby-registered");

    // The new player sits down and says a line in the table chat (guests cannot chat).
    quickPlay(name);
    if (HasFatalFailure()) return;
    chat();
    if (HasFatalFailure()) return;
    leaveTable();
    EXPECT_EQ(s->quit(20000), 0) << s->clientLog();
}

// During a hand the window is resized and goes full screen and back: the table follows the
// window (the action bar along its bottom edge, everything inside it) and the seat and its
// chips stay as they were.
TEST_F(RealWindowTest, TheTableFollowsTheWindowThroughAResizeAndFullScreen) {
    startAt(1024, 768);
    if (!s->hasWindowManager())
        GTEST_SKIP() << "openbox is not installed (scripts/deps installs it): full screen needs a window manager";
    guestToTable();
    if (HasFatalFailure()) return;
    auto before = s->locate("btnFold", 60);
    ASSERT_TRUE(before) << "no own turn";
    const Seat seatBefore = readSeat();
    ASSERT_FALSE(seatBefore.stack.empty()) << "the seat shows no chips";
    const std::string offeredBefore = offered(), dealerBefore = dealerSeat();

    // Checked at each size, the seat first (the turn runs on meanwhile): still the player's, with
    // the same chips while the same turn stands; then the bar along the bottom edge, the seat and
    // BACK inside the window.
    auto check = [&](const std::string& step, int width, int height) {
        w = width;
        h = height;
        const Seat now = readSeat();
        EXPECT_EQ(now.name, seatBefore.name) << step << ": the seat changed hands";
        EXPECT_FALSE(now.stack.empty()) << step << ": the seat shows no chips";
        // Chips move when the turn ran out on a loaded machine and the hand went on: then the
        // bar offers other actions, or the dealer button has moved on.
        if (now.stack != seatBefore.stack && offered() == offeredBefore && dealerSeat() == dealerBefore) {
            ADD_FAILURE() << step << ": the chips changed from " << seatBefore.stack << " to " << now.stack;
        }
        auto fold = s->locateStill("btnFold", 20);
        ASSERT_TRUE(fold) << step << ": the action bar went";
        EXPECT_TRUE(fold->inside(width, height)) << step;
        EXPECT_GT(fold->y + fold->h, height * 8 / 10) << step << ": FOLD is not along the bottom edge";
        need("BACK", 5);
        need(seat, 5);
        picture(step);
    };
    ASSERT_TRUE(s->resize(1280, 900));
    ASSERT_TRUE(s->send("wait-size 1280x900 within 10").done) << "the stage did not take the new size";
    check("11-table-resized", 1280, 900);
    if (HasFatalFailure()) return;

    ASSERT_TRUE(s->key("F11"));
    ASSERT_TRUE(s->send("wait-size 1920x1200 within 10").done) << "F11 did not make the window full screen";
    check("12-table-full-screen", 1920, 1200);
    if (HasFatalFailure()) return;

    ASSERT_TRUE(s->key("F11"));
    ASSERT_TRUE(s->send("wait-size 1280x900 within 10").done) << "F11 did not bring the window back";
    check("13-table-windowed", 1280, 900);
    if (HasFatalFailure()) return;

    // A turn (this one, or the next when it ran out) still answers a key.
    ASSERT_TRUE(s->locate("btnFold", 60)) << "no own turn after the window changes";
    ASSERT_TRUE(keyGone("f", "btnFold")) << "F did not fold after the window changes";
    leaveTable();
    EXPECT_EQ(s->quit(20000), 0) << s->clientLog();
}

}  // namespace
