#pragma once
#include <memory>
#include <string>

#include "display/Quad.h"
#include "display/TextField.h"
#include "q/QButton.h"
#include "q/QInput.h"
#include "q/QPopup.h"
#include "time/TimerService.h"
#include "ui/ScrollText.h"

namespace zem {
class Event;
}

// The table chat popup: the history (copied from the action bar's strip when it opens, then
// extended by the chat lines that arrive while it is open), the input and the send button.
// Open it with `std::make_shared<Chat>(strip->history(), strip->imgBtnChat)` and
// QPopupManager::showPopup(chat, Chat::showAt()); TableChat does this for the chat button and for the
// reopening after the local turn. Close it from outside with QPopup::forceClose<Chat>().
class Chat : public QPopup {
public:
    using Ptr = std::shared_ptr<Chat>;
    Chat(const std::string& history, std::shared_ptr<zem::DisplayObject> newLinesDot = nullptr);

    // The send button: sends the input's text unless it is empty or the button is cooling down.
    void onAction(const std::shared_ptr<zem::DisplayObject>& target) override;
    void onDispose() override;
    // Sends the input (the send button or Enter).
    void send();
    // Where the popup's centre goes: a quarter of the screen height, lower on a desktop screen
    // too short for the popup to stay inside it.
    static double showAt();

    zem::TextField::Ptr title;
    zem::Quad::Ptr page;
    zem::ScrollText::Ptr txChat;
    QInput::Ptr input;
    QButton::Ptr btnSend;

private:
    void onChat(const zem::Event& e);
    void scrollToEnd(float extra);
    std::weak_ptr<zem::DisplayObject> dot_;
    zem::TimerHandle coolDown_;
    bool focused_ = false;
};
