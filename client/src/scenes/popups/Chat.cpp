/*
 * Shows the table chat's log above an input and a send button, and keeps the unsent draft in
 * Settings::CHAT_INPUT. Lines arrive as stage events and are appended by onChat(). The button and
 * Enter both end in send(), which hands the text to the game client and starts a half-second
 * pause. The listeners and the timer work on the popup itself, so they must not outlive it.
 */
#include "scenes/popups/Chat.h"

#include <algorithm>

#include "Settings.h"
#include "display/DisplayEvents.h"
#include "display/Stage.h"
#include "q/Q.h"
#include "q/QPopupManager.h"
#include "q/QServices.h"
#include "scenes/gui/ChatStrip.h"
#include "scenes/gui/ExtrasKit.h"
#include "scenes/gui/FitLabel.h"
#include "sfs/CEvent.h"
#include "sfs/records/SfsIngame.h"
#include "ui/UiEvents.h"

namespace {
double popupHeight() { return extras::u(QPopupManager::onPhone() ? 600 : 800); }
double popupWidth() { return QPopup::DEFAULT_WIDTH > 0 ? QPopup::DEFAULT_WIDTH : extras::u(1700); }
}  // namespace

Chat::Chat(const std::string& history, std::shared_ptr<zem::DisplayObject> newLinesDot)
    : QPopup(0, popupHeight()), dot_(newLinesDot) {
    const float w = float(popupWidth()), h = float(popupHeight());
    QPopup::onResize(w, h);
    if (newLinesDot) newLinesDot->setVisible(false);

    title = extras::text(0, Q::text("CHAT"), extras::format(Settings::FONT_LIGHT, 60, 0xFFF3D6));
    title->setPosition((w - title->width()) / 2, float(extras::u(40)));
    addChild(title);

    const float areaW = float(0.838 * w), areaH = float(0.7 * h);
    const float areaX = (w - areaW) / 2;
    txChat = zem::ScrollText::create(areaW, areaH, extras::format(Settings::FONT_LIGHT, 35, 0x2B1B12));
    txChat->setPosition(areaX, title->y() + title->height() + float(extras::u(10)));
    txChat->setText(history);
    // A light page under the log keeps the dark text readable on the popup's dark frame.
    txChat->setPadding(float(extras::u(16)));
    page = zem::Quad::create(areaW, areaH, 0xF4EBDD);
    page->setPosition(txChat->x(), txChat->y());
    page->setTouchable(false);
    // Added before the log so that it lies behind it.
    addChild(page);
    addChild(txChat);

    // The send button stands right of the input; together they span the chat area.
    btnSend = extras::greenButton(Q::text("CHAT_SEND"), 200);
    fitLabel(*btnSend, btnSend->textFormat().size);
    const float gap = float(extras::u(20));
    auto fieldTex = Q::getTexture("background-field-form");
    input = std::make_shared<QInput>(areaW - btnSend->width() - gap, fieldTex);
    input->textFormat = extras::format(Settings::FONT_LIGHT, 38, 0xF4EBDD);
    input->setEditorFormat();
    input->setPaddings(float(extras::u(20)), float(extras::u(10)), 0, 0);
    input->setPrompt(Q::text("CHAT_PROMPT"));
    input->setPosition(areaX, h - float(extras::u(40)) - input->height());
    addChild(input);
    // The log ends a little above the input.
    const float room = input->y() - gap - txChat->y();
    // The log gives up height only when it would otherwise reach into the input; the page shrinks
    // with it so that both keep the same size.
    if (room > 0 && room < areaH) {
        txChat->setViewSize(areaW, room);
        page->setHeight(room);
    }
    btnSend->setPosition(input->x() + input->width() + gap, input->y() + input->height() - btnSend->height());
    addChild(btnSend);
    addButton(btnSend);

    // A draft survives only a reopening announced by the flag, and the flag is used up here.
    if (!Settings::reoppenedChat) Settings::CHAT_INPUT.clear();
    input->setText(Settings::CHAT_INPUT);
    Settings::reoppenedChat = false;

    subscriptions +=
        input->addEventListener(zem::UiEvents::CHANGE, [this](zem::Event&) { Settings::CHAT_INPUT = input->text(); });
    subscriptions += input->addEventListener(zem::UiEvents::ENTER, [this](zem::Event&) { send(); });
    if (Q::stage) {
        subscriptions += Q::stage->addEventListener(CEvent::SFS_INGAME_CHAT, [this](zem::Event& e) { onChat(e); });
        // Each frame puts the log back at its end, so a position scrolled to by hand does not
        // last.
        subscriptions +=
            Q::stage->addEventListener(zem::DisplayEvents::ENTER_FRAME, [this](zem::Event&) { scrollToEnd(0); });
    }
    // The input takes the keyboard once the popup is on the stage.
    subscriptions += addEventListener(zem::DisplayEvents::ADDED_TO_STAGE, [this](zem::Event&) {
        // Only the first arrival on the stage takes the focus here; a later one leaves it alone.
        if (!focused_) input->setFocus();
        focused_ = true;
    });
    input->setFocus();
}

double Chat::showAt() {
    // Also keeps a stage that has no height yet out of the division below.
    if (Q::stageHeight <= 0 || QPopupManager::onPhone()) return 0.25;
    const double h = popupHeight() * Q::scaleFactor;
    // The result is the centre's fraction of the stage height. For a popup 800 pixels high with a
    // 30 pixel margin, a stage of 1000 gives 430 / 1000 = 0.43, while one of 2000 gives 0.215 and
    // is raised to 0.25.
    return std::max(0.25, (h / 2 + extras::u(30) * Q::scaleFactor) / Q::stageHeight);
}

void Chat::scrollToEnd(float extra) { txChat->setVerticalScrollPosition(txChat->maxVerticalScrollPosition() + extra); }

void Chat::onChat(const zem::Event& e) {
    const auto* chat = e.data<SfsIngameChat>();
    if (!chat || chat->username.empty() || chat->mess.empty()) return;
    txChat->appendLine(ChatStrip::line(chat->username, chat->mess));
    scrollToEnd(float(extras::u(30)));
}

void Chat::onAction(const std::shared_ptr<zem::DisplayObject>& target) {
    // No tabs here, and the only action button sends: the popup stays open.
    if (target != btnSend) return;
    if (auto dot = dot_.lock()) dot->setVisible(false);
    send();
}

void Chat::send() {
    input->setFocus();
    // Enter arrives here without the button, so the lowered alpha is what blocks it during the
    // pause; an untouchable button alone would not.
    if (input->text().empty() || btnSend->alpha() < 1) return;
    if (Settings::cClient) Settings::cClient->doSendChatMess(input->text());
    input->setText("");
    Settings::CHAT_INPUT.clear();
    btnSend->setAlpha(0.5f);
    btnSend->setTouchable(false);
    if (!QServices::timers) return;
    // The callback uses this, which is why onDispose() cancels the timer.
    coolDown_ = QServices::timers->callLater(500, [this] {
        btnSend->setAlpha(1);
        btnSend->setTouchable(true);
        input->setFocus();
    });
}

void Chat::onDispose() {
    coolDown_.cancel();
    QPopup::onDispose();
    // With the flag cleared here, code that wants the draft kept has to set it after the popup has
    // closed.
    Settings::reoppenedChat = false;
    if (auto dot = dot_.lock()) dot->setVisible(false);
}
