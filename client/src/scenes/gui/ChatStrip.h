#pragma once
#include <memory>
#include <string>

#include "display/Container.h"
#include "display/Image.h"
#include "ui/ScrollText.h"

// The table chat's history inside the action bar: the scrolling strip `txChat` and the
// new-lines dot `imgBtnChat` on the chat button. The action bar adds a ChatStrip at its origin
// and, whenever it lays itself out, calls `layoutStrip` (the room it keeps for the strip, in the
// bar's coordinates) and `placeDot` (its chat button). Lines arrive through `chatMessage`;
// TableChat decides which ones and when the strip is shown.
class ChatStrip : public zem::Container {
public:
    using Ptr = std::shared_ptr<ChatStrip>;
    static Ptr create() { return std::make_shared<ChatStrip>(); }
    ChatStrip();

    // The strip fills the room from (left, top), width x height, inside the action bar.
    void layoutStrip(float left, float top, float width, float height);
    // The dot at the top right of the chat button (same parent as this strip). The dot only
    // shows while that button does: nobody is told of lines they cannot open.
    void placeDot(const std::shared_ptr<zem::DisplayObject>& btnChat);
    // Shown at all (TableChat: not under popups, never on phones) and covered (the action bar's
    // notice stands in the strip's room): the strip is visible when shown and not covered.
    void setShown(bool shown);
    void setCovered(bool covered);
    bool shown() const { return shown_; }

    // Appends "name: message", scrolls to the end and blinks the dot.
    void chatMessage(const std::string& username, const std::string& message);
    // The history as rich text (what the chat popup starts from).
    const std::string& history() const { return txChat->text(); }
    void hideDot() { imgBtnChat->setVisible(false); }

    // One chat line as rich text: the sender in #917c7b, ": " and the message. Both are shown
    // as plain text: the message's character references become their characters, and markup
    // typed by a sender stays visible instead of restyling the log.
    static std::string line(const std::string& username, const std::string& message);

    zem::ScrollText::Ptr txChat;
    zem::Image::Ptr imgBtnChat;

private:
    bool buttonShown() const;

    std::weak_ptr<zem::DisplayObject> button_;
    bool shown_ = true, covered_ = false;
};
