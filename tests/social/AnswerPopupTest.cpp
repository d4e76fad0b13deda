// The consent dialog and the purchase sheet on a headless stage, answered by taps, and the
// stand-ins asking through them.
#include "../q/QTestFixture.h"
#include "billing/DevStore.h"
#include "http/FakeTransport.h"
#include "http/HttpClient.h"
#include "q/QPopupManager.h"
#include "social/ConsentDialog.h"
#include "social/DevFacebook.h"
#include "social/PurchaseSheet.h"

namespace {
// Opens popups on a real scene and collects their answers in order. Answers are stored in a list
// and not in a single flag, so that a second answer to the same question becomes visible.
struct AnswerFixture : QFixture {
    std::shared_ptr<RecordingScene> scene;
    std::vector<bool> answers;

    void SetUp() override {
        QFixture::SetUp();
        // These settings are static members of QPopup, so they are shared by whatever popups open
        // later. They are set before the start and the scene change, so that a popup finds its
        // size and skins ready.
        QPopup::DEFAULT_WIDTH = 850;
        QPopup::DEFAULT_HEIGHT = 515;
        QPopup::BACKGROUNDS = {zem::Texture::solid(100, 100, 0x335533FF)};
        QPopup::BTN_CLOSE_DEFAULT_SKIN = zem::Texture::solid(40, 40, 0xAA0000FF);
        start();
        Q::onStart();
        scene = std::static_pointer_cast<RecordingScene>(Q::changeScene("Test"));
    }
    void TearDown() override {
        // The textures would otherwise outlive the test in static members, so they are let go
        // before the base fixture takes down the rest.
        QPopup::BACKGROUNDS.clear();
        QPopup::BTN_CLOSE_DEFAULT_SKIN = nullptr;
        QFixture::TearDown();
    }
    // Taps the middle of the element. Bounds at 100, 200 with a size of 80 by 40 give a tap at
    // 140, 220.
    void tapOn(const zem::DisplayObject& e) {
        zem::Rect b = e.getBounds(nullptr);
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    // Looks for an open popup of type T and returns null if there is none. The pointer is borrowed
    // from the list of open popups, so it must not be used once the popup has been closed.
    template <class T>
    T* shown() {
        int i = QPopup::checkPopup<T>();
        return i < 0 ? nullptr : dynamic_cast<T*>(QPopup::opens[size_t(i)]);
    }
    AnswerPopup::Answer record() {
        return [this](bool yes) { answers.push_back(yes); };
    }
};

// Whichever way the dialog ends, whoever asked must get one answer, or it would wait for ever or
// act twice. Closing and disposing count as a refusal.
TEST_F(AnswerFixture, EachWayOutAnswersExactlyOnce) {
    enum class Way { Yes, No, Close, Dispose };
    const std::pair<Way, bool> ways[] = {
        {Way::Yes, true}, {Way::No, false}, {Way::Close, false}, {Way::Dispose, false}};
    for (const auto& [way, expected] : ways) {
        SCOPED_TRACE(static_cast<int>(way));
        // Each way starts with an empty list, because the check below compares the whole of it.
        answers.clear();
        zem::ConsentRequest req;
        req.userName = "Dev Player";
        ConsentDialog::prompt()(req, record());
        // Lets the popup finish opening before it is looked up and tapped.
        ticks(30);
        auto* popup = shown<ConsentDialog>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->btnYes->label(), "Continue as Dev Player");
        EXPECT_EQ(popup->btnNo->label(), "Cancel");
        switch (way) {
            case Way::Yes: tapOn(*popup->btnYes); break;
            case Way::No: tapOn(*popup->btnNo); break;
            case Way::Close: tapOn(*popup->btnClose); break;
            // No button is involved here: the popup is taken away from outside and must still
            // answer no.
            case Way::Dispose: popup->dispose(); break;
        }
        // Comparing the whole list catches a missing answer as well as a double one, for instance
        // from a button that answers and then closes the popup.
        EXPECT_EQ(answers, std::vector<bool>{expected});
        // The dialog must be gone before the next pass, or shown() could return the old one.
        EXPECT_EQ(shown<ConsentDialog>(), nullptr);
    }
}

TEST_F(AnswerFixture, StandInsAskThroughTheirPopups) {
    zem::FakeTransport transport;
    zem::HttpClient http(transport);
    transport.replyText("http://127.0.0.1:1/fb/test_user", R"({"id":"7","name":"Dev Player"})");
    zem::DevFacebook fb(http, "http://127.0.0.1:1/fb/", [](const std::string&) {});
    fb.setConsentPrompt(ConsentDialog::prompt());
    std::vector<zem::SocialNotice> notices;
    fb.setNoticeHandler([&](zem::SocialNotice n) { notices.push_back(n); });
    fb.openSessionWithReadPermissions({"email"});
    // The reply with the test user arrives in this poll. The dialog needs the name from it, so it
    // cannot be open any earlier.
    transport.poll();
    ticks(30);
    auto* consent = shown<ConsentDialog>();
    ASSERT_NE(consent, nullptr);
    EXPECT_EQ(consent->btnYes->label(), "Continue as Dev Player");
    tapOn(*consent->btnNo);
    // Refusing in the dialog has to reach the game as one cancelled login, and with no other
    // notice.
    EXPECT_EQ(notices, std::vector<zem::SocialNotice>{zem::SocialNotice::LoginCancelled});

    zem::DevStore store(http, "http://127.0.0.1:1/store/", [](const std::string&) {});
    store.setPurchasePrompt(PurchaseSheet::prompt());
    std::vector<int> failures;
    zem::BillingHandlers h;
    h.purchaseFailed = [&](int code, const std::string&, const std::string&) { failures.push_back(code); };
    store.setHandlers(h);
    // The sheet shows the product as the store listed it; without a start the store is not ready.
    store.purchase("chips_1");
    // The purchase is refused at once with an error code, and no sheet is opened for a product the
    // store has not listed.
    EXPECT_EQ(failures, std::vector<int>{zem::BillingError::NOT_READY});
    EXPECT_EQ(shown<PurchaseSheet>(), nullptr);

    // The sheet is asked directly here, with product id, title and price, so its button and its
    // answer are tested without a running store.
    PurchaseSheet::prompt()({"chips_1", "50,000 chips", "$0.99"}, record());
    ticks(30);
    auto* sheet = shown<PurchaseSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->btnYes->label(), "Buy");
    tapOn(*sheet->btnYes);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

// Digits are grouped in threes from the right within each whole number: 2000000 becomes 2,000,000
// and 700 stays. Digits after a decimal point are left alone, and a title that already has
// separators comes back unchanged.
TEST(PurchaseSheetTitle, AmountsReadWithThousandsSeparators) {
    const std::pair<const char*, const char*> cases[] = {
        {"10000 chips", "10,000 chips"},  {"2000000 chips", "2,000,000 chips"},
        {"700 Zem", "700 Zem"},           {"1500 Zem for $9.9999", "1,500 Zem for $9.9999"},
        {"50,000 chips", "50,000 chips"}, {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(PurchaseSheet::groupThousands(in), out) << in;
}
}  // namespace
