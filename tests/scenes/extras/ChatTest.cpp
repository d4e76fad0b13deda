// Table chat: the strip and its dot, the chat popup's history, input, send rules and closing.
#include <gtest/gtest.h>

#include "ExtrasFixture.h"
#include "display/KeyboardEvent.h"
#include "display/Quad.h"
#include "display/RichText.h"
#include "scenes/gui/ChatStrip.h"
#include "scenes/game/extras/TableChat.h"
#include "scenes/popups/Chat.h"
#include "sfs/SfsValues.h"

namespace {

// Drives the table chat on a headless stage: a strip is laid out, handed to a TableChat, and both
// then get chat events, taps, typed text and steps of a manual clock. An arriving line goes to the
// strip and, while one is open, to the popup; a sent line is read back from the requests the fake
// zone connection recorded. The two texts are checked apart, because muted and nameless senders
// are treated differently in each. Mutes, unsent text and the pending reopen sit in Settings, so
// they outlive a popup.
struct ChatTest : ExtrasFixture {
    ChatStrip::Ptr strip;
    std::unique_ptr<TableChat> chat;
    bool mobile = false;

    void SetUp() override {
        ExtrasFixture::SetUp();
        strip = ChatStrip::create();
        Q::root->addChild(strip);
        strip->layoutStrip(0, 0, 800, 200);
        chat = std::make_unique<TableChat>(strip);
        // Reads the flag at call time, so a test can turn the table into a phone's after the chat
        // exists.
        chat->isMobile = [this] { return mobile; };
        chat->onTableCreated();
        chat->createEvents(*stage);
    }
    // The chat was built on the strip and hooked to the stage, so it goes first, then the strip,
    // and the stage's own fixture last.
    void TearDown() override {
        chat.reset();
        strip.reset();
        ExtrasFixture::TearDown();
    }
    // The pointer is good only while that popup is open, so tests ask again after a dispose or a
    // turn. A negative index means none is open.
    Chat* openPopup() {
        int i = QPopup::checkPopup<Chat>();
        return i < 0 ? nullptr : dynamic_cast<Chat*>(QPopup::opens[size_t(i)]);
    }
    void tapOn(const zem::DisplayObject& obj) {
        ticks(200);  // the popup's slide ends
        // Bounds are taken in stage coordinates, so nesting inside the popup does not matter: x
        // 100 and width 60 give a tap at 130.
        auto b = obj.getBounds(stage.get());
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    void type(Chat& c, const std::string& text) {
        // Text enters through the stage as from a keyboard, so the input needs the focus before
        // it.
        c.input->setFocus();
        stage->textInput(text);
    }
};

TEST_F(ChatTest, TheStripFillsItsRoomAndGivesWayToPopupsAndTheNotice) {
    strip->layoutStrip(50, 700, 400, 55);
    EXPECT_FLOAT_EQ(strip->txChat->x(), 50);
    EXPECT_FLOAT_EQ(strip->txChat->y(), 700);
    EXPECT_FLOAT_EQ(strip->txChat->viewWidth(), 400);
    EXPECT_FLOAT_EQ(strip->txChat->viewHeight(), 55);
    strip->layoutStrip(50, 700, -10, -1);  // a bar too narrow for it: nothing, never negative
    EXPECT_FLOAT_EQ(strip->txChat->viewWidth(), 0);
    EXPECT_FLOAT_EQ(strip->txChat->viewHeight(), 0);

    // Shown (no popup) and covered (a notice in its room) combine; either hides it.
    struct Case {
        bool shown, covered, visible;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    // Each pair is set shown first, then again covered first; neither the order of the setters nor
    // a repeated value may change the result.
    for (const auto& c : cases) {
        strip->setShown(c.shown);
        strip->setCovered(c.covered);
        EXPECT_EQ(strip->txChat->visible(), c.visible) << c.shown << c.covered;
        strip->setCovered(c.covered);
        strip->setShown(c.shown);
        EXPECT_EQ(strip->txChat->visible(), c.visible) << c.shown << c.covered;
    }
}

TEST_F(ChatTest, TheDotShowsOnlyWithItsChatButton) {
    auto button = zem::Quad::create(40, 40);
    Q::root->addChild(button);
    button->setVisible(false);  // watching: no chat button
    // The strip remembers the button: showing it later takes effect with the next line, without a
    // second placeDot.
    strip->placeDot(button);
    chatArrives(1, "a", "while watching");
    EXPECT_FALSE(strip->imgBtnChat->visible());
    EXPECT_NE(strip->history().find("while watching"), std::string::npos) << "the line is kept";
    button->setVisible(true);
    chatArrives(1, "a", "seated");
    EXPECT_TRUE(strip->imgBtnChat->visible());
    button->setVisible(false);
    // Placing the dot again checks the button at once, with no new line needed.
    strip->placeDot(button);
    EXPECT_FALSE(strip->imgBtnChat->visible());
}

TEST_F(ChatTest, LinesShowTheSenderInItsColourAndMessagesAsTyped) {
    EXPECT_EQ(ChatStrip::line("ann", "hi"), "<font color=\"#917c7b\">ann</font>: hi");
    // What the sender's escaping produced shows as the characters typed; raw markup stays text.
    chatArrives(7, "ann", "&#60;b&#62; 50&#37; &#39;x&#39;");
    chatArrives(8, "<b>bob</b>", "<font size=\"400\">big</font>");
    ASSERT_EQ(strip->txChat->blocks().size(), 2u);
    // The block holds markup: "&#60;" is decoded to "<" and then escaped again as "&lt;", while
    // "&#37;" ends as a plain percent sign. Only the font tag around the name is real markup.
    EXPECT_EQ(strip->txChat->blocks()[0]->text(), "<font color=\"#917c7b\">ann</font>: &lt;b&gt; 50% 'x'");
    EXPECT_EQ(zem::RichText::plainText(strip->txChat->text()),
              "ann: <b> 50% 'x'\n<b>bob</b>: <font size=\"400\">big</font>");
}

TEST_F(ChatTest, AMegabyteLineFromTheServerReachesTheStripCut) {
    // A hostile server's line: what reaches the label is the client's limit, not the megabyte.
    const std::string huge(1 << 20, 'z');
    // Goes in at the zone connection instead of through chatArrives, so the client's own parsing,
    // where the limit applies, takes part.
    zone->injectReply({"M010", "-1", "4", "7", "skip", "ann", huge});
    Settings::cClient->poll();
    ASSERT_EQ(strip->txChat->blocks().size(), 1u);
    // The limit counts the message alone; the "ann: " in front comes on top of it.
    EXPECT_EQ(zem::RichText::plainText(strip->txChat->text()), "ann: " + huge.substr(0, SfsValues::kMaxTextBytes));
}

TEST_F(ChatTest, MutedPlayersLinesSkipTheStripButReachAnOpenPopup) {
    Settings::idChat["7"] = true;
    // An entry alone does not mute: the uid must map to true, so 8 is heard.
    Settings::idChat["8"] = false;
    chatArrives(7, "ann", "muted");
    chatArrives(8, "bob", "heard");
    EXPECT_EQ(zem::RichText::plainText(strip->history()), "bob: heard");

    chat->onChatButton();
    Chat* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    // The popup starts from the strip's history, which is why the line muted earlier is missing
    // there too.
    EXPECT_EQ(popup->txChat->text(), strip->history());
    chatArrives(7, "ann", "again");
    chatArrives(9, "", "no name");  // not shown in the popup, but in the strip
    EXPECT_EQ(zem::RichText::plainText(popup->txChat->text()), "bob: heard\nann: again");
    EXPECT_EQ(zem::RichText::plainText(strip->history()), "bob: heard\n: no name");

    popup->dispose();
    chat->onChatButton();
    // What only the popup showed is gone with it: the new one starts from the strip again, without
    // "again" but with the nameless line.
    EXPECT_EQ(zem::RichText::plainText(openPopup()->txChat->text()), "bob: heard\n: no name");
}

TEST_F(ChatTest, TheDotBlinksForEachLineAndEndsOpaque) {
    auto dot = strip->imgBtnChat;
    EXPECT_FALSE(dot->visible());
    chatArrives(1, "a", "one");
    EXPECT_TRUE(dot->visible());
    // Alpha at 0, 500, 1000, 1500 and 2000 ms after the line.
    const float expected[] = {1, 0, 1, 0, 1};
    for (int step = 0; step < 5; ++step) {
        EXPECT_EQ(dot->alpha(), expected[step]) << "at " << step * 500 << " ms";
        advance(500);
    }
    // Three lines 100 ms apart: overlapping sequences, opaque at the end.
    chatArrives(1, "a", "1");
    advance(100);
    chatArrives(1, "a", "2");
    advance(100);
    chatArrives(1, "a", "3");
    // Now 650 ms after the first of the three lines: the off steps at 500 and 600 have run, the
    // third line's at 700 has not.
    advance(450);
    EXPECT_EQ(dot->alpha(), 0);  // the first line's off step at 500 ms
    // The last sequence began at 200 ms and needs 2000 more, so 3650 ms is well past its end.
    advance(3000);
    EXPECT_TRUE(dot->visible());
    EXPECT_EQ(dot->alpha(), 1);
    // Opening the popup hides it.
    chat->onChatButton();
    EXPECT_FALSE(dot->visible());
}

TEST_F(ChatTest, SendRulesAndTheHalfSecondCoolDown) {
    chat->onChatButton();
    Chat* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->input->hasFocus());

    tapOn(*popup->btnSend);  // empty: nothing goes
    EXPECT_TRUE(sentChats().empty());
    // A refused send must not start the cool-down either.
    EXPECT_EQ(popup->btnSend->alpha(), 1);

    type(*popup, "hi <there>");
    EXPECT_EQ(Settings::CHAT_INPUT, "hi <there>");
    tapOn(*popup->btnSend);
    ASSERT_EQ(sentChats().size(), 1u);
    EXPECT_EQ(sentChats()[0], CClient::escapeChat("hi <there>"));
    EXPECT_EQ(popup->input->text(), "");
    EXPECT_EQ(Settings::CHAT_INPUT, "");
    EXPECT_EQ(popup->btnSend->alpha(), 0.5f);
    EXPECT_FALSE(popup->btnSend->touchable());
    // Not added locally: it shows when the server sends it back.
    EXPECT_EQ(popup->txChat->text(), "");

    // Enter during the cool-down does not send.
    type(*popup, "second");
    stage->keyDown(zem::Key::Enter, 13, false, false, false);
    EXPECT_EQ(sentChats().size(), 1u);
    EXPECT_EQ(popup->input->text(), "second");

    // The cool-down runs on the timers' clock; 499 and then 1 pin its end to exactly 500 ms.
    advance(499);
    EXPECT_EQ(popup->btnSend->alpha(), 0.5f);
    advance(1);
    EXPECT_EQ(popup->btnSend->alpha(), 1);
    EXPECT_TRUE(popup->btnSend->touchable());
    EXPECT_TRUE(popup->input->hasFocus());

    // The text refused during the cool-down was kept, so the same key now sends it without
    // retyping.
    stage->keyDown(zem::Key::Enter, 13, false, false, false);
    ASSERT_EQ(sentChats().size(), 2u);
    EXPECT_EQ(sentChats()[1], "second");
}

TEST_F(ChatTest, TheLocalTurnClosesThePopupAndTheNextActionReopensItWithTheUnsentText) {
    chat->onChatButton();
    type(*openPopup(), "half typ");
    // Closing for the turn does two things: it keeps the typed text and arms the reopen that
    // showAutoChat uses up.
    chat->onLocalTurn();
    EXPECT_EQ(openPopup(), nullptr);
    EXPECT_TRUE(Settings::reoppenedChat);
    EXPECT_EQ(Settings::CHAT_INPUT, "half typ");

    chat->showAutoChat();
    ASSERT_NE(openPopup(), nullptr);
    EXPECT_EQ(openPopup()->input->text(), "half typ");
    EXPECT_FALSE(Settings::reoppenedChat);

    // A later action does not open another one; the chat button starts empty.
    openPopup()->dispose();
    chat->showAutoChat();
    EXPECT_EQ(openPopup(), nullptr);
    chat->onChatButton();
    // With no reopen pending, the chat button drops the leftover "half typ".
    EXPECT_EQ(openPopup()->input->text(), "");

    // A reopening still pending keeps the text for the chat button too.
    type(*openPopup(), "pending");
    chat->onLocalTurn();
    chat->onChatButton();
    EXPECT_EQ(openPopup()->input->text(), "pending");

    // Standing up closes it for good.
    chat->onLocalTurn();
    // Disarms the reopen that the turn just before had armed, so the next action finds nothing to
    // open.
    chat->onStandUp();
    chat->showAutoChat();
    EXPECT_EQ(openPopup(), nullptr);
    // Without an open popup the local turn arms nothing.
    chat->onLocalTurn();
    EXPECT_FALSE(Settings::reoppenedChat);
}

TEST_F(ChatTest, TheStripHidesUnderPopupsAndStaysHiddenOnPhones) {
    chat->onChatButton();
    EXPECT_FALSE(strip->txChat->visible());
    openPopup()->dispose();
    EXPECT_TRUE(strip->txChat->visible());

    mobile = true;
    // The phone layout is picked up when a table is created, so flipping the flag needs this call.
    chat->onTableCreated();
    EXPECT_FALSE(strip->txChat->visible());
    chatArrives(1, "a", "phone");
    EXPECT_FALSE(strip->txChat->visible());
    chat->onChatButton();
    // The hidden strip still collects lines, and the popup is filled from them.
    EXPECT_EQ(zem::RichText::plainText(openPopup()->txChat->text()), "a: phone");
    openPopup()->dispose();
    EXPECT_FALSE(strip->txChat->visible());
}

TEST_F(ChatTest, AGuestGetsTheGuestPopupInsteadOfTheChat) {
    // A uid with a minus sign marks a guest.
    Settings::me->uid = "-5";
    chat->onChatButton();
    EXPECT_EQ(fakeScreens.count("showGuestPopup"), 1);
    EXPECT_EQ(openPopup(), nullptr);
}

TEST_F(ChatTest, ANewTableForgetsMutesUnsentTextAndThePendingReopen) {
    // All three are set away from their cleared state first, so the checks below can tell that
    // onTableCreated reset them.
    Settings::idChat["3"] = true;
    Settings::CHAT_INPUT = "x";
    Settings::reoppenedChat = true;
    chat->onTableCreated();
    EXPECT_TRUE(Settings::idChat.empty());
    EXPECT_EQ(Settings::CHAT_INPUT, "");
    EXPECT_FALSE(Settings::reoppenedChat);
}

}  // namespace
