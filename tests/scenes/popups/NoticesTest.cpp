/*
 * Opens the error, welcome, bonus and report popups and checks what each one does when it closes
 * or its button is pressed. Logouts and the sign-in are recorded in calls, so the tests compare
 * that list with the expected order. Server errors go in through Core::onError as real events
 * would. The report is followed down to the HTTP request it hands to the recording transport.
 */
#include "PopupFixture.h"
#include "display/Stage.h"
#include "http/UrlEncoding.h"
#include "scenes/popups/FirstTime.h"
#include "scenes/popups/FreeBonus.h"
#include "scenes/popups/Guest.h"
#include "scenes/popups/NormalError.h"
#include "scenes/popups/Report.h"
#include "sfs/CEvent.h"
#include "sfs/records/SfsGeneric.h"

class NoticesTest : public PopupTest {};

TEST_F(NoticesTest, ErrorPopupClosingBehaviours) {
    struct Case {
        ErrorBehaviour state;
        bool button;
        std::vector<std::string> after;
    };
    // Each behaviour names what must follow the closing. Only Notice has no button, so it is
    // closed by dispose; the others are closed through theirs.
    const std::vector<Case> cases = {{ErrorBehaviour::LogOut, true, {"finalDoLogOut"}},
                                     {ErrorBehaviour::SignInAgain, true, {"normalLogout"}},
                                     {ErrorBehaviour::Notice, false, {}},
                                     {ErrorBehaviour::Close, true, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(behaviourName(c.state));
        calls.clear();
        auto e = show(std::make_shared<NormalError>("text", c.state));
        EXPECT_EQ(bool(e->btnReconnect), c.button);
        EXPECT_TRUE(calls.empty()) << "nothing before it closes";
        if (e->btnReconnect) e->onAction(e->btnReconnect);
        else e->dispose();
        EXPECT_TRUE(e->disposed());
        EXPECT_EQ(calls, c.after);
    }
}

// The behaviour depends on the id as well as on the behaviour code: EC03 and E005 both come with
// "EF", yet one leads to finalDoLogOut and the other to normalLogout.
TEST_F(NoticesTest, ServerErrorsReachTheErrorPopupWithTheirBehaviour) {
    struct Case {
        std::string id, behavior;
        std::vector<std::string> after;
        bool reconnect;
    };
    // A refused purchase is the one normal error that keeps the session: no RECONNECT.
    for (const Case& c : {Case{"EC03", "EF", {"finalDoLogOut"}, true}, Case{"E005", "EF", {"normalLogout"}, true},
                          Case{"E006", "EN", {"normalLogout"}, true}, Case{"E014", "EN", {}, false}}) {
        SCOPED_TRACE(c.id + c.behavior);
        calls.clear();
        auto r = std::make_shared<const SfsGenericError>(SfsGenericError{c.id, c.behavior});
        zem::Event ev(CEvent::SFS_GENERIC_ERROR, r);
        Core::onError(ev);
        auto* popup = open<NormalError>();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->message->text(), Settings::getError(c.id));
        EXPECT_EQ(bool(popup->btnReconnect), c.reconnect);
        // Closed without pressing the button: the follow-up belongs to the closing itself, so the
        // player can't get around it by dismissing the popup.
        popup->dispose();
        EXPECT_EQ(calls, c.after);
    }
}

TEST_F(NoticesTest, NoticeTextsSplitAtTheFirstLineBreakWithThePlainAmount) {
    auto doc = Q::XML_Lang;
    auto en = doc->document_element().child("En");
    // The texts are added to the loaded language document while the test runs, so noticeTexts
    // finds them like any others.
    en.append_child("T_ONE").append_attribute("value") = "Take [%d] now";
    en.append_child("T_TWO").append_attribute("value") = "Hi [%d][BR]line two[BR]three";
    EXPECT_EQ(PopupType2::noticeTexts("T_ONE", 25000), (std::pair<std::string, std::string>{"Take $25000 now", ""}));
    // The first [BR] parts title from body, and later ones become line breaks within the body. The
    // amount is put in with a dollar sign but no separators, 25000 as "$25000", unlike the badge
    // below with "+$25,000".
    EXPECT_EQ(PopupType2::noticeTexts("T_TWO", 5), (std::pair<std::string, std::string>{"Hi $5", "line two\nthree"}));

    Settings::FIRST_TIME_BONUS = 5000;
    Settings::FIRST_TIME_BONUS_FACEBOOK = 25000;
    auto g = show(std::make_shared<Guest>());
    EXPECT_EQ(g->titleLabel->text(), PopupType2::noticeTexts("GUEST_TITLE", 5000).first);
    EXPECT_EQ(g->titleLabel->text().find("5,000"), std::string::npos);
    EXPECT_EQ(g->badge->text(), "+$25,000");
    EXPECT_EQ(g->actionButton->label(), Q::text("GUEST_BUTTON1"));
    g->onAction(g->actionButton);
    EXPECT_EQ(Settings::AUTO_STATE, "facebook");
    // The sign-in is noted before the logout, and AUTO_STATE is left at "facebook".
    EXPECT_EQ(calls, (std::vector<std::string>{"fb:GUEST_POPUP_FACEBOOK_LOGIN", "finalDoLogOut"}));
    EXPECT_TRUE(g->disposed());

    auto f = show(std::make_shared<FirstTime>());
    EXPECT_EQ(f->titleLabel->text(), PopupType2::noticeTexts("FIRST_TIME_TITLE", 5000).first);
    f->onAction(f->actionButton);
    EXPECT_TRUE(f->disposed());
    // The first-time notice just closes, while the free-bonus button below leads on to the bank,
    // at its chips tab.
    EXPECT_FALSE(open<Bank>());

    auto b = show(std::make_shared<FreeBonus>());
    b->onAction(b->actionButton);
    ASSERT_TRUE(open<Bank>());
    EXPECT_EQ(open<Bank>()->idTabSelected, 0);
}

TEST_F(NoticesTest, GameReportPostsThePngOnceWithTheEncodedMessage) {
    Settings::ROOM_ID = "room 7";
    zem::Bitmap shot(4, 3, 0x112233FF);
    auto r = show(std::make_shared<Report>(shot));
    r->onAction(r->btnSubmit);
    wait(600);
    // Nothing has been typed, so the first press must send nothing and leave the popup usable.
    EXPECT_TRUE(transport.requests().empty());
    // The ampersand and the question mark would break up the query if the message weren't encoded.
    const std::string text = "cards & chips? gone";
    r->input->setText(text);
    r->onAction(r->btnSubmit);
    // The second press comes while the first is still under way. It must not post again, and the
    // button is dimmed to show that.
    r->onAction(r->btnSubmit);
    EXPECT_FLOAT_EQ(r->btnSubmit->alpha(), 0.5f);
    wait(600);
    ASSERT_EQ(transport.requests().size(), 1u);
    const auto& req = transport.requests()[0];
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.url, "http://127.0.0.1:9/report/raporteaza?uid=42&room=room%207&message=" +
                           zem::UrlEncoding::encode(text) + "&game=kessmarlow");
    const auto query = zem::UrlEncoding::decodeFields(req.url.substr(req.url.find('?') + 1));
    // The fields keep their order of uid, room, message and game, so the message is at index 2.
    EXPECT_EQ(query[2].second, text);
    ASSERT_EQ(req.headers.size(), 1u);
    EXPECT_EQ(req.headers[0], (std::pair<std::string, std::string>{"Content-type", "application/octet-stream"}));
    ASSERT_GT(req.body.size(), 8u);
    // A PNG begins with one byte outside ASCII followed by these three letters. Decoding the body
    // then shows that the whole picture arrived.
    EXPECT_EQ(req.body.substr(1, 3), "PNG");
    const auto decoded = zem::Bitmap::decode(req.body.data(), req.body.size());
    EXPECT_EQ(decoded.width(), 4);
    EXPECT_TRUE(r->disposed());
}

TEST_F(NoticesTest, AReportShownHighOnTheScreenStaysOnTheStage) {
    for (const auto& [w, h] : {std::pair{1024.0f, 768.0f}, {1600.0f, 800.0f}, {1280.0f, 640.0f}}) {
        SCOPED_TRACE(std::to_string(int(w)) + "x" + std::to_string(int(h)));
        stage->setSize(w, h);
        // The layout works from sizes taken on a resize, so this must come before the popup is
        // made.
        Q::onResize();
        auto r = std::make_shared<Report>(zem::Bitmap(8, 8, 0xFFFFFFFF));
        // The table opens it centred at a quarter of the height.
        QPopupManager::showPopup(r, 0.25);
        wait(600);
        // With no target the bounds come in stage coordinates, ready to compare with the stage's
        // height.
        const zem::Rect b = r->bk->getBounds(nullptr);
        EXPECT_GE(b.y, -0.5f);
        EXPECT_LE(b.y + b.height, h + 0.5f);
        // Where it fits there, it is centred there.
        if (b.height / 2 <= 0.25f * h) {
            EXPECT_NEAR(b.y + b.height / 2, 0.25f * h, 1);
        }
        r->dispose();
    }
}
