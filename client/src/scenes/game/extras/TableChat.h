#pragma once
#include <functional>
#include <memory>

#include "events/EventDispatcher.h"
#include "scenes/gui/ChatStrip.h"

struct SfsIngameChat;

// The table scene's chat handling. The table builds one per table and wires it:
//   - `onTableCreated()` when the table is built (empties the mute table, the unsent text and
//     the reopen flag);
//   - `createEvents(stage)` subscribes "MICHT", "ON_POPU_SHOW" and "ON_POPU_CLOSE" (or the
//     table calls `onInGameChat`, `onPopupShow`, `onPopupClose` from its own handlers);
//   - `showAutoChat()` at the start of every action event;
//   - `onChatButton()` for a tap on the action bar's chat button;
//   - `onLocalTurn()` when the local player's turn comes, `onStandUp()` when it stands up.
class TableChat {
public:
    explicit TableChat(ChatStrip::Ptr strip);

    void onTableCreated();
    void createEvents(zem::EventDispatcher& stage);
    void removeEvents() { events_.clear(); }

    void onInGameChat(const SfsIngameChat& chat);
    void onPopupShow();
    void onPopupClose();
    void showAutoChat();
    void onChatButton();
    void onLocalTurn();
    void onStandUp();

    // Opens a Chat popup with the strip's history at a quarter of the screen height.
    void openChat();
    // Whether the app runs on a phone (Settings::isMobile unless replaced, for tests).
    std::function<bool()> isMobile;

    ChatStrip::Ptr strip;

private:
    zem::SubscriptionBag events_;
};
