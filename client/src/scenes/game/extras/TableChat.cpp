/*
 * Ties the chat strip, the chat popup and the mute table to what happens at the table. Messages
 * reach the strip through the stage's events, and the popup starts from the strip's history. A
 * popup closed by the player's turn is remembered in Settings::reoppenedChat, which lets the next
 * action event open it again.
 */
#include "scenes/game/extras/TableChat.h"

#include "Settings.h"
#include "q/QEvents.h"
#include "q/QPopupManager.h"
#include "scenes/popups/Chat.h"
#include "sfs/CEvent.h"
#include "sfs/records/SfsIngame.h"

TableChat::TableChat(ChatStrip::Ptr s) : isMobile([] { return Settings::isMobile(); }), strip(std::move(s)) {}

void TableChat::onTableCreated() {
    Settings::idChat.clear();
    Settings::CHAT_INPUT.clear();
    Settings::reoppenedChat = false;
    // On phones the popup is the only place to read the chat.
    if (strip) strip->setShown(!isMobile());
}

void TableChat::createEvents(zem::EventDispatcher& stage) {
    events_ += stage.addEventListener(CEvent::SFS_INGAME_CHAT, [this](zem::Event& e) {
        if (const auto* chat = e.data<SfsIngameChat>()) onInGameChat(*chat);
    });
    events_ += stage.addEventListener(QEvents::ON_POPUP_SHOW, [this](zem::Event&) { onPopupShow(); });
    events_ += stage.addEventListener(QEvents::ON_POPUP_CLOSE, [this](zem::Event&) { onPopupClose(); });
}

void TableChat::onInGameChat(const SfsIngameChat& chat) {
    if (!strip) return;
    // Mutes are keyed by the uid as text; a missing or false entry lets the message through. A
    // muted message never enters the strip, so it is absent from the popup's history too.
    auto muted = Settings::idChat.find(std::to_string(chat.uid));
    if (muted == Settings::idChat.end() || !muted->second) strip->chatMessage(chat.username, chat.mess);
    // On phones the strip is only the history the popup starts from.
    if (isMobile()) strip->setShown(false);
}

void TableChat::onPopupShow() {
    if (strip) strip->setShown(false);
}

void TableChat::onPopupClose() {
    if (strip) strip->setShown(!isMobile());
}

void TableChat::openChat() {
    // Without a strip the popup still opens, with an empty history and no button.
    auto chat = std::make_shared<Chat>(strip ? strip->history() : std::string(), strip ? strip->imgBtnChat : nullptr);
    QPopupManager::showPopup(chat, Chat::showAt());
}

void TableChat::showAutoChat() {
    if (Settings::reoppenedChat) openChat();
}

void TableChat::onChatButton() {
    if (Settings::checkGuest()) return;
    openChat();
}

void TableChat::onLocalTurn() {
    // The flag is set only if a chat was really open, so a player who had none does not get one
    // later.
    if (QPopup::forceClose<Chat>()) Settings::reoppenedChat = true;
}

void TableChat::onStandUp() {
    QPopup::forceClose<Chat>();
    // Cleared after the close, so the chat does not come back for a player who has left the seat.
    Settings::reoppenedChat = false;
}
